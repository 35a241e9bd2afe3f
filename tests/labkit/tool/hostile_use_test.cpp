// labkit in hostile hands: outputs onto devices, pipes, links and read-only files; signals in
// the middle of a long write or a PDF print; runs that fail after some work.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "small_class.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// One hostile use: what the folder holds first, the command, how it is run, what must hold after.
struct Hostile {
  // The test name generator below returns it as it stands, so it may hold only letters, digits and
  // underscores, and two cases may not share one.
  std::string name;
  // May be null for a case that needs nothing in the folder: EndsSoundly tests it before the call.
  // The other two functions are called without such a test, so a case must give both.
  std::function<void(const TemporaryFolder&)> prepare;
  std::vector<std::string> args;
  std::function<RunSetting(const TemporaryFolder&)> setting;
  std::function<void(const TemporaryFolder&, const ToolRun&)> check;
};

// GoogleTest prints a failed case's parameter with this; without it the message would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Hostile& hostile) { return out << hostile.name; }

// Text that the tool does not produce, so a check can tell an untouched file from a rewritten one.
const std::string kOld = "the file as it was\n";

// The expected text comes from a second run that prints to standard output, so the checks compare
// the two ways of output and need no stored copy of a key.
std::string KeyText(const std::string& list) { return RunLabkit({"key", "odesolve", list}).output; }

// Has the signature of Hostile::setting, so a case with no further wishes names it directly.
RunSetting InFolder(const TemporaryFolder& folder) {
  RunSetting setting;
  setting.folder = folder.path();
  return setting;
}

// A refusal: status 2, the message, nothing written, the folder as it was prepared.
std::function<void(const TemporaryFolder&, const ToolRun&)> Refused(const std::string& message, const Names& names) {
  // Both are captured by copy: the arguments are mostly temporaries of the case tables, and the
  // check runs long after they are gone.
  return [message, names](const TemporaryFolder& folder, const ToolRun& run) {
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_TRUE(Has(run.errors, message)) << run.errors;
    EXPECT_EQ(run.output, "");
    // The comparison is exact and in order, so a leftover temporary file fails it just as a
    // missing file does. The expected names are listed alphabetically.
    EXPECT_EQ(folder.Names(), names);
    // Cases that prepare no out.txt skip this; for them the list of names above already shows that
    // none was made.
    if (fs::is_regular_file(folder.File("out.txt"))) {
      EXPECT_EQ(folder.Read("out.txt"), kOld);
    }
  };
}

void WriteOld(const TemporaryFolder& folder) { folder.Write("out.txt", kOld); }

bool Alive(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string number, name, state;
  return stat >> number >> name >> state && state != "Z";
}

// A stand-in for Chromium that starts a helper of its own and then waits, or fails at once.
void FakeChromium(const TemporaryFolder& folder, bool waits) {
  fs::create_directories(folder.File("bin"));
  // Becomes the run's TMPDIR. It must exist beforehand, as fs::is_empty throws on a missing
  // folder.
  fs::create_directories(folder.File("tmp"));
  // The waiting script records its own process number and then its helper's, so the pids file has
  // two lines once both run; "wait" keeps the shell alive as long as the helper. The other script
  // ends with status 3, the number that AFailingBrowserLeavesNothing looks for in the message.
  folder.Write("bin/chromium", waits ? "#!/bin/sh\necho $$ >> \"$PIDS\"\nsleep 300 &\necho $! >> \"$PIDS\"\nwait\n"
                                     : "#!/bin/sh\nexit 3\n");
  // A freshly written file is not executable, and a search of PATH would pass it over.
  fs::permissions(folder.File("bin/chromium"), fs::perms::owner_all);
}

// How many of the processes the stand-in browser recorded still live, after a short grace.
int BrowserProcessesAlive(const TemporaryFolder& folder) {
  std::istringstream pids(folder.Read("pids"));
  int alive = 0;
  for (std::string pid; pids >> pid;) {
    // Up to 100 pauses of 10 ms, so about a second for each process; one that has already ended
    // costs no wait. The grace is needed because a killed process may take a moment to disappear.
    for (int i = 0; i < 100 && Alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    alive += Alive(pid);
  }
  return alive;
}

RunSetting WithFakeChromium(const TemporaryFolder& folder) {
  RunSetting setting = InFolder(folder);
  setting.environment = {"PATH=" + folder.File("bin") + ":" + std::getenv("PATH"), "PIDS=" + folder.File("pids"),
                         "TMPDIR=" + folder.File("tmp")};
  return setting;
}

std::vector<Hostile> SpecialTargets() {
  return {
      {"DevNullStaysADevice", nullptr, {"key", "odesolve", "1-3", "-o", "/dev/null"}, InFolder,
       [](const TemporaryFolder&, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         struct stat null {};
         // An output written to a temporary file and renamed over its target would leave a regular
         // file here in place of the character device.
         ASSERT_EQ(stat("/dev/null", &null), 0);
         EXPECT_TRUE(S_ISCHR(null.st_mode));
       }},
      {"FifoIsWrittenThrough",
       [](const TemporaryFolder& folder) {
         ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
         // Opening a FIFO for reading blocks until a writer comes, so cat runs in the background
         // and std::system returns at once. Without a reader the tool's own open would block in
         // turn.
         ASSERT_EQ(std::system(("cat '" + folder.File("fifo") + "' > '" + folder.File("got") + "' &").c_str()), 0);
       },
       {"key", "odesolve", "1-3", "-o", "fifo"}, InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         const std::string expected = KeyText("1-3");
         // cat is a separate process and may still be copying when the tool has ended. The loop
         // waits for the full length, at most 500 times 10 ms or 5 s, and the comparison below
         // then judges the content.
         for (int i = 0; i < 500 && folder.Read("got").size() < expected.size(); ++i) {
           std::this_thread::sleep_for(std::chrono::milliseconds(10));
         }
         EXPECT_EQ(folder.Read("got"), expected);
         EXPECT_TRUE(fs::is_fifo(folder.File("fifo")));
         // A reader still waiting (the run failed) is let go.
         const int writer = open(folder.File("fifo").c_str(), O_WRONLY | O_NONBLOCK);
         if (writer >= 0) close(writer);
       }},
      {"DevStdoutAppendsToTheRedirectedFile", [](const TemporaryFolder& folder) { folder.Write("log", "earlier\n"); },
       {"key", "odesolve", "1-3", "-o", "/dev/stdout"},
       [](const TemporaryFolder& folder) {
         RunSetting setting = InFolder(folder);
         setting.standardOutput = folder.File("log");
         return setting;
       },
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         // Fails both if the earlier line is lost and if the key is missing or comes before it.
         EXPECT_EQ(folder.Read("log"), "earlier\n" + KeyText("1-3"));
         EXPECT_EQ(folder.Names(), (Names{"log"}));
       }},
      {"SymlinkTargetIsReplacedAndTheLinkStays",
       [](const TemporaryFolder& folder) {
         folder.Write("real.txt", kOld);
         // The target is relative, so it is resolved from the link's own folder and not from the
         // working folder of the test.
         fs::create_symlink("real.txt", folder.File("link"));
       },
       {"key", "odesolve", "1-3", "-o", "link"}, InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         // A rename onto the link's own name would replace the link with a regular file and leave
         // real.txt old; these three checks tell the two apart.
         EXPECT_TRUE(fs::is_symlink(folder.File("link")));
         EXPECT_EQ(folder.Read("real.txt"), KeyText("1-3"));
         EXPECT_EQ(folder.Names(), (Names{"link", "real.txt"}));
       }},
      {"SymlinkToNothingIsRefused", [](const TemporaryFolder& folder) { fs::create_symlink("absent.txt", folder.File("link")); },
       {"key", "odesolve", "1-3", "-o", "link"}, InFolder, Refused("a file that does not exist", {"link"})},
      {"ReadOnlyFileIsRefused",
       [](const TemporaryFolder& folder) {
         WriteOld(folder);
         // The permission alone would not stop a replacement by rename, which needs write access
         // to the folder and not to the file. The refusal therefore has to come from the tool
         // looking at the file.
         fs::permissions(folder.File("out.txt"), fs::perms::owner_read);
       },
       {"key", "odesolve", "1-3", "-o", "out.txt"}, InFolder, Refused("cannot write out.txt: the file is read-only", {"out.txt"})},
      // Large enough that the output is synced behind its writing.
      {"ALargeKeyReplacesTheOldFileWhole", WriteOld, {"key", "rootfind", "1-400", "-o", "out.txt"}, InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         EXPECT_EQ(folder.Names(), (Names{"out.txt"}));
         // Compared with the whole key from a second run, so a truncated file or a remainder of
         // the old text would show.
         EXPECT_EQ(folder.Read("out.txt"), RunLabkit({"key", "rootfind", "1-400"}).output);
       }},
      {"FolderIsRefusedSayingWhy", [](const TemporaryFolder& folder) { fs::create_directory(folder.File("adir")); },
       {"key", "odesolve", "1-3", "-o", "adir"}, InFolder, Refused("cannot write adir: it is a folder", {"adir"})},
  };
}

// Each ending signal in the middle of a long write: no temporary file ever shows beside the
// output, and the old file stays as it was (or, where the run was quicker, the new one is whole).
std::vector<Hostile> SignalsDuringAWrite() {
  std::vector<Hostile> cases;
  // SIGKILL cannot be caught, so no handler can tidy up after it. That case passes only if the
  // unfinished output has no name in the folder while it is being written.
  for (const auto& [name, ending] : std::vector<std::pair<std::string, int>>{
           {"Hup", SIGHUP}, {"Int", SIGINT}, {"Quit", SIGQUIT}, {"Term", SIGTERM}, {"Kill", SIGKILL}}) {
    const int number = ending;  // a plain copy: the lambdas below may not capture a structured binding
    // Filled while the tool runs and read by the check afterwards. The two lambdas are copied into
    // separate std::function objects, so they share the list through a pointer; each signal has a
    // list of its own.
    auto strangers = std::make_shared<Names>();
    cases.push_back(
        {"Sig" + name + "DuringAWriteLeavesNoTrace", WriteOld, {"key", "rootfind", "1-3000", "-o", "out.txt"},
         [number, strangers](const TemporaryFolder& folder) {
           RunSetting setting = InFolder(folder);
           // The signal is sent once the condition below turns true.
           setting.signal = number;
           const auto start = std::chrono::steady_clock::now();
           // Sent well inside the writing, which takes some 300 ms, and before the commit, where
           // the temporary has a name beside its target for the moment of the rename.
           setting.when = [&folder, start, strangers] {
             // The condition doubles as an observer: each call also notes the names in the folder,
             // so a temporary file that appears and vanishes before the end can still be caught.
             for (const std::string& seen : folder.Names()) {
               if (seen != "out.txt") strangers->push_back(seen);
             }
             return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(100);
           };
           return setting;
         },
         [number, strangers](const TemporaryFolder& folder, const ToolRun& run) {
           EXPECT_EQ(*strangers, Names{});
           EXPECT_EQ(folder.Names(), (Names{"out.txt"}));
           // Status 0 means that the run finished before the signal could end it, and then the new
           // file must be complete.
           if (run.status == 0) {
             EXPECT_EQ(folder.Read("out.txt"), RunLabkit({"key", "rootfind", "1-3000"}).output);
           } else {
             // The shell's convention for a process ended by a signal: SIGTERM is 15 and gives
             // 143, SIGKILL is 9 and gives 137.
             EXPECT_EQ(run.status, 128 + number) << run.errors;
             EXPECT_EQ(folder.Read("out.txt"), kOld);
           }
         }});
  }
  return cases;
}

// The PDF's browser is ended with the tool and leaves nothing behind.
std::vector<Hostile> BrowserEndings() {
  std::vector<Hostile> cases;
  for (const auto& [name, ending] : std::vector<std::pair<std::string, int>>{{"Int", SIGINT}, {"Term", SIGTERM}, {"Hup", SIGHUP}}) {
    const int number = ending;  // a plain copy: the lambdas below may not capture a structured binding
    cases.push_back(
        {"Sig" + name + "EndsTheBrowserWithItsHelpers", [](const TemporaryFolder& folder) { FakeChromium(folder, true); },
         {"sheets", "odesolve", "1-2", "-f", "pdf", "-o", "s.pdf"},
         [number](const TemporaryFolder& folder) {
           RunSetting setting = WithFakeChromium(folder);
           setting.signal = number;
           // Two lines mean that both the browser and its helper have started. A signal sent
           // earlier could find no helper to end, and the check for survivors would prove nothing.
           setting.when = [&folder] { return std::ranges::count(folder.Read("pids"), '\n') == 2L; };
           return setting;
         },
         [number](const TemporaryFolder& folder, const ToolRun& run) {
           EXPECT_EQ(run.status, 128 + number) << run.errors;
           // The helper sleeps for 300 s, far longer than the grace, so a count of 0 means it was
           // ended and did not simply run out.
           EXPECT_EQ(BrowserProcessesAlive(folder), 0);
           // TMPDIR points here, so temporary files the run leaves behind would show.
           EXPECT_TRUE(fs::is_empty(folder.File("tmp")));
           EXPECT_FALSE(fs::exists(folder.File("s.pdf")));
         }});
  }
  cases.push_back({"AFailingBrowserLeavesNothing", [](const TemporaryFolder& folder) { FakeChromium(folder, false); },
                   {"sheets", "odesolve", "1-2", "-f", "pdf", "-o", "s.pdf"}, WithFakeChromium,
                   [](const TemporaryFolder& folder, const ToolRun& run) {
                     EXPECT_EQ(run.status, 2);
                     EXPECT_TRUE(Has(run.errors, "did not print the PDF (exit status 3)")) << run.errors;
                     EXPECT_TRUE(fs::is_empty(folder.File("tmp")));
                     EXPECT_FALSE(fs::exists(folder.File("s.pdf")));
                   }});
  // A browser that hangs is killed at the print's time bound (lowered here to a second).
  cases.push_back({"AHangingBrowserIsEndedAtTheTimeBound", [](const TemporaryFolder& folder) { FakeChromium(folder, true); },
                   {"sheets", "odesolve", "1-2", "-f", "pdf", "-o", "s.pdf"},
                   [](const TemporaryFolder& folder) {
                     RunSetting setting = WithFakeChromium(folder);
                     // Added to the variables already set, so PATH, PIDS and TMPDIR stay in force.
                     // The 1 returns in the expected message, "within 1 s".
                     setting.environment.push_back("LABKIT_PRINT_SECONDS=1");
                     return setting;
                   },
                   [](const TemporaryFolder& folder, const ToolRun& run) {
                     // The tool itself gets no signal here, so it ends with its ordinary failure
                     // status and not with 128 plus a number.
                     EXPECT_EQ(run.status, 2);
                     EXPECT_TRUE(Has(run.errors, "did not print the PDF within 1 s")) << run.errors;
                     EXPECT_EQ(BrowserProcessesAlive(folder), 0);
                     EXPECT_TRUE(fs::is_empty(folder.File("tmp")));
                     EXPECT_FALSE(fs::exists(folder.File("s.pdf")));
                   }});
  return cases;
}

// A run that fails after part of its work writes none of its outputs.
std::vector<Hostile> FailuresWriteNothing() {
  return {
      {"SheetsWithAnUnwritableRosterWriteNoSheets",
       [](const TemporaryFolder& folder) {
         // This first output could be written; only the second, adir, cannot. The old text must
         // survive, so the sheets may not be put in place before the other target is known to be
         // writable.
         WriteOld(folder);
         folder.Write("roster.csv", "student,group,variant\nIvanova,21,\n");
         fs::create_directory(folder.File("adir"));
       },
       {"sheets", "odesolve", "--roster", "roster.csv", "-o", "out.txt", "--assigned", "adir"}, InFolder,
       Refused("cannot write adir: it is a folder", {"adir", "out.txt", "roster.csv"})},
      {"GradeWithAFullStandardOutputWritesNoCsv",
       [](const TemporaryFolder& folder) { folder.Write("class.csv", kOneRightRow); },
       {"grade", "odesolve", "class.csv", "-o", "g.csv"},
       [](const TemporaryFolder& folder) {
         RunSetting setting = InFolder(folder);
         // Writes to this Linux device fail as if the disk were full. The CSV's own target is
         // fine, so its absence afterwards shows that the failed table held it back.
         setting.standardOutput = "/dev/full";
         return setting;
       },
       Refused("cannot write to standard output", {"class.csv"})},
      {"KeyWithARefusedVariantWritesNothing", WriteOld, {"key", "odesolve", "1-3,x", "-o", "out.txt"}, InFolder,
       Refused("\"x\"", {"out.txt"})},
  };
}

// The lines of `text` that hold `part`.
Names LinesWith(const std::string& text, const std::string& part) {
  // The lines come back without their line breaks, in the order of the text, so a check can pick
  // one by its index.
  Names lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (Has(line, part)) lines.push_back(line);
  }
  return lines;
}

// Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10. The
// ellipsis has three bytes, of which two are skipped, and counts as 1.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// No byte that a terminal acts on: control characters but the line breaks, and U+202E.
void ExpectInert(const std::string& text) {
  for (const char c : text) {
    // The cast matters where char is signed: the bytes of Cyrillic letters would be negative and
    // so pass for control characters. A form feed is let through along with the line break.
    EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\f') << static_cast<int>(c) << " in\n" << text;
  }
  // The right-to-left override is three bytes of 0x80 and above in UTF-8, so the loop over single
  // bytes cannot see it.
  EXPECT_FALSE(Has(text, "\u202E")) << text;
}

// Two terminal sequences: the first sets the window title and ends with the bell character, the
// second clears the screen.
const std::string kEscape = "\x1B]0;PWN\a\x1B[2J";
// The same text as it should be shown: each control byte becomes a backslash, an x and two capital
// hex digits, so the bell turns into \x07, while printable characters stay.
const std::string kShownEscape = "\\x1B]0;PWN\\x07\\x1B[2J";
const std::string kLongName(300, 'W');

void WriteRoster(const TemporaryFolder& folder) {
  // The order of the rows matters, since the sheet checks pick headings by index: formula 0,
  // escape 1, override 2, long name 3. The variant cells are blank, and the group -21 is there to
  // show that a plain number gets no quote mark.
  folder.Write("roster.csv", "student,group,variant\n\"=cmd|' /C calc'!A0\",-21,\nEvil" + kEscape + ",21,\nIvanov\u202E,21,\n" +
                                 kLongName + ",21,\n");
}

// Names and cells that would act in a spreadsheet, on a terminal or in a page are shown as text.
std::vector<Hostile> InjectionsAndRepeats() {
  const std::string kHostileClass = kClassHeading +
                                    "\"=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\",2,2.300834,1.635015,1.553535,1.460946\n"
                                    "@cmd,3,=1+1,1,1,1\nEvil" + kEscape + ",4,1,2,3,4\n-5,5,1,2,3,4\n";
  // Captures the text by copy, because the cases that hold this lambda outlive the function.
  const auto writeClass = [kHostileClass](const TemporaryFolder& folder) { folder.Write("class.csv", kHostileClass); };
  return {
      {"AnArgumentIsShownInTheMessage", nullptr, {"key", "odesolve", "1" + kEscape}, InFolder,
       [](const TemporaryFolder&, const ToolRun& run) {
         EXPECT_EQ(run.status, 2);
         EXPECT_TRUE(Has(run.errors, kShownEscape)) << run.errors;
         ExpectInert(run.errors);
       }},
      {"GradeCsvQuotesFormulasAndTheTableShowsEscapes", writeClass, {"grade", "odesolve", "class.csv", "-o", "g.csv"}, InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         // The one refused row makes the status 1, though the CSV is still written.
         EXPECT_EQ(run.status, 1) << run.errors;
         const std::string csv = folder.Read("g.csv");
         // The guarding quote mark goes inside the CSV quotes, in front of the equals sign, so it
         // is part of the cell's value.
         EXPECT_TRUE(Has(csv, "\n2,\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\",2,")) << csv;
         EXPECT_TRUE(Has(csv, "\n3,'@cmd,3,")) << csv;
         EXPECT_TRUE(Has(csv, ",\"column \"\"simple4\"\": \"\"=1+1\"\" is not a number\"\n")) << csv;  // not a formula
         EXPECT_TRUE(Has(csv, "\n5,-5,5,")) << csv;  // a number is data
         EXPECT_TRUE(Has(run.output, "Evil" + kShownEscape)) << run.output;
         ExpectInert(run.output);
         ExpectInert(run.errors);
       }},
      {"GradeJsonEscapesControls", writeClass, {"grade", "odesolve", "class.csv", "-f", "json"}, InFolder,
       [](const TemporaryFolder&, const ToolRun& run) {
         EXPECT_EQ(run.status, 1) << run.errors;
         // JSON has its own escapes for control characters, so a parser gets the original name
         // back; the \x form of the table is not expected here.
         EXPECT_TRUE(Has(run.output, "Evil\\u001b]0;PWN\\u0007")) << run.output;
         ExpectInert(run.output);
       }},
      {"TextSheetsShowEscapesAndFitTheHeading", WriteRoster, {"sheets", "odesolve", "--roster", "roster.csv", "-o", "s.txt"},
       InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         const std::string sheets = folder.Read("s.txt");
         ExpectInert(sheets);
         const Names headings = LinesWith(sheets, "Студент: ");
         // An assertion that stops the check, because the lines below index into the list.
         ASSERT_EQ(headings.size(), 4u);
         EXPECT_EQ(headings[1], "Студент: Evil" + kShownEscape + "    Группа: 21");
         EXPECT_EQ(headings[2], "Студент: Ivanov\\u202E    Группа: 21");
         // The label takes 9 characters and the group part 14, which leaves 57 for the name: 56
         // letters and the ellipsis. In bytes the same line is 95 long, so size() would not do.
         EXPECT_EQ(Characters(headings[3]), 80u) << headings[3];
         EXPECT_TRUE(headings[3].ends_with("WWW…    Группа: 21")) << headings[3];
         // No --assigned is given, so the roster with its variants lands beside the sheets under a
         // name made from s.txt. The final 1 in the row below is the variant that filled the blank
         // cell.
         const std::string roster = folder.Read("s.roster.csv");
         EXPECT_TRUE(Has(roster, "\n'=cmd|' /C calc'!A0,-21,1\n")) << roster;
       }},
      {"PageHeadingsIsolateNames", WriteRoster, {"sheets", "odesolve", "--roster", "roster.csv", "-f", "html", "-o", "s.html"},
       InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         const std::string page = folder.Read("s.html");
         // The bdi element keeps a name's writing direction from affecting the text around it, and
         // the override itself appears as visible text.
         EXPECT_TRUE(Has(page, "Студент: <bdi>Ivanov\\u202E</bdi>    Группа: <bdi>21</bdi>")) << page;
         EXPECT_TRUE(Has(page, "Студент: <bdi>Evil" + kShownEscape + "</bdi>")) << page;
         EXPECT_FALSE(Has(page, "\x1B"));
       }},
      {"RosterWithVariantTwiceIsRefused",
       [](const TemporaryFolder& folder) { folder.Write("roster.csv", "student,variant,group,variant\nA,1,21,2\n"); },
       {"sheets", "odesolve", "--roster", "roster.csv", "-o", "out.txt"}, InFolder,
       Refused("roster.csv:1: column \"variant\" appears twice", {"roster.csv"})},
      {"RosterWithStudentAndNameIsRefused",
       [](const TemporaryFolder& folder) { folder.Write("roster.csv", "\n\nstudent,group,name,variant\nA,21,B,2\n"); },
       {"sheets", "odesolve", "--roster", "roster.csv", "-o", "out.txt"}, InFolder,
       Refused("roster.csv:3: columns \"student\" and \"name\" both name the student", {"roster.csv"})},
      {"AStudentTwiceInAClassIsReported",
       [](const TemporaryFolder& folder) {
         folder.Write("class.csv", kClassHeading + "A,2,1,2,3,4\nB,3,1,2,3,4\nA,4,1,2,3,4\n");
       },
       {"grade", "odesolve", "class.csv"}, InFolder,
       [](const TemporaryFolder&, const ToolRun& run) {
         EXPECT_EQ(run.status, 0);
         EXPECT_EQ(run.errors, "labkit grade: class.csv:4: warning: student A is also on line 2\n");
       }},
  };
}

std::vector<Hostile> AllCases() {
  std::vector<Hostile> all;
  // The five builders have the same signature, so the list holds plain function pointers. A new
  // group of cases runs only once it is named here.
  for (auto part : {SpecialTargets, SignalsDuringAWrite, BrowserEndings, FailuresWriteNothing, InjectionsAndRepeats}) {
    // The vector that part() returns lives until the loop ends, so its elements can be moved out.
    for (Hostile& hostile : part()) all.push_back(std::move(hostile));
  }
  return all;
}

class HostileUse : public testing::TestWithParam<Hostile> {};

TEST_P(HostileUse, EndsSoundly) {
  const Hostile& hostile = GetParam();
  // A fresh folder for each case, so the exact lists of names cannot be upset by another case.
  const TemporaryFolder folder;
  if (hostile.prepare) hostile.prepare(folder);
  // The setting is made after the preparation and just before the run, so the clock started in the
  // signal cases does not count the time spent preparing.
  const ToolRun run = RunLabkit(hostile.args, "", hostile.setting(folder));
  hostile.check(folder, run);
}

// Without the name function the cases would be numbered, and a failure would not say which use it
// was.
INSTANTIATE_TEST_SUITE_P(Labkit, HostileUse, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Hostile>& param) { return param.param.name; });

}  // namespace
}  // namespace labkit_test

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

#include "tool_runner.h"

namespace labkit_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One hostile use: what the folder holds first, the command, how it is run, what must hold after.
struct Hostile {
  std::string name;
  std::function<void(const TemporaryFolder&)> prepare;
  std::vector<std::string> args;
  std::function<RunSetting(const TemporaryFolder&)> setting;
  std::function<void(const TemporaryFolder&, const ToolRun&)> check;
};

std::ostream& operator<<(std::ostream& out, const Hostile& hostile) { return out << hostile.name; }

const std::string kOld = "the file as it was\n";

std::string KeyText(const std::string& list) { return RunLabkit({"key", "odesolve", list}).output; }

RunSetting InFolder(const TemporaryFolder& folder) {
  RunSetting setting;
  setting.folder = folder.path();
  return setting;
}

// A refusal: status 2, the message, nothing written, the folder as it was prepared.
std::function<void(const TemporaryFolder&, const ToolRun&)> Refused(const std::string& message, const Names& names) {
  return [message, names](const TemporaryFolder& folder, const ToolRun& run) {
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_TRUE(Has(run.errors, message)) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(folder.Names(), names);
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
  fs::create_directories(folder.File("tmp"));
  folder.Write("bin/chromium", waits ? "#!/bin/sh\necho $$ >> \"$PIDS\"\nsleep 300 &\necho $! >> \"$PIDS\"\nwait\n"
                                     : "#!/bin/sh\nexit 3\n");
  fs::permissions(folder.File("bin/chromium"), fs::perms::owner_all);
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
         ASSERT_EQ(stat("/dev/null", &null), 0);
         EXPECT_TRUE(S_ISCHR(null.st_mode));
       }},
      {"FifoIsWrittenThrough",
       [](const TemporaryFolder& folder) {
         ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
         ASSERT_EQ(std::system(("cat '" + folder.File("fifo") + "' > '" + folder.File("got") + "' &").c_str()), 0);
       },
       {"key", "odesolve", "1-3", "-o", "fifo"}, InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         const std::string expected = KeyText("1-3");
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
         EXPECT_EQ(folder.Read("log"), "earlier\n" + KeyText("1-3"));
         EXPECT_EQ(folder.Names(), (Names{"log"}));
       }},
      {"SymlinkTargetIsReplacedAndTheLinkStays",
       [](const TemporaryFolder& folder) {
         folder.Write("real.txt", kOld);
         fs::create_symlink("real.txt", folder.File("link"));
       },
       {"key", "odesolve", "1-3", "-o", "link"}, InFolder,
       [](const TemporaryFolder& folder, const ToolRun& run) {
         EXPECT_EQ(run.status, 0) << run.errors;
         EXPECT_TRUE(fs::is_symlink(folder.File("link")));
         EXPECT_EQ(folder.Read("real.txt"), KeyText("1-3"));
         EXPECT_EQ(folder.Names(), (Names{"link", "real.txt"}));
       }},
      {"SymlinkToNothingIsRefused", [](const TemporaryFolder& folder) { fs::create_symlink("absent.txt", folder.File("link")); },
       {"key", "odesolve", "1-3", "-o", "link"}, InFolder, Refused("a file that does not exist", {"link"})},
      {"ReadOnlyFileIsRefused",
       [](const TemporaryFolder& folder) {
         WriteOld(folder);
         fs::permissions(folder.File("out.txt"), fs::perms::owner_read);
       },
       {"key", "odesolve", "1-3", "-o", "out.txt"}, InFolder, Refused("cannot write out.txt: the file is read-only", {"out.txt"})},
      {"FolderIsRefusedSayingWhy", [](const TemporaryFolder& folder) { fs::create_directory(folder.File("adir")); },
       {"key", "odesolve", "1-3", "-o", "adir"}, InFolder, Refused("cannot write adir: it is a folder", {"adir"})},
  };
}

// Each ending signal in the middle of a long write: no temporary file ever shows beside the
// output, and the old file stays as it was (or, where the run was quicker, the new one is whole).
std::vector<Hostile> SignalsDuringAWrite() {
  std::vector<Hostile> cases;
  for (const auto& [name, number] : std::vector<std::pair<std::string, int>>{
           {"Hup", SIGHUP}, {"Int", SIGINT}, {"Quit", SIGQUIT}, {"Term", SIGTERM}, {"Kill", SIGKILL}}) {
    auto strangers = std::make_shared<Names>();
    cases.push_back(
        {"Sig" + name + "DuringAWriteLeavesNoTrace", WriteOld, {"key", "rootfind", "1-3000", "-o", "out.txt"},
         [number, strangers](const TemporaryFolder& folder) {
           RunSetting setting = InFolder(folder);
           setting.signal = number;
           const auto start = std::chrono::steady_clock::now();
           setting.when = [&folder, start, strangers] {
             for (const std::string& seen : folder.Names()) {
               if (seen != "out.txt") strangers->push_back(seen);
             }
             return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
           };
           return setting;
         },
         [number, strangers](const TemporaryFolder& folder, const ToolRun& run) {
           EXPECT_EQ(*strangers, Names{});
           EXPECT_EQ(folder.Names(), (Names{"out.txt"}));
           if (run.status == 0) {
             EXPECT_EQ(folder.Read("out.txt"), RunLabkit({"key", "rootfind", "1-3000"}).output);
           } else {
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
  for (const auto& [name, number] : std::vector<std::pair<std::string, int>>{{"Int", SIGINT}, {"Term", SIGTERM}, {"Hup", SIGHUP}}) {
    cases.push_back(
        {"Sig" + name + "EndsTheBrowserWithItsHelpers", [](const TemporaryFolder& folder) { FakeChromium(folder, true); },
         {"sheets", "odesolve", "1-2", "-f", "pdf", "-o", "s.pdf"},
         [number](const TemporaryFolder& folder) {
           RunSetting setting = WithFakeChromium(folder);
           setting.signal = number;
           setting.when = [&folder] { return std::ranges::count(folder.Read("pids"), '\n') == 2L; };
           return setting;
         },
         [number](const TemporaryFolder& folder, const ToolRun& run) {
           EXPECT_EQ(run.status, 128 + number) << run.errors;
           std::istringstream pids(folder.Read("pids"));
           int alive = 0;
           for (std::string pid; pids >> pid;) {
             for (int i = 0; i < 100 && Alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
             alive += Alive(pid);
           }
           EXPECT_EQ(alive, 0);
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
  return cases;
}

// A run that fails after part of its work writes none of its outputs.
std::vector<Hostile> FailuresWriteNothing() {
  const std::string kClass =
      "student,variant,simple4,simple20,modified4,modified20\nIvanova,2,2.300834,1.635015,1.553535,1.460946\n";
  return {
      {"SheetsWithAnUnwritableRosterWriteNoSheets",
       [](const TemporaryFolder& folder) {
         WriteOld(folder);
         folder.Write("roster.csv", "student,group,variant\nIvanova,21,\n");
         fs::create_directory(folder.File("adir"));
       },
       {"sheets", "odesolve", "--roster", "roster.csv", "-o", "out.txt", "--assigned", "adir"}, InFolder,
       Refused("cannot write adir: it is a folder", {"adir", "out.txt", "roster.csv"})},
      {"GradeWithAFullStandardOutputWritesNoCsv", [kClass](const TemporaryFolder& folder) { folder.Write("class.csv", kClass); },
       {"grade", "odesolve", "class.csv", "-o", "g.csv"},
       [](const TemporaryFolder& folder) {
         RunSetting setting = InFolder(folder);
         setting.standardOutput = "/dev/full";
         return setting;
       },
       Refused("cannot write to standard output", {"class.csv"})},
      {"KeyWithARefusedVariantWritesNothing", WriteOld, {"key", "odesolve", "1-3,x", "-o", "out.txt"}, InFolder,
       Refused("\"x\"", {"out.txt"})},
  };
}

std::vector<Hostile> AllCases() {
  std::vector<Hostile> all;
  for (auto part : {SpecialTargets, SignalsDuringAWrite, BrowserEndings, FailuresWriteNothing}) {
    for (Hostile& hostile : part()) all.push_back(std::move(hostile));
  }
  return all;
}

class HostileUse : public testing::TestWithParam<Hostile> {};

TEST_P(HostileUse, EndsSoundly) {
  const Hostile& hostile = GetParam();
  const TemporaryFolder folder;
  if (hostile.prepare) hostile.prepare(folder);
  const ToolRun run = RunLabkit(hostile.args, "", hostile.setting(folder));
  hostile.check(folder, run);
}

INSTANTIATE_TEST_SUITE_P(Labkit, HostileUse, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Hostile>& param) { return param.param.name; });

}  // namespace
}  // namespace labkit_test

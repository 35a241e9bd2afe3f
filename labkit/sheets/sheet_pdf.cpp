/*
 * Prints HTML to PDF by running Chromium as a child process, and pdfunite when there are several
 * parts to join. PrintPdf and PrintSheetsPdf first check that both programs exist, then create the
 * signal watch and the work folder, and PrintPage goes through RunBounded, which limits the time
 * and clears the process group. Results are read into memory before the folder is removed. The
 * watch has to outlive the folder, so the order of these two declarations matters.
 */
#include "sheets/sheet_pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "io/ending_signals.h"
#include "language/texts.h"
#include "sheets/sheet_html.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace labkit {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of our own for the pages, the browser's profile and the PDFs.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "labkit-pdf-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX, so the pattern must be a writable string,
    // and it holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(Tr("cannot create a temporary folder for the PDF"));
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, which matters in a destructor
    // that may run while another exception is passing.
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, while the other object still uses it.
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The order of names outranks the order of folders: the first name is sought through the whole
// PATH before the second is tried.
std::optional<std::string> FindProgram(std::initializer_list<const char*> names) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  for (const char* name : names) {
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      // An empty entry in PATH stands for the current directory.
      const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
      // Directories can pass the X_OK test too, hence the check for a regular file.
      if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate.string();
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindChromium() { return FindProgram({"chromium", "chromium-browser"}); }
std::optional<std::string> FindPdfunite() { return FindProgram({"pdfunite"}); }

// Waits until every process of the killed group is gone (a short bound: SIGKILL is not refused).
void AwaitGroupGone(pid_t group) {
  // Signal 0 delivers nothing and only tells whether the group still has members. The leader must
  // have been reaped by waitpid before, since an unreaped process still counts as one.
  const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
  while (kill(-group, 0) == 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The tool's environment with TMPDIR set to `folder`: what the helper leaves there goes with it.
std::vector<std::string> EnvironmentWithTemporaryFolder(const fs::path& folder) {
  // The inherited TMPDIR is dropped rather than left as a second entry, because which of two equal
  // names a program reads is not defined.
  std::vector<std::string> environment{"TMPDIR=" + folder.string()};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("TMPDIR=")) environment.emplace_back(*variable);
  }
  return environment;
}

// Builds the null-terminated array posix_spawn expects for arguments and environment. The pointers
// lead into `words`, which must stay alive and unchanged while they are used.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs the program as the leader of a process group of its own, its output to /dev/null and its
// temporary files in `folder`, for at most `seconds`; returns its exit status, -1 when it did not
// run, -2 when it was killed for its time. A recorded ending signal kills the group and ends the wait.
int RunBounded(HelperWatch& watch, const fs::path& folder, int seconds, const std::string& program,
               const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = EnvironmentWithTemporaryFolder(folder);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 makes the child's pid its group id, so kill(-pid) reaches its descendants in that
  // group as well. The empty mask and the default actions keep the child from inheriting signals
  // that this process blocks or ignores.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, all_signals;
  sigemptyset(&none);
  sigfillset(&all_signals);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, Pointers(words).data(),
                                  Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return -1;
  // No return lies between Started and Ended, so the two calls stay paired however the run ends.
  watch.Started(pid);
  const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  bool timedOut = false;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 while the child still runs, and an interrupted call is simply repeated.
    if (ended == pid || (ended < 0 && errno != EINTR)) break;
    // The group is killed once, and the loop goes on until waitpid has collected the leader.
    if (!timedOut && Clock::now() >= until) {
      timedOut = true;
      kill(-pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-pid, SIGKILL);  // whatever it left behind in its group
  AwaitGroupGone(pid);
  watch.Ended();
  // Comes after the group is gone and Ended is called, so that an exception here leaves no process
  // running.
  watch.ThrowIfSignalled();
  if (timedOut) return -2;
  // Death by a signal has no exit status and counts as -1, like a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, which then fails the callers' "%PDF" test.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Prints the page to `pdf` by one bounded Chromium run in the work folder.
void PrintPage(HelperWatch& watch, const WorkFolder& work, const std::string& html, const fs::path& pdf) {
  // Dereferenced without a test: RequirePdfPrinting must have run before.
  const std::string chromium = *FindChromium();
  const fs::path page = work / "page.html";
  // The temporary stream closes at the end of this statement, so the page is completely written
  // before Chromium opens it.
  std::ofstream(page, std::ios::binary) << html;
  watch.ThrowIfSignalled();
  const int seconds = PrintSecondsLimit();
  // The profile lies in the work folder, apart from the user's own, and is shared by the batches
  // of one print.
  const int status = RunBounded(watch, work.path(), seconds, chromium,
                                {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--no-pdf-header-footer",
                                 "--user-data-dir=" + (work / "profile").string(), "--print-to-pdf=" + pdf.string(),
                                 "file://" + page.string()});
  if (status == -2) throw std::runtime_error(Tr("{1} did not print the PDF within {2} s", chromium, seconds));
  // An exit status of 0 is not enough: the file must also exist and begin with the PDF signature.
  if (status != 0 || !ReadBytes(pdf).starts_with("%PDF")) {
    throw std::runtime_error(Tr("{1} did not print the PDF (exit status {2})", chromium, status));
  }
  fs::remove(page);
}

}  // namespace

int PrintSecondsLimit() {
  const char* asked = std::getenv("LABKIT_PRINT_SECONDS");
  if (asked == nullptr) return kPrintSecondsLimit;
  int seconds = 0;
  const char* end = asked + std::strlen(asked);
  // The whole text must be a number: "20" gives 20, while "20s", "0", "-5" and "300" all leave the
  // limit at 300.
  const auto [stop, error] = std::from_chars(asked, end, seconds);
  return error == std::errc() && stop == end && seconds >= 1 && seconds < kPrintSecondsLimit ? seconds : kPrintSecondsLimit;
}

// Both programs are required even for a print that needs no joining, so whether PDF is available
// does not depend on the number of sheets.
void RequirePdfPrinting() {
  if (!FindChromium()) {
    throw PdfUnavailable(Tr("--format pdf needs headless Chromium, and none is on PATH (Debian: apt-get install "
                            "chromium); --format html gives the same sheets to print from a browser"));
  }
  if (!FindPdfunite()) {
    throw PdfUnavailable(Tr("--format pdf needs pdfunite, and it is not on PATH (Debian: apt-get install poppler-utils)"));
  }
}

std::string PrintPdf(const std::string& html) {
  RequirePdfPrinting();
  HelperWatch watch;  // before the folder: it ends last
  const WorkFolder work;
  const fs::path pdf = work / "page.pdf";
  PrintPage(watch, work, html, pdf);
  return ReadBytes(pdf);
}

std::string PrintSheetsPdf(const std::vector<Sheet>& sheets, const std::string& title) {
  RequirePdfPrinting();
  HelperWatch watch;  // before the folder: it ends last
  const WorkFolder work;
  std::vector<std::string> parts;
  // 120 sheets give the ranges 0-50, 50-100 and 100-120, printed to sheets-0.pdf, sheets-1.pdf and
  // sheets-2.pdf. A batch never splits a sheet, so the page numbers within each sheet stay right.
  for (std::size_t begin = 0; begin < sheets.size(); begin += kSheetsPerPrint) {
    const std::size_t end = std::min(sheets.size(), begin + kSheetsPerPrint);
    const fs::path pdf = work / ("sheets-" + std::to_string(parts.size()) + ".pdf");
    PrintPage(watch, work,
              SheetsHtml({sheets.begin() + static_cast<std::ptrdiff_t>(begin), sheets.begin() + static_cast<std::ptrdiff_t>(end)},
                         title),
              pdf);
    parts.push_back(pdf.string());
  }
  if (parts.size() == 1) return ReadBytes(parts.front());
  const fs::path joined = work / "sheets.pdf";
  // pdfunite takes its inputs in the order they are to appear and the output file last.
  std::vector<std::string> arguments = parts;
  arguments.push_back(joined.string());
  // Joining has a time limit of its own, as each batch has: three batches and the join may take up
  // to 4 * 300 = 1200 s. A join stopped for its time is reported below with status -2.
  const int status = RunBounded(watch, work.path(), PrintSecondsLimit(), *FindPdfunite(), arguments);
  if (status != 0 || !ReadBytes(joined).starts_with("%PDF")) {
    throw std::runtime_error(Tr("pdfunite did not join the PDFs (exit status {1})", status));
  }
  return ReadBytes(joined);
}

}  // namespace labkit

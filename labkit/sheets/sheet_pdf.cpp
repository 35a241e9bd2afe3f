#include "sheets/sheet_pdf.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "language/texts.h"

extern char** environ;

namespace labkit {
namespace {

namespace fs = std::filesystem;

// A folder of our own for the page, the browser's profile and the PDF.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "labkit-pdf-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(Tr("cannot create a temporary folder for the PDF"));
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Runs the program with its output to /dev/null; returns its exit status (-1: did not run).
int RunQuietly(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::vector<std::string> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::string> FindChromium() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  for (const char* name : {"chromium", "chromium-browser"}) {
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
      if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate.string();
    }
  }
  return std::nullopt;
}

std::string RequireChromium() {
  const std::optional<std::string> chromium = FindChromium();
  if (!chromium) {
    throw PdfUnavailable(Tr("--format pdf needs headless Chromium, and none is on PATH (Debian: apt-get install "
                            "chromium); --format html gives the same sheets to print from a browser"));
  }
  return *chromium;
}

std::string PrintPdf(const std::string& html) {
  const std::string chromium = RequireChromium();
  const WorkFolder work;
  const fs::path page = work / "sheets.html", pdf = work / "sheets.pdf", profile = work / "profile";
  std::ofstream(page, std::ios::binary) << html;
  const int status = RunQuietly(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                            "--no-pdf-header-footer", "--user-data-dir=" + profile.string(),
                                            "--print-to-pdf=" + pdf.string(), "file://" + page.string()});
  std::ifstream in(pdf, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (status != 0 || !bytes.str().starts_with("%PDF")) {
    throw std::runtime_error(Tr("{1} did not print the PDF (exit status {2})", chromium, status));
  }
  return bytes.str();
}

}  // namespace labkit

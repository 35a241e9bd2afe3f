/*
 * Drives a program in a detached tmux server by running the tmux client once per operation and
 * reading its standard output. The constructor makes a temporary directory for the server's socket
 * and two shell scripts, which leave the program's pid, its exit status and the stty listings
 * there as files. Input and screen contents go through tmux commands, while the program's end is
 * learned from those files, so waiting means polling one or the other. The destructor stops the
 * server before deleting the directory, because the socket that reaches the server lies in it.
 */
#include "tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

// The status stays -1 for a child that a signal ended; 127 also stands for a program that could
// not be executed.
struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a program with arguments (no shell), in a UTF-8 locale; returns its status and stdout.
Outcome Run(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (!std::freopen("/dev/null", "w", stderr) || !std::freopen("/dev/null", "r", stdin)) _exit(127);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
    // and flush a second time.
    _exit(127);
  }
  // While the parent held a write end itself, read would never report the end of the output.
  close(pipeFds[1]);
  Outcome outcome;
  char buffer[4096];
  // The pipe is drained before waitpid: a child with more output than the pipe holds would block
  // in write and never end.
  for (;;) {
    const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
    if (count > 0) outcome.output.append(buffer, static_cast<std::size_t>(count));
    else if (count == 0 || errno != EINTR) break;
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  if (!file) throw std::runtime_error("cannot write " + path);
}

// The pid keeps test processes running side by side apart, the counter the sessions within one
// process.
std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "frame_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

}  // namespace

bool TmuxAvailable() {
  // The static makes tmux run once per process; later calls reuse the answer.
  static const bool available = Run({"tmux", "-V"}).status == 0;
  return available;
}

TmuxSession::TmuxSession(const std::string& command, int width, int height)
    : width_(static_cast<std::size_t>(width)), height_(height) {
  std::string directory = (std::filesystem::temp_directory_path() / (UniqueName() + "_XXXXXX")).string();
  // mkdtemp replaces the six X's in the string's own buffer, so `directory` holds the real name
  // only afterwards.
  if (mkdtemp(directory.data()) == nullptr) throw std::runtime_error("cannot make a directory for tmux");
  directory_ = directory;
  socket_ = directory_ + "/socket";  // the server's socket goes away with the directory
  // The program runs under a shell that records stty before and after, and its status; then
  // the shell sleeps so that the pane keeps the program's last screen (ten minutes at most,
  // should a test die before it kills the server).
  WriteFile(directory_ + "/program.sh", "echo $$ > " + directory_ + "/pid\nexec " + command + "\n");
  // The status is written under another name and then renamed, so a reader never finds it half
  // written. Since stty_after is written earlier, it is complete once the status file exists.
  WriteFile(directory_ + "/run.sh",
            "stty -a > " + directory_ + "/stty_before 2>&1\n"
            "sh " + directory_ + "/program.sh\n"
            "status=$?\n"
            "stty -a > " + directory_ + "/stty_after 2>&1\n"
            "echo $status > " + directory_ + "/status.tmp\n"
            "mv " + directory_ + "/status.tmp " + directory_ + "/status\n"
            "exec sleep 600\n");
  // The status line is off and the window keeps the size it is given (no client sizes it).
  const Outcome started = Run({"tmux", "-u", "-S", socket_, "-f", "/dev/null", "new-session", "-d", "-s", "main",
                               "-x", std::to_string(width), "-y", std::to_string(height), "-e", "LC_ALL=C.UTF-8",
                               "-e", "LANG=C.UTF-8", "sh " + directory_ + "/run.sh", ";",
                               "set-option", "-g", "status", "off", ";",
                               "set-option", "-g", "window-size", "manual"});
  // A later set-option can fail although the session exists, so has-session decides. The cleanup
  // is done here because a constructor that throws gets no destructor call.
  if (started.status != 0 && Run({"tmux", "-S", socket_, "has-session", "-t", "main"}).status != 0) {
    Run({"tmux", "-S", socket_, "kill-server"});
    std::filesystem::remove_all(directory_);
    throw std::runtime_error("tmux could not start the session");
  }
}

TmuxSession::~TmuxSession() {
  Run({"tmux", "-S", socket_, "kill-server"});
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(directory_, ignored);
}

// The status is dropped, so to the callers a failed command shows only in its output.
std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) {
  std::vector<std::string> full = {"tmux", "-u", "-S", socket_};
  full.insert(full.end(), arguments.begin(), arguments.end());
  return Run(full).output;
}

// A file that does not exist yet reads as an empty string, which Signal relies on while it waits
// for the pid.
std::string TmuxSession::ReadFile(const std::string& name) const {
  std::ifstream file(directory_ + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// "--": the text may begin with "-", which tmux would take for an option.
void TmuxSession::SendText(const std::string& utf8) { Tmux({"send-keys", "-t", "main", "-l", "--", utf8}); }

void TmuxSession::SendKeys(const std::string& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main"};
  std::istringstream names(keys);
  // Names are split at blanks: "Left Enter" presses two keys in one tmux call.
  for (std::string name; names >> name;) arguments.push_back(name);
  Tmux(arguments);
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main", "-H"};
  char hex[3];
  // Unsigned, so that a byte such as 0xD0 prints as "d0" and is not sign-extended past the two
  // digits. Escape, "[", "A" becomes the arguments 1b 5b 41.
  for (unsigned char byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.push_back(hex);
  }
  Tmux(arguments);
}

TmuxSession::Rows TmuxSession::Capture() {
  std::istringstream text(Tmux({"capture-pane", "-p", "-t", "main"}));
  Rows rows;
  for (std::string line; std::getline(text, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(line);
  }
  // Predicates may index any row below the height, even when tmux returned fewer lines.
  rows.resize(static_cast<std::size_t>(height_));
  return rows;
}

TmuxSession::Position TmuxSession::Cursor() {
  std::istringstream text(Tmux({"display-message", "-p", "-t", "main", "#{cursor_y} #{cursor_x}"}));
  Position position;
  text >> position.row >> position.column;
  // tmux counts from 0: its "0 5" becomes row 1, column 6.
  ++position.row;
  ++position.column;
  return position;
}

bool TmuxSession::WaitFor(const std::function<bool(const Rows&)>& predicate, Deadline deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // The screen is tested before the clock, so even a zero deadline gets one look.
    if (predicate(Capture())) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitForText(const std::string& text, Deadline deadline) {
  return WaitFor(
      [&](const Rows& rows) {
        for (const auto& row : rows) {
          // The blanks the capture dropped count, so that a prompt ending in a blank is found.
          std::size_t characters = 0;
          // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte Cyrillic
          // letter is one character. In an 80-column window the row "x =" counts 3 and gets 77
          // blanks back, so "x = " is found.
          for (unsigned char byte : row) characters += (byte & 0xC0) != 0x80;
          const std::string full = row + std::string(characters < width_ ? width_ - characters : 0, ' ');
          if (full.find(text) != std::string::npos) return true;
        }
        return false;
      },
      deadline);
}

bool TmuxSession::Exited() { return std::filesystem::exists(directory_ + "/status"); }

std::optional<int> TmuxSession::WaitExit(Deadline deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!Exited()) {
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
  return std::stoi(ReadFile("status"));
}

std::string TmuxSession::SttyBefore() { return ReadFile("stty_before"); }
std::string TmuxSession::SttyAfter() { return Exited() ? ReadFile("stty_after") : std::string(); }

bool TmuxSession::TerminalRestored() {
  const std::string after = SttyAfter();
  // stty -a names a cleared flag with a leading "-": " echo " is on, " -echo" is off.
  auto on = [&](const std::string& flag) {
    std::istringstream words(after);
    for (std::string word; words >> word;)
      if (word == flag) return true;
    return false;
  };
  // The first line tells the window size, which a test may have changed.
  auto modes = [](const std::string& stty) { return stty.substr(std::min(stty.find('\n'), stty.size())); };
  // Equal listings alone would also pass if echo had been off from the start, hence the two flag
  // checks.
  return !after.empty() && modes(after) == modes(SttyBefore()) && on("echo") && on("icanon");
}

void TmuxSession::Signal(int signal) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  std::string pid;
  // The session may have started before the shell has written the pid file.
  while ((pid = ReadFile("pid")).empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(kPollInterval);
  if (pid.empty()) throw std::runtime_error("the program never started");
  kill(static_cast<pid_t>(std::stol(pid)), signal);
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)});
  // Capture and WaitForText pad to these sizes, so they must follow the window.
  width_ = static_cast<std::size_t>(width);
  height_ = height;
}

std::string TmuxSession::Show(const Rows& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) text += std::to_string(i + 1) + "|" + rows[i] + "\n";
  return text;
}

}  // namespace testing_support

// Faults a hostile pipe or terminal can cause, each on the real binary of every program:
// writes that fail, a terminal that stopped reading when a signal comes, job control, crash
// signals, and a terminal's control string typed into a prompt.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "program_table.h"
#include "pseudo_terminal.h"
#include "tmux_session.h"

namespace hardening {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using testing_support::Pty;
using testing_support::TmuxSession;

// The input of one normal cycle of variant 7.
std::string OneCycle(const ProgramCase& program) {
  std::string input;
  for (const Entry& entry : program.CycleEntries({false, "7"})) input += entry.text;
  return input;
}

// Waits for a child to end, at most `deadline`; its wait status, or nothing (then it is killed).
std::optional<int> WaitEnd(pid_t child, milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  int status = 0;
  for (;;) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    if (Clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(count));
  close(fd);
  return text;
}

// For gtest parameter names: the program's name and the fault's.
struct CaseName {
  std::string operator()(const auto& test) const {
    return std::get<0>(test.param).name + "_" + std::get<1>(test.param).name;
  }
};

// ---- Write errors: the screen's output cannot take the pages ----

enum class BrokenOutput { DevFull, Closed, ReaderGone };

struct WriteFault {
  const char* name;
  BrokenOutput output;
};

const WriteFault kWriteFaults[] = {
    {"dev_full", BrokenOutput::DevFull},
    {"closed", BrokenOutput::Closed},
    {"reader_gone_sigpipe_ignored", BrokenOutput::ReaderGone},
};

void PrintTo(const WriteFault& fault, std::ostream* out) { *out << fault.name; }

class WriteFaultTest : public ::testing::TestWithParam<std::tuple<ProgramCase, WriteFault>> {};

// Two cycles, and the input stays open: the first page fails when it is written, and the
// program ends then, not when its input ends.
TEST_P(WriteFaultTest, EndsAtOnceWithAMessageAndStatus70) {
  const auto& [program, fault] = GetParam();
  int input[2], errors[2], reader[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(errors), 0);
  ASSERT_EQ(pipe(reader), 0);
  close(reader[0]);  // the reader is gone before anything is written
  const std::string typed = OneCycle(program) + program.between + OneCycle(program);
  ASSERT_EQ(write(input[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], 0);
    dup2(errors[1], 2);
    if (fault.output == BrokenOutput::DevFull) {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
    } else if (fault.output == BrokenOutput::Closed) {
      close(1);
    } else {
      std::signal(SIGPIPE, SIG_IGN);  // stays ignored in the program
      dup2(reader[1], 1);
    }
    close(input[1]);
    execl(program.binary.c_str(), program.binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(errors[1]);
  close(reader[1]);
  const auto status = WaitEnd(child, milliseconds(10000));
  close(input[1]);
  const std::string message = ReadAll(errors[0]);
  ASSERT_TRUE(status.has_value()) << "still running: waits for input after the failed write";
  ASSERT_TRUE(WIFEXITED(*status)) << "signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 70);
  EXPECT_EQ(message.find("cannot write the screen: "), 0u) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
}

INSTANTIATE_TEST_SUITE_P(Programs, WriteFaultTest, ::testing::Combine(::testing::ValuesIn(Programs()),
                                                                      ::testing::ValuesIn(kWriteFaults)),
                         CaseName());

// ---- Signals on a pseudo-terminal ----

struct SignalFault {
  const char* name;
  int signal;
  bool stalled;  // the terminal stopped reading and the program's output filled it first
};

const SignalFault kSignalFaults[] = {
    {"term_stalled", SIGTERM, true},
    {"hup_stalled", SIGHUP, true},
    {"segv", SIGSEGV, false},
    {"abrt", SIGABRT, false},
};

void PrintTo(const SignalFault& fault, std::ostream* out) { *out << fault.name; }

class SignalFaultTest : public ::testing::TestWithParam<std::tuple<ProgramCase, SignalFault>> {};

// The process is gone within 1 s, died of the signal, and the terminal has its modes back.
TEST_P(SignalFaultTest, RestoresTheModesAndDiesOfTheSignalAtOnce) {
  const auto& [program, fault] = GetParam();
  Pty pty;
  const termios before = pty.Modes();
  const pid_t child = pty.Start(program.binary);
  std::string first;
  for (const auto end = Clock::now() + milliseconds(10000); first.empty() && Clock::now() < end;)
    first = pty.Output(100);
  ASSERT_FALSE(first.empty()) << "no first screen";
  pty.Output(100);  // the rest of it
  if (fault.stalled) {
    // A character and Backspace at the first prompt, over and over, each redrawn, until the
    // terminal takes no more keys: the program blocks writing its echo and reads no more.
    fcntl(pty.master(), F_SETFL, fcntl(pty.master(), F_GETFL) | O_NONBLOCK);
    std::string keys;
    for (int i = 0; i < 2048; ++i) keys += "1\x7f";
    for (int i = 0; i < 256 && write(pty.master(), keys.data(), keys.size()) > 0; ++i) {
    }
    std::this_thread::sleep_for(milliseconds(300));
    int unread = 0, unshown = 0;
    ioctl(pty.slave(), FIONREAD, &unread);
    ioctl(pty.master(), FIONREAD, &unshown);
    ASSERT_GT(unread, 0) << "the program still reads its keys: the terminal never filled";
    ASSERT_GT(unshown, 0);
  }
  EXPECT_FALSE(testing_support::SameModes(pty.Modes(), before)) << "not raw before the signal";
  const auto sent = Clock::now();
  kill(child, fault.signal);
  const auto status = WaitEnd(child, milliseconds(1000));
  ASSERT_TRUE(status.has_value()) << "still running 1 s after the signal";
  EXPECT_LT(Clock::now() - sent, milliseconds(1000));
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == fault.signal) << "status " << *status;
  EXPECT_TRUE(testing_support::SameModes(pty.Modes(), before));
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalFaultTest, ::testing::Combine(::testing::ValuesIn(Programs()),
                                                                       ::testing::ValuesIn(kSignalFaults)),
                         CaseName());

// ---- In a terminal emulator (tmux, 80 x 25) ----

class TerminalFaultTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    if (!testing_support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// The modes of the terminal a process has on its standard input.
termios ModesOf(pid_t pid) {
  termios modes{};
  const int fd = open(("/proc/" + std::to_string(pid) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd >= 0) {
    tcgetattr(fd, &modes);
    close(fd);
  }
  return modes;
}

// Stopped as a job of a shell with job control, the program gives the terminal back; continued,
// it is raw again and shows exactly the screen it showed before.
TEST_P(TerminalFaultTest, StopAndContinueRestoreTheModesThenTheScreen) {
  const ProgramCase& program = GetParam();
  const std::string pidFile = ::testing::TempDir() + "job_" + program.name + "_" + std::to_string(getpid());
  std::remove(pidFile.c_str());
  TmuxSession session(std::string(JOB_RUNNER_BINARY) + " " + pidFile + " " + program.binary);
  ASSERT_TRUE(session.WaitForText(program.FirstPrompt()));
  const TmuxSession::Rows prompt = session.Capture();
  session.SendBytes(OneCycle(program));
  // The assignment, once it stands still.
  TmuxSession::Rows screen = prompt;
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(milliseconds(200));
    const TmuxSession::Rows now = session.Capture();
    if (now != prompt && now == screen) break;
    screen = now;
  }
  ASSERT_NE(screen, prompt);
  pid_t job = 0;
  std::ifstream(pidFile) >> job;
  ASSERT_GT(job, 0);
  const termios raw = ModesOf(job);
  ASSERT_EQ(raw.c_lflag & (ECHO | ICANON), 0u);

  kill(job, SIGTSTP);
  const auto end = Clock::now() + milliseconds(2000);
  while (ProcessState(job) != 'T' && Clock::now() < end) std::this_thread::sleep_for(milliseconds(10));
  ASSERT_EQ(ProcessState(job), 'T') << "not stopped";
  EXPECT_NE(ModesOf(job).c_lflag & ECHO, 0u) << "stopped with the terminal raw";

  kill(job, SIGCONT);
  EXPECT_TRUE(session.WaitFor([&](const TmuxSession::Rows& rows) { return rows == screen; }))
      << "before:\n" << TmuxSession::Show(screen) << "after:\n" << TmuxSession::Show(session.Capture());
  EXPECT_TRUE(testing_support::SameModes(ModesOf(job), raw));
  session.SendBytes(program.end.text);
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
  std::remove(pidFile.c_str());
}

// A control string the terminal sends on its own (here a colour report) at a prompt changes
// nothing: the line typed after it is read as if it had come alone.
TEST_P(TerminalFaultTest, AControlStringAtAPromptChangesNothing) {
  const ProgramCase& program = GetParam();
  TmuxSession session(program.binary);
  ASSERT_TRUE(session.WaitForText(program.FirstPrompt()));
  const TmuxSession::Rows before = session.Capture();
  session.SendBytes("\x1b]11;rgb:0000/0000/0000\x07");
  session.SendBytes("\x1bP1$r0m\x1b\\");
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(session.Capture(), before) << TmuxSession::Show(session.Capture());
  session.SendBytes("12");
  EXPECT_TRUE(session.WaitForText(program.FirstPrompt() + "12")) << TmuxSession::Show(session.Capture());
}

INSTANTIATE_TEST_SUITE_P(Programs, TerminalFaultTest, ::testing::ValuesIn(Programs()), ProgramName());

}  // namespace
}  // namespace hardening

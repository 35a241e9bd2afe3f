/*
 * Starts a program with its standard streams on pipes, then feeds its input and drains both
 * outputs in one poll loop, so neither side stalls on a full pipe. Held-back text goes out only
 * once the program sleeps with empty pipes, when its memory is read from /proc. The child is then
 * reaped, killed first if the deadline has passed, and the captured output is split into pages on
 * request.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "headless_backend.h"

namespace hardening {
namespace {

using Clock = std::chrono::steady_clock;

// The -1 makes a second close harmless, has poll skip the entry and, for both outputs, ends the
// loop in RunChild.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Appends what the descriptor has; closes it at its end.
void Drain(int& fd, std::string& into) {
  char buffer[65536];
  // One read per wake-up: the output pipes are blocking, so a second read could hang past the
  // deadline.
  const ssize_t count = read(fd, buffer, sizeof buffer);
  if (count > 0) into.append(buffer, static_cast<std::size_t>(count));
  else if (count == 0 || (errno != EINTR && errno != EAGAIN)) CloseFd(fd);
}

// Bytes waiting in a pipe.
int Pending(int fd) {
  int count = 0;
  return fd >= 0 && ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// The scheduler state of a process ('S': asleep, here: blocked in a read), and one field of
// its status file in kB.
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself hold spaces or ')', so the last ')' is the anchor: "12 (a)
  // b) S 1" gives 'S'.
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// 0 when the file or field is missing; stol skips the blanks before the number and stops at the
// unit.
long StatusFieldKb(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return 0;
}

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

}  // namespace

ChildRun RunChild(const std::string& binary, const std::string& firstInput, std::chrono::milliseconds deadline,
                  const std::string& heldBack) {
  // A child that ends before it has read all its input must not take the test down with it.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  // Close-on-exec drops the child's spare pipe ends; holding the write end of its own input, it
  // would never see the end of it. The dup2 copies do not inherit the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipes for the child");
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and buffered output copied from the test process.
    _exit(127);
  }
  // While the parent held these ends, the output pipes would never report their end, nor would
  // writing to an ended child fail.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  int toChild = in[1], fromChild = out[0], errorsFromChild = err[0];
  // A blocking write of a long input could deadlock with a child that is itself blocked on a full
  // output pipe.
  fcntl(toChild, F_SETFL, O_NONBLOCK);

  ChildRun run;
  std::string input = firstInput;
  bool holding = !heldBack.empty();
  int quietPolls = 0;
  std::size_t written = 0;
  if (input.empty() && !holding) CloseFd(toChild);
  const auto end = start + deadline;
  while (fromChild >= 0 || errorsFromChild >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) {
      run.timedOut = true;
      break;
    }
    const bool allSent = written == input.size();
    // poll ignores a negative descriptor; with nothing to send, a writable pipe would otherwise
    // wake it at once, over and over.
    pollfd fds[3] = {{fromChild, POLLIN, 0}, {errorsFromChild, POLLIN, 0}, {allSent ? -1 : toChild, POLLOUT, 0}};
    // Short waits sample the child while text is held back: five quiet rounds in a row take about
    // 50 ms.
    const int timeout = holding && allSent ? 10 : static_cast<int>(left);
    if (poll(fds, 3, timeout) < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) Drain(fromChild, run.output);
    if (fds[1].revents != 0) Drain(errorsFromChild, run.errors);
    if (toChild >= 0 && fds[2].revents != 0) {
      const ssize_t count = write(toChild, input.data() + written, input.size() - written);
      if (count > 0) written += static_cast<std::size_t>(count);
      // The child stopped reading (it ended): the rest of the input is not wanted.
      if ((count < 0 && errno != EAGAIN && errno != EINTR) || (written == input.size() && !holding))
        CloseFd(toChild);
    }
    // All sent and nothing moving for a while: the program is blocked reading its input.
    if (holding && written == input.size() && toChild >= 0) {
      const bool quiet = fds[0].revents == 0 && Pending(toChild) == 0 && Pending(fromChild) == 0 &&
                         StateOf(child) == 'S';
      quietPolls = quiet ? quietPolls + 1 : 0;
      if (quietPolls >= 5) {
        // Must come before the rest is sent, while the process surely still waits and its /proc
        // entry has the field.
        run.programPeakKb = StatusFieldKb(child, "VmHWM");
        // The longer input makes written fall short of its size again, so the next round asks for
        // POLLOUT and closes the pipe after the last byte.
        input += heldBack;
        holding = false;
      }
    }
  }
  CloseFd(toChild);
  CloseFd(fromChild);
  CloseFd(errorsFromChild);

  // Reaped here and only here; a child still running at the deadline is killed first.
  int waitStatus = 0;
  rusage usage{};
  // Closed outputs do not mean the child has ended, so it is polled without blocking and the
  // deadline still applies.
  for (;;) {
    const pid_t done = wait4(child, &waitStatus, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
    if (Clock::now() >= end) {
      run.timedOut = true;
      kill(child, SIGKILL);
      while (wait4(child, &waitStatus, 0, &usage) < 0 && errno == EINTR) {
      }
      break;
    }
    usleep(1000);
  }
  run.status = StatusOf(waitStatus);
  run.peakRssKb = usage.ru_maxrss;
  run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return run;
}

std::vector<std::vector<std::string>> ChildRun::Pages() const { return frame::ReadPages(output); }

std::vector<std::string> ChildRun::LastPage() const {
  const auto pages = Pages();
  // Rows can be indexed up to 24 even when the program printed nothing.
  return pages.empty() ? std::vector<std::string>(25) : pages.back();
}

std::string ShowRows(const std::vector<std::string>& rows) {
  std::string text;
  // Numbers start at 1, so rows[11] shows as "12|".
  for (std::size_t i = 0; i < rows.size(); ++i) text += std::to_string(i + 1) + "|" + rows[i] + "\n";
  return text;
}

std::string ChildRun::Describe() const {
  return "status " + std::to_string(status) + (timedOut ? " (killed at the deadline)" : "") + " after " +
         std::to_string(elapsed.count()) + " ms\nstderr: " + errors + "\nlast page:\n" + ShowRows(LastPage());
}

}  // namespace hardening

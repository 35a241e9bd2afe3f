#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "language/texts.h"

namespace labkit {
namespace {

// The temporary file being written, for the interrupt handler (async-signal-safe access only).
char pendingTemporary[4096];
volatile std::sig_atomic_t havePending = 0;

void OnInterrupt(int) {
  if (havePending) unlink(pendingTemporary);
  _exit(130);
}

// `message`, then the system's reason for the failure that set `error` (an errno value, taken
// before the message is composed).
std::runtime_error SystemError(const std::string& message, int error) {
  return std::runtime_error(message + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void RemoveTemporaryFileOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  if (path == "-") {
    std::cout << content;
    std::cout.flush();
    if (!std::cout) throw std::runtime_error(Tr("cannot write to standard output"));
    return;
  }
  std::string temporary = path + ".XXXXXX";
  if (temporary.size() >= sizeof pendingTemporary) throw std::runtime_error(Tr("file name too long: {1}", path));
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    const int error = errno;
    throw SystemError(Tr("cannot create a file beside {1}", path), error);
  }
  std::memcpy(pendingTemporary, temporary.c_str(), temporary.size() + 1);
  havePending = 1;
  // New files get the usual permissions (mkstemp makes them private); a replaced file keeps its own.
  struct stat existing {};
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666 & ~mask);
  const bool written = WriteAll(fd, content) && fsync(fd) == 0;
  const int savedErrno = errno;
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = written ? savedErrno : errno;
    const std::runtime_error error = SystemError(Tr("cannot write {1}", path), reason);
    unlink(temporary.c_str());
    havePending = 0;
    throw error;
  }
  havePending = 0;
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? 0 : open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    const int error = errno;
    throw SystemError(Tr("cannot open {1}", path), error);
  }
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    if (!standardInput) close(fd);
    throw std::runtime_error(Tr("cannot read {1}: it is a folder", path));
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int reason = errno;
      const std::runtime_error error = SystemError(Tr("cannot read {1}", path), reason);
      if (!standardInput) close(fd);
      throw error;
    }
    if (n == 0) break;
    if (content.size() + static_cast<std::size_t>(n) > limit) {
      if (!standardInput) close(fd);
      throw std::runtime_error(Tr("{1} is larger than {2} MiB, the most this tool reads", path, limit / (1024 * 1024)));
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  if (!standardInput) close(fd);
  return content;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (a == "-" || b == "-") return false;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool WritesOver(const std::string& output, const std::string& input) {
  if (output.empty() || output == "-" || input.empty() || input == "-") return false;
  return output == input || SameFile(output, input);
}

}  // namespace labkit

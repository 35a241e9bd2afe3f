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

namespace labkit {
namespace {

// The temporary file being written, for the interrupt handler (async-signal-safe access only).
char pendingTemporary[4096];
volatile std::sig_atomic_t havePending = 0;

void OnInterrupt(int) {
  if (havePending) unlink(pendingTemporary);
  _exit(130);
}

std::runtime_error SystemError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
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
    if (!std::cout) throw std::runtime_error("cannot write to standard output");
    return;
  }
  std::string temporary = path + ".XXXXXX";
  if (temporary.size() >= sizeof pendingTemporary) throw std::runtime_error("file name too long: " + path);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw SystemError("cannot create a file beside", path);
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
    if (written) errno = savedErrno;
    const std::runtime_error error = SystemError("cannot write", path);
    unlink(temporary.c_str());
    havePending = 0;
    throw error;
  }
  havePending = 0;
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? 0 : open(path.c_str(), O_RDONLY);
  if (fd < 0) throw SystemError("cannot open", path);
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    if (!standardInput) close(fd);
    throw std::runtime_error("cannot read " + path + ": it is a folder");
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::runtime_error error = SystemError("cannot read", path);
      if (!standardInput) close(fd);
      throw error;
    }
    if (n == 0) break;
    if (content.size() + static_cast<std::size_t>(n) > limit) {
      if (!standardInput) close(fd);
      throw std::runtime_error(path + " is larger than " + std::to_string(limit / (1024 * 1024)) +
                               " MiB, the most this tool reads");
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

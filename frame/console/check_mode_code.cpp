/*
 * Reads a numeric code from a small text file and falls back to a built-in one when the file does
 * not exist. ReadCheckModeCode opens the path, ReadSmallFile loads the bounded content and
 * ParseCode accepts it only if exactly one line is a code. A failure along the way gives nothing
 * rather than the built-in code, so a damaged file isn't mistaken for an absent one.
 */
#include "check_mode_code.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace frame {
namespace {

// Larger than any sensible file of this kind: a larger one is not one.
constexpr std::size_t kMaxFileSize = 4096;

// The carriage return is included so that files with CRLF line ends parse too.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

bool IsCode(std::string_view text) {
  // Five digits with a non-zero first one keep the value within 10000 to 99999, so stoi can't
  // overflow and a float holds it exactly.
  if (text.size() != 5 || text[0] < '1' || text[0] > '9') return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<float> ParseCode(std::string_view content) {
  std::optional<float> code;
  while (!content.empty()) {
    const auto end = content.find('\n');
    const std::string_view line = Trimmed(content.substr(0, end));
    // A last line without a newline takes the rest of the content, which is then emptied to end
    // the loop.
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    if (line.empty() || line[0] == '#') continue;
    // A second code line voids the whole file, even when it repeats the first.
    if (code || !IsCode(line)) return std::nullopt;
    code = static_cast<float>(std::stoi(std::string(line)));
  }
  return code;
}

// The whole content of a regular file, or nothing.
std::optional<std::string> ReadSmallFile(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxFileSize)
    return std::nullopt;
  // The extra byte exposes a file that grows after fstat: reading 4097 bytes is refused. It also
  // keeps the requested length above 0, so a read of 0 means end of file.
  std::string content(kMaxFileSize + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    const ssize_t n = read(fd, content.data() + size, content.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
    if (size > kMaxFileSize) return std::nullopt;
  }
  content.resize(size);
  return content;
}

}  // namespace

std::optional<float> ReadCheckModeCode(const char* path, float builtIn) {
  // O_NONBLOCK: a fifo put at the path must not make the program wait for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // ENOTDIR counts as absence because a parent in the path is not a directory. Other errors, such
  // as a denied permission, give nothing.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? std::optional<float>(builtIn) : std::nullopt;
  const std::optional<std::string> content = ReadSmallFile(fd);
  // Closed before the content is examined, so that both returns below release the descriptor.
  close(fd);
  if (!content) return std::nullopt;
  return ParseCode(*content);
}

}  // namespace frame

/*
 * Gathers text in memory and moves it to an unnamed temporary file whenever the buffer reaches 64
 * KiB, so short texts never touch the disk. Reading back goes through the file first, then the
 * buffer.
 */
#include "io/spill_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "io/atomic_file.h"
#include "language/texts.h"

namespace labkit {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

std::runtime_error SpillError() {
  // Saved first, since building the message may change errno.
  const int error = errno;
  return std::runtime_error(Tr("cannot write {1}", TemporaryFolderName()) + ": " + std::strerror(error));
}

}  // namespace

SpillFile::~SpillFile() {
  if (fd_ >= 0) close(fd_);
}

void SpillFile::Flush() {
  if (fd_ < 0) fd_ = UnnamedTemporaryFile();
  std::string_view rest = buffer_;
  // A write may take only part of the text; the loop goes on with what is left.
  while (!rest.empty()) {
    const ssize_t n = write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw SpillError();
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  buffer_.clear();
}

void SpillFile::Append(std::string_view text) {
  size_ += text.size();
  buffer_ += text;
  if (buffer_.size() >= kBufferSize) Flush();
}

void SpillFile::CopyTo(const TextSink& sink) {
  if (fd_ >= 0) {
    if (lseek(fd_, 0, SEEK_SET) != 0) throw SpillError();
    std::string chunk(kBufferSize, '\0');
    for (;;) {
      const ssize_t n = read(fd_, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw SpillError();
      if (n == 0) break;
      sink(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
  }
  // The buffer holds what came after the last flush, so it must follow the file's content.
  sink(buffer_);
}

}  // namespace labkit

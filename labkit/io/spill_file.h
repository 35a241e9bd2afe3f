// Text put aside on disk while a large output is written, to be copied into it later: the end
// of a document that only the last row completes, kept out of memory.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace labkit {

// Where an output's text goes, piece by piece (an OutputFile, or a string in a test).
using TextSink = std::function<void(std::string_view)>;

// An unnamed file of the temporary folder ($TMPDIR, else /tmp), gone with its descriptor.
class SpillFile {
 public:
  SpillFile() = default;
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  void Append(std::string_view text);  // throws std::runtime_error on a failed write
  bool empty() const { return size_ == 0; }
  // Everything appended, in order, in pieces to `sink`.
  void CopyTo(const TextSink& sink);

 private:
  void Flush();
  int fd_ = -1;  // opened with the first text that does not fit the buffer
  std::string buffer_;
  std::size_t size_ = 0;
};

}  // namespace labkit

// Output files that appear whole or not at all, and input files read whole.
#pragma once
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "io/sync_behind.h"

namespace labkit {

class OutputFile;
void CommitTogether(std::initializer_list<OutputFile*> outputs);

// One output of a command, written as it is produced and committed at the end.
//
// "-" is standard output, written as it comes (a failure midway leaves what was written).
// A regular file, or a new name, is written to a temporary file without a name in the target's
// folder (a named one, removed by the ending signals, where the file system cannot do that);
// the commit gives it a name and renames it over the target, which keeps its permissions and
// owner. A symbolic link is followed: the file it leads to is replaced and the link stays (a
// link to nothing is refused). A device, FIFO or socket (/dev/null, /dev/stdout on a terminal
// or pipe), and the tool's own standard output or error under another name (/dev/stdout
// redirected to a file), are not replaced: the output is composed in an unnamed temporary file of the
// temporary folder and copied to it at the commit. A file that nobody may write, and a folder,
// are refused. Without a commit nothing reaches the target.
class OutputFile {
 public:
  explicit OutputFile(std::string path);  // throws std::runtime_error when it cannot be written
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view text);  // throws std::runtime_error on a failed write
  const std::string& path() const { return path_; }
  bool standardOutput() const { return kind_ == Kind::Stream; }

  // Commits the outputs together (null ones left out), or throws having committed none of the files: standard
  // output is flushed first, then the devices are written, then every temporary is synced (a
  // large one mostly already while it was written), and last the files are renamed over their
  // targets one after another with the ending signals held back.
  friend void CommitTogether(std::initializer_list<OutputFile*> outputs);

 private:
  enum class Kind { Stream, Direct, Replace };
  std::runtime_error WriteError(int error) const;
  void Flush();
  void WriteOut(std::string_view text);
  void CopyToTarget();
  void Name();
  void Discard();

  std::string path_;
  std::string target_;     // Replace: the resolved file to replace
  std::string named_;      // the temporary's name, once it has one
  int nameSlot_ = -1;
  Kind kind_ = Kind::Stream;
  int fd_ = -1;
  int streamFd_ = -1;  // Direct: the tool's standard output or error that the target is
  std::string buffer_;
  std::optional<SyncBehind> syncBehind_;  // Replace: the temporary's bytes on their way to the disk
  // Replace: what the new file gets (a replaced file's own, else the usual for a new file).
  mode_t mode_ = 0;
  uid_t owner_ = static_cast<uid_t>(-1);
  gid_t ownerGroup_ = static_cast<gid_t>(-1);
};

// $TMPDIR, else /tmp.
std::string TemporaryFolderName();
// A file without a name in the temporary folder, open for reading and
// writing and gone once closed (where the file system cannot make one without a name, it is
// named only for the moment of its making). Throws std::runtime_error when none can be made.
int UnnamedTemporaryFile();

// Writes `content` to `path` as one output.
void WriteFileAtomically(const std::string& path, std::string_view content);

// A file ("-": standard input) read piece by piece, at most `limit` bytes of it. Throws
// std::runtime_error when it cannot be read or is larger (the message names the limit; a
// regular file that is larger is refused before anything is read).
class InputBytes {
 public:
  InputBytes(const std::string& path, std::size_t limit);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;
  // The next piece, valid until the next call; empty at the end.
  std::string_view Next();

 private:
  std::string path_;
  std::size_t limit_, read_ = 0;
  int fd_ = -1;
  std::string buffer_;
};

// Reads a whole file ("-": standard input) of at most `limit` bytes, as InputBytes does.
std::string ReadWholeFile(const std::string& path, std::size_t limit);

// True when both names lead to the same existing file.
bool SameFile(const std::string& a, const std::string& b);
// Whether writing `output` would overwrite the input `input` ("-" on either side is a stream,
// which no file is; an empty output is standard output).
bool WritesOver(const std::string& output, const std::string& input);

}  // namespace labkit

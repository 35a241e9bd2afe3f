/*
 * Collects each output away from its target and puts it in place only at a commit, and reads
 * inputs in pieces up to a size limit. The constructor of an output looks at the path and picks
 * one of three routes: straight to standard output, a temporary copied into the target, or a
 * temporary renamed over it. Writes gather in a buffer that drains to one descriptor, whichever
 * route was picked. CommitTogether then takes all outputs through flushing, copying, syncing,
 * naming and renaming, one phase after another. An output destroyed before its commit drops its
 * temporary.
 */
#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "io/ending_signals.h"
#include "language/texts.h"

namespace labkit {
namespace {

// Written out once this much is waiting.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// `message`, then the system's reason for the failure that set `error` (an errno value, taken
// before the message is composed).
std::runtime_error SystemError(const std::string& message, int error) {
  return std::runtime_error(message + ": " + std::strerror(error));
}

// Loops because write may accept only part of the content; each round drops the accepted bytes
// from the front. On false, errno holds the reason, which callers must save before calling
// anything else.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write that accepts nothing sets no errno, so one is supplied here; going round again could
    // loop forever.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A bare name has an empty parent, so "out.csv" gives "." while "/data/out.csv" gives "/data".
std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Where the file system can make a file without a name and give it one later.
bool CanNameLater() { return access("/proc/self/fd", X_OK) == 0; }

int UnnamedFileIn(const std::string& folder) {
  // Without /proc the file could not be linked to a name later, so this fails with the errno that
  // NoUnnamedFiles recognises, and the callers fall back to mkstemp.
  return CanNameLater() ? open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : (errno = EOPNOTSUPP, -1);
}

// Tells a lack of O_TMPFILE support from real failures such as a full disk or a forbidden folder,
// which a named file would not cure. Kernels that do not know the flag report EISDIR.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

std::string RandomSuffix() {
  static std::mt19937 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix = ".";
  // sizeof counts the terminating NUL, so one is taken off: 37 - 1 leaves the indexes 0 to 35.
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// The standard output or error that `file` is (as /dev/stdout or /proc/self/fd/2 lead to), or -1.
int StandardStreamOf(const struct stat& file) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    // Device and inode together identify a file whatever name led to it. A closed stream fails
    // fstat and is passed over; when both streams are the same file, standard output is returned.
    if (fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino) return fd;
  }
  return -1;
}

}  // namespace

std::string TemporaryFolderName() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

int UnnamedTemporaryFile() {
  const std::string folder = TemporaryFolderName();
  int fd = UnnamedFileIn(folder);
  if (fd < 0 && NoUnnamedFiles(errno)) {
    std::string name = folder + "/labkit-XXXXXX";
    const SignalsHeld held;  // named only between these two calls
    fd = mkstemp(name.data());
    if (fd >= 0) unlink(name.c_str());
  }
  if (fd < 0) {
    const int error = errno;
    throw SystemError(Tr("cannot create a temporary file in {1}", folder), error);
  }
  return fd;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  buffer_.reserve(kBufferSize);
  if (path_ == "-") {
    kind_ = Kind::Stream;
    fd_ = STDOUT_FILENO;
    return;
  }
  struct stat existing {};
  if (stat(path_.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) throw std::runtime_error(Tr("cannot write {1}: it is a folder", path_));
    if (access(path_.c_str(), W_OK) != 0) {
      const int error = errno;
      throw SystemError(Tr("cannot write {1}", path_), error);
    }
    streamFd_ = StandardStreamOf(existing);
    // A regular file that is also the tool's own output stream is not renamed over: the stream
    // would stay attached to the old file, which no longer has that name.
    if (!S_ISREG(existing.st_mode) || streamFd_ >= 0) {
      kind_ = Kind::Direct;
      fd_ = UnnamedTemporaryFile();
      return;
    }
    // The superuser passes the access check above even when no write bit is set, so the bits are
    // tested as well.
    if ((existing.st_mode & 0222) == 0) throw std::runtime_error(Tr("cannot write {1}: the file is read-only", path_));
    char resolved[PATH_MAX];
    // The rename must hit the file behind any symbolic link; renaming over path_ itself would
    // replace the link.
    if (realpath(path_.c_str(), resolved) == nullptr) {
      const int error = errno;
      throw SystemError(Tr("cannot write {1}", path_), error);
    }
    target_ = resolved;
    mode_ = existing.st_mode & 07777;
    owner_ = existing.st_uid;
    ownerGroup_ = existing.st_gid;
  } else {
    struct stat link {};
    // stat follows links and lstat does not, so a name that only lstat finds is a link to nothing.
    if (errno == ENOENT && lstat(path_.c_str(), &link) == 0) {
      throw std::runtime_error(Tr("cannot write {1}: it is a symbolic link to a file that does not exist", path_));
    }
    if (errno != ENOENT) {
      const int error = errno;
      throw SystemError(Tr("cannot write {1}", path_), error);
    }
    target_ = path_;
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode_ = 0666 & ~mask;
  }
  kind_ = Kind::Replace;
  // The temporary lives in the target's own folder because neither linkat nor rename can cross
  // file systems.
  fd_ = UnnamedFileIn(FolderOf(target_));
  if (fd_ < 0 && NoUnnamedFiles(errno)) {
    std::string name = target_ + ".XXXXXX";
    const SignalsHeld held;  // no signal between the name's making and its holding
    fd_ = mkstemp(name.data());
    if (fd_ >= 0) {
      named_ = name;
      nameSlot_ = HoldTemporaryName(named_.c_str());
    }
  }
  if (fd_ < 0) {
    const int error = errno;
    throw SystemError(Tr("cannot create a file beside {1}", path_), error);
  }
  syncBehind_.emplace(fd_);
  // The temporary was made with 0600, and fchmod is not subject to the umask, so the file gets
  // exactly mode_.
  fchmod(fd_, mode_);
  if (owner_ != static_cast<uid_t>(-1) && fchown(fd_, owner_, ownerGroup_) != 0) {
    fchmod(fd_, mode_ & 0777);  // not the old owner's: no set-id bits for a new one
  }
}

OutputFile::~OutputFile() {
  if (kind_ != Kind::Stream) Discard();
}

// The syncing ends before its descriptor is closed, and the name is unlinked before its slot is
// released. Each member is reset, so a second call does nothing. After a commit named_ is empty
// and only the descriptor is left to close.
void OutputFile::Discard() {
  syncBehind_.reset();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!named_.empty()) unlink(named_.c_str());
  ReleaseTemporaryName(nameSlot_);
  nameSlot_ = -1;
  named_.clear();
}

std::runtime_error OutputFile::WriteError(int error) const {
  return SystemError(kind_ == Kind::Stream ? Tr("cannot write to standard output") : Tr("cannot write {1}", path_), error);
}

void OutputFile::Write(std::string_view text) {
  // Text that does not fit sends the waiting bytes out first, which keeps the order. With 10 bytes
  // waiting, a text of 70000 flushes the 10 and then goes out directly, while one of 65536 is
  // buffered after the flush.
  if (buffer_.size() + text.size() > kBufferSize) {
    Flush();
    if (text.size() > kBufferSize) {
      WriteOut(text);
      return;
    }
  }
  buffer_ += text;
}

void OutputFile::Flush() {
  const bool written = WriteAll(fd_, buffer_);
  const int error = errno;
  const std::size_t size = buffer_.size();
  // Cleared even after a failure, so a later flush does not send the same bytes twice; errno and
  // the size are taken beforehand.
  buffer_.clear();
  if (!written) throw WriteError(error);
  if (syncBehind_) syncBehind_->Written(size);
}

void OutputFile::WriteOut(std::string_view text) {
  if (!WriteAll(fd_, text)) throw WriteError(errno);
  if (syncBehind_) syncBehind_->Written(text.size());
}

// The tool's own standard stream is written through the descriptor it has (a file opened to
// append stays appended to); anything else is opened.
void OutputFile::CopyToTarget() {
  // The stream is duplicated so that closing target below leaves the tool's own descriptor open.
  const int target = streamFd_ >= 0 ? dup(streamFd_) : open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (target < 0) {
    const int error = errno;
    throw SystemError(Tr("cannot write {1}", path_), error);
  }
  // Writing left the temporary's offset at its end, so reading has to start over from 0.
  if (lseek(fd_, 0, SEEK_SET) != 0) {
    const int error = errno;
    close(target);
    throw SystemError(Tr("cannot write {1}", path_), error);
  }
  char chunk[kBufferSize];
  for (;;) {
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !WriteAll(target, std::string_view(chunk, static_cast<std::size_t>(n)))) {
      const int error = errno;
      close(target);
      throw SystemError(Tr("cannot write {1}", path_), error);
    }
  }
  if (close(target) != 0 && errno != EINTR) {
    const int error = errno;
    throw SystemError(Tr("cannot write {1}", path_), error);
  }
}

// Gives the unnamed temporary a name beside its target (signals are held by the caller).
void OutputFile::Name() {
  // A temporary made by mkstemp already has its name.
  if (!named_.empty()) return;
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = target_ + RandomSuffix();
    const int slot = HoldTemporaryName(name.c_str());
    // Linking through /proc/self/fd names the open file itself. Unlike rename, linkat refuses a
    // name already in use, so EEXIST just leads to another random suffix.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named_ = name;
      nameSlot_ = slot;
      return;
    }
    const int error = errno;
    ReleaseTemporaryName(slot);
    if (error != EEXIST) throw SystemError(Tr("cannot write {1}", path_), error);
  }
  throw SystemError(Tr("cannot write {1}", path_), EEXIST);
}

void CommitTogether(std::initializer_list<OutputFile*> given) {
  using Kind = OutputFile::Kind;
  std::vector<OutputFile*> outputs;
  for (OutputFile* o : given) {
    if (o != nullptr) outputs.push_back(o);
  }
  for (OutputFile* o : outputs) {
    if (o->kind_ == Kind::Stream) o->Flush();
  }
  for (OutputFile* o : outputs) {
    if (o->kind_ == Kind::Stream) continue;
    o->Flush();
    if (o->kind_ == Kind::Direct) o->CopyToTarget();
  }
  // Contents reach the disk before any rename, so that a crash cannot leave a target's name on a
  // file whose data was never stored.
  for (OutputFile* o : outputs) {
    if (o->kind_ != Kind::Replace) continue;
    int error = o->syncBehind_->Finish();
    if (error == 0 && fsync(o->fd_) != 0) error = errno;
    if (error != 0) throw SystemError(Tr("cannot write {1}", o->path_), error);
  }
  const SignalsHeld held;
  // Every temporary is named before the first rename, so a failure to name one still leaves all
  // the targets untouched.
  for (OutputFile* o : outputs) {
    if (o->kind_ == Kind::Replace) o->Name();
  }
  for (OutputFile* o : outputs) {
    if (o->kind_ != Kind::Replace) continue;
    if (rename(o->named_.c_str(), o->target_.c_str()) != 0) {
      const int error = errno;
      throw SystemError(Tr("cannot write {1}", o->path_), error);
    }
    // The temporary's name went away with the rename; clearing it keeps Discard from unlinking it.
    o->named_.clear();
    ReleaseTemporaryName(o->nameSlot_);
    o->nameSlot_ = -1;
  }
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  OutputFile output(path);
  output.Write(content);
  CommitTogether({&output});
}

InputBytes::InputBytes(const std::string& path, std::size_t limit) : path_(path), limit_(limit) {
  const bool standardInput = path == "-";
  fd_ = standardInput ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    throw SystemError(Tr("cannot open {1}", path), error);
  }
  struct stat info {};
  const bool known = fstat(fd_, &info) == 0;
  std::string refusal;
  if (known && S_ISDIR(info.st_mode)) refusal = Tr("cannot read {1}: it is a folder", path);
  // Only a regular file has a size to judge beforehand; pipes and devices are held to the limit by
  // the count in Next.
  if (known && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > limit) {
    refusal = Tr("{1} is larger than {2} MiB, the most this tool reads", path, limit / (1024 * 1024));
  }
  if (!refusal.empty()) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here,
    // except standard input.
    if (fd_ > 0) close(fd_);
    throw std::runtime_error(refusal);
  }
  buffer_.resize(kBufferSize);
}

InputBytes::~InputBytes() {
  if (fd_ > 0) close(fd_);
}

std::string_view InputBytes::Next() {
  for (;;) {
    const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      throw SystemError(Tr("cannot read {1}", path_), error);
    }
    read_ += static_cast<std::size_t>(n);
    // Counts what was really read, which also catches a file that grew after it was opened.
    // Exactly limit_ bytes are still accepted.
    if (read_ > limit_) {
      throw std::runtime_error(Tr("{1} is larger than {2} MiB, the most this tool reads", path_, limit_ / (1024 * 1024)));
    }
    return std::string_view(buffer_.data(), static_cast<std::size_t>(n));
  }
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  InputBytes input(path, limit);
  std::string content;
  // An empty piece means the end, since Next throws on a failed read.
  for (std::string_view piece = input.Next(); !piece.empty(); piece = input.Next()) content += piece;
  return content;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (a == "-" || b == "-") return false;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool WritesOver(const std::string& output, const std::string& input) {
  if (output.empty() || output == "-" || input.empty() || input == "-") return false;
  // Equal names count even when no such file exists yet, where SameFile would say false; SameFile
  // adds links and other spellings of a path.
  return output == input || SameFile(output, input);
}

}  // namespace labkit

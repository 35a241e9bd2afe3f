/*
 * Opens a pseudo-terminal pair, plays the user on the master side and can start a program on the
 * slave side. The slave stays open here until destruction, so Modes can still query the terminal
 * after a started program has ended.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

Pty::Pty(int width, int height) {
  // O_NOCTTY keeps the test process from taking this terminal as its own controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave_ < 0) std::abort();
  Resize(width, height);
}

Pty::~Pty() {
  CloseMaster();
  close(slave_);
}

void Pty::Type(const std::string& bytes) const {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
}

std::string Pty::Output(int quietMs) const {
  std::string text;
  char buffer[4096];
  pollfd fd{master_, POLLIN, 0};
  // quietMs limits each pause, not the whole read: every chunk that arrives starts the wait anew.
  while (poll(&fd, 1, quietMs) > 0) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

void Pty::Resize(int width, int height) const {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(width);
  size.ws_row = static_cast<unsigned short>(height);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios Pty::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

void Pty::CloseMaster() {
  if (master_ >= 0) close(master_);
  // Marks the master as closed, so the destructor's call does not close it again.
  master_ = -1;
}

pid_t Pty::Start(const std::string& binary) const {
  const char* name = ptsname(master_);
  const pid_t child = fork();
  if (child != 0) return child;
  // Only a session leader without a terminal can acquire one, so setsid must precede the open.
  setsid();
  const int terminal = open(name, O_RDWR);  // the session's controlling terminal
  if (terminal < 0) _exit(127);
  for (int fd = 0; fd <= 2; ++fd) dup2(terminal, fd);
  if (terminal > 2) close(terminal);
  execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

}  // namespace testing_support

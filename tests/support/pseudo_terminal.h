// A pseudo-terminal for tests of the real-terminal backend: the test holds the master side
// (typing keys, reading what was written, setting the size) and hands the slave side to a
// backend in this process, or starts a program on it as its controlling terminal.
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <string>

namespace testing_support {

class Pty {
 public:
  explicit Pty(int width = 80, int height = 25);
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int slave() const { return slave_; }
  int master() const { return master_; }
  // Writes all the bytes to the master side (aborts when the terminal takes them not all).
  void Type(const std::string& bytes) const;
  // What the program wrote, once it has been quiet for quietMs.
  std::string Output(int quietMs = 50) const;
  void Resize(int width, int height) const;
  // The terminal's modes as they stand now.
  termios Modes() const;
  void CloseMaster();

  // Starts `binary` in a session of its own with this terminal as its controlling terminal and
  // as its standard input, output and error; the slave descriptor of this process stays open.
  pid_t Start(const std::string& binary) const;

 private:
  int master_ = -1, slave_ = -1;
};

// Whether two sets of modes agree in their flags and in the control characters raw mode sets.
bool SameModes(const termios& a, const termios& b);

}  // namespace testing_support

// The real terminal: raw key input, the screen model drawn with a few escape sequences, the
// terminal given back on every way out. The escape sequences are listed in terminal_backend.cpp.
//
// - Start: the terminal is not cleared; the model starts blank and so does the copy of what the
//   terminal shows, so the first refresh writes only non-blank cells over what was there.
// - BeforeClear: the next refresh clears the whole terminal and draws the model anew.
// - Size: the screen needs 80 x 25. While the window is smaller it shows SizeMessage instead;
//   when it is large enough again (SIGWINCH) the whole screen is drawn again.
// - Keys: raw mode (no echo, no signals from keys, no flow control): Ctrl+C, Ctrl+\ and Ctrl+Z
//   arrive as keys, and the terminal never suspends the program.
// - Finish: the screen stays as shown; the cursor goes to column 1 of the model cursor's row, or
//   of the row below when that row holds text, where the shell goes on; the modes are restored.
// - Fatal signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT, the crashes SIGSEGV, SIGBUS, SIGFPE,
//   SIGILL, SIGABRT, SIGTRAP, SIGSYS, and SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ; each
//   unless ignored at start): the modes are restored at once, then a restore text (whole-window
//   scroll region, cursor shown, cursor below row 25) is written as far as the terminal takes
//   it without waiting, then the process dies of the signal. A terminal that stopped reading
//   cannot hold the program. exit() without Finish does the same through atexit.
// - SIGTSTP: the modes and the restore text as above, then the process stops. SIGCONT (also
//   after SIGSTOP): raw mode again, and the whole screen drawn anew from the model.
// - Output: a write that fails throws OutputError (see terminal.h).
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "key_decoder.h"
#include "terminal.h"

namespace frame {

// The character a cell shows: its CP866 character; control bytes show as a blank, so no cell
// can ever send a control code to the terminal.
char32_t ShownCharacter(std::uint8_t cell);

// The bytes that bring a terminal from what it shows to a given screen model. It keeps its copy
// of the shown screen and where the terminal's cursor stands; it never touches a device, so
// tests can render models and look at the bytes.
class ScreenRenderer {
 public:
  // The copy starts blank and the cursor unknown: the first Render writes only non-blank cells.
  ScreenRenderer() = default;

  // The next Render clears the whole terminal first and redraws everything.
  void ClearFirst() { clearFirst_ = true; }
  // Appends to `out` the bytes that make the terminal show `model`: scrolls (when the model
  // scrolled since the last Render and scrolling is shorter), changed cells, then the cursor.
  void Render(const Screen& model, std::string& out);
  // What the terminal shows after the last Render.
  const Screen& shown() const { return shown_.cells; }

 private:
  struct Shown {
    Screen cells;
    int row = 0, column = 0;  // the terminal's cursor; column 81 after writing column 80
    bool known = false;       // false until the first absolute move
  };
  static void Scroll(Shown& shown, int lastRow, std::uint64_t count, std::string& out);
  static void Draw(const Screen& model, Shown& shown, std::string& out);
  static void MoveTo(Shown& shown, int row, int column, std::string& out);

  Shown shown_;
  std::uint64_t seenScrollsOfTop24_ = 0;
  std::uint64_t seenScrollsOfAll_ = 0;
  bool clearFirst_ = false;
};

// The text shown instead of the screen while the window is smaller than 80 x 25.
std::string SizeMessage(int width, int height);

// Takes over the terminal on the descriptors `in` (keys) and `out` (screen). Only one may exist
// at a time. Throws std::runtime_error when `in` is no terminal or refuses raw mode.
class TerminalBackend : public Terminal {
 public:
  explicit TerminalBackend(int in = 0, int out = 1);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Refresh() override;
  // Keys typed while the size message is shown are dropped, except Ctrl+C and Ctrl+Break; the
  // end of input is still reported. So the program can always be ended.
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Bell() override;
  void BeforeClear() override;
  void Finish() override;

 private:
  struct Size {
    int width = kColumns, height = kRows;
    bool operator==(const Size&) const = default;
  };
  bool Fits() const { return size_.width >= kColumns && size_.height >= kRows; }
  Size QuerySize() const;
  void TakeResize();
  // Waits up to timeoutMs (-1: until something happens) for keys or a change of size.
  void Wait(int timeoutMs);
  void ReadInput();
  void EndInput();
  void Decode();
  void Accept(const Key& key);
  void Send(const std::string& bytes);
  void GiveBack();

  int in_, out_;
  KeyDecoder decoder_;
  std::deque<Key> ready_;
  bool ended_ = false;
  bool finished_ = false;
  bool outputLost_ = false;
  ScreenRenderer renderer_;
  Size size_;
  bool messageShown_ = false;
  Size messageSize_;
  int resizePipe_[2] = {-1, -1};
};

}  // namespace frame

// The real terminal.
//
// Every escape sequence this file sends (nothing else is ever written but UTF-8 text):
//   ESC [ H, ESC [ r H, ESC [ r ; c H   cursor to row r, column c (CUP; omitted parts are 1)
//   ESC [ C, ESC [ n C                  cursor n columns right on its row (CUF)
//   CR, CR LF                           cursor to column 1 of its row / of the row below
//   ESC [ 2 J                           erase the whole screen (sent after ESC [ H)
//   ESC [ 1 ; 24 r, ESC [ 1 ; 25 r      scroll region rows 1-24 / 1-25, then ESC [ 24 H or
//                                       ESC [ 25 H and one LF per scrolled row
//   ESC [ r                             scroll region back to the whole window
//   ESC [ ? 25 h                        show the cursor (restore text after a signal)
//   BEL (0x07)                          the bell
// Colours and attributes are never changed. Text is always UTF-8: the locale is not consulted
// (setlocale is never called, so number formatting cannot change either).
#include "terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "cp866.h"

namespace frame {
namespace {

// A lone ESC is taken as the Esc key when nothing follows it within this time.
constexpr int kEscTimeoutMs = 100;
// Longer gaps are never rewritten: a cursor move costs at most 8 bytes.
constexpr int kMaxRewrite = 8;

std::string CursorTo(int row, int column) {
  if (column == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void AppendCell(std::string& out, std::uint8_t cell) { AppendUtf8(out, ShownCharacter(cell)); }

// What a signal handler needs, kept where it can reach it.
// Sent after the modes are back: LF, from column 1, is a line feed whatever ONLCR says.
constexpr char kRestoreText[] = "\x1b[r\x1b[?25h\x1b[25H\n";
// Signals whose default action ends the process: the terminal is given back first. The
// first four are the usual ways to end a program; the rest are crashes (a failed assertion
// and an uncaught exception raise SIGABRT) and signals someone sent.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
                                 SIGABRT, SIGTRAP, SIGSYS,  SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};
constexpr int kFatalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];
// Job control: SIGTSTP gives the terminal back and stops; SIGCONT takes it again.
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT};
constexpr int kJobCount = sizeof kJobSignals / sizeof kJobSignals[0];
termios gSavedModes;
termios gRawModes;
int gModesFd = -1;
// A descriptor of its own on the terminal, non-blocking: a handler's restore text never waits
// for a terminal that stopped reading (the shared descriptor stays blocking for the shell).
int gRestoreFd = -1;
volatile std::sig_atomic_t gTakenOver = 0;
volatile std::sig_atomic_t gResizeFd = -1;
volatile std::sig_atomic_t gRedrawAll = 0;
bool gInUse = false;
bool gAtExitRegistered = false;
struct sigaction gPreviousFatal[kFatalCount];
bool gFatalInstalled[kFatalCount] = {};
struct sigaction gPreviousJob[kJobCount];
bool gJobInstalled[kJobCount] = {};
struct sigaction gPreviousResize;
// A stack for the handlers, so that a stack overflow still gives the terminal back.
alignas(16) char gHandlerStack[64 * 1024];

// Async-signal-safe. The modes first, at once (a terminal that does not read would hold back
// a drain for ever), then as much of the restore text as the terminal takes without waiting.
void RestoreModesAndText() {
  tcsetattr(gModesFd, TCSANOW, &gSavedModes);
  if (gRestoreFd >= 0) {
    ssize_t written = write(gRestoreFd, kRestoreText, sizeof kRestoreText - 1);
    (void)written;
  }
}

void GiveBackAtOnce() {
  if (!gTakenOver) return;
  gTakenOver = 0;
  RestoreModesAndText();
}

void WakeMainLoop() {
  const int fd = gResizeFd;
  if (fd >= 0) {
    const char byte = 1;
    ssize_t written = write(fd, &byte, 1);
    (void)written;
  }
}

void OnFatalSignal(int signal) {
  const int savedErrno = errno;
  GiveBackAtOnce();
  errno = savedErrno;
  raise(signal);  // the action is the default again (SA_RESETHAND): the parent sees the signal
}

// The program's mode again, and the whole screen drawn anew by the main loop, as the terminal
// may show anything now.
void TakeOverAgain() {
  if (!gTakenOver) return;
  tcsetattr(gModesFd, TCSANOW, &gRawModes);
  gRedrawAll = 1;
  WakeMainLoop();
}

void OnStop(int) {
  const int savedErrno = errno;
  if (gTakenOver) RestoreModesAndText();
  // Stop with the default action; the handler comes back when the process goes on.
  struct sigaction stop {}, mine {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &mine);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
  // Continued, or never stopped (the system drops SIGTSTP for a process group that no shell
  // controls): either way the program goes on in its own mode.
  TakeOverAgain();
  errno = savedErrno;
}

// Also after SIGSTOP, which no handler sees.
void OnContinue(int) {
  const int savedErrno = errno;
  TakeOverAgain();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  WakeMainLoop();
  errno = savedErrno;
}

void InstallHandlers() {
  stack_t stack{};
  stack.ss_sp = gHandlerStack;
  stack.ss_size = sizeof gHandlerStack;
  sigaltstack(&stack, nullptr);
  // A signal ignored at start (e.g. under nohup) stays ignored.
  auto install = [](int signal, void (*handler)(int), int flags, struct sigaction& previous) {
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return false;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return sigaction(signal, &action, nullptr) == 0;
  };
  for (int i = 0; i < kFatalCount; ++i)
    gFatalInstalled[i] = install(kFatalSignals[i], OnFatalSignal, SA_RESETHAND | SA_ONSTACK, gPreviousFatal[i]);
  gJobInstalled[0] = install(SIGTSTP, OnStop, SA_RESTART, gPreviousJob[0]);
  gJobInstalled[1] = install(SIGCONT, OnContinue, SA_RESTART, gPreviousJob[1]);
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, &gPreviousResize);
}

void RemoveHandlers() {
  for (int i = 0; i < kFatalCount; ++i)
    if (gFatalInstalled[i]) sigaction(kFatalSignals[i], &gPreviousFatal[i], nullptr);
  for (int i = 0; i < kJobCount; ++i)
    if (gJobInstalled[i]) sigaction(kJobSignals[i], &gPreviousJob[i], nullptr);
  sigaction(SIGWINCH, &gPreviousResize, nullptr);
}

// The terminal on `fd` opened anew, write-only and non-blocking; -1 when that fails.
int OpenRestoreDescriptor(int fd) {
  const int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  char name[256];
  if (ttyname_r(fd, name, sizeof name) == 0) {
    const int restore = open(name, flags);
    if (restore >= 0) return restore;
  }
  return open(("/proc/self/fd/" + std::to_string(fd)).c_str(), flags);
}

bool IsRaw(const termios& modes) {
  return (modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 && (modes.c_iflag & (ICRNL | IXON)) == 0 &&
         (modes.c_oflag & OPOST) == 0 && modes.c_cc[VMIN] == 1 && modes.c_cc[VTIME] == 0;
}

}  // namespace

char32_t ShownCharacter(std::uint8_t cell) {
  return cell < 0x20 || cell == 0x7F ? U' ' : UnicodeOfCp866(cell);
}

// ---- Rendering ----

void ScreenRenderer::Render(const Screen& model, std::string& out) {
  if (clearFirst_) {
    out += "\x1b[H\x1b[2J";
    shown_.cells = Screen();
    shown_.row = shown_.column = 1;
    shown_.known = true;
    seenScrollsOfTop24_ = model.scrollsOfTop24;
    seenScrollsOfAll_ = model.scrollsOfAll;
    clearFirst_ = false;
  }
  const std::uint64_t top24 = model.scrollsOfTop24 - seenScrollsOfTop24_;
  const std::uint64_t all = model.scrollsOfAll - seenScrollsOfAll_;
  seenScrollsOfTop24_ = model.scrollsOfTop24;
  seenScrollsOfAll_ = model.scrollsOfAll;

  Shown plain = shown_;
  std::string plainBytes;
  Draw(model, plain, plainBytes);
  // Scrolls of both kinds since the last time leave their order unknown: draw plainly then.
  if ((top24 > 0) != (all > 0)) {
    Shown scrolled = shown_;
    std::string scrolledBytes;
    if (top24 > 0) Scroll(scrolled, 24, top24, scrolledBytes);
    else Scroll(scrolled, kRows, all, scrolledBytes);
    Draw(model, scrolled, scrolledBytes);
    if (scrolledBytes.size() < plainBytes.size()) {
      shown_ = scrolled;
      out += scrolledBytes;
      return;
    }
  }
  shown_ = plain;
  out += plainBytes;
}

void ScreenRenderer::Scroll(Shown& shown, int lastRow, std::uint64_t count, std::string& out) {
  const auto lines = static_cast<int>(std::min<std::uint64_t>(count, static_cast<std::uint64_t>(lastRow)));
  out += "\x1b[1;" + std::to_string(lastRow) + "r";  // also homes the cursor
  out += CursorTo(lastRow, 1);
  out.append(static_cast<std::size_t>(lines), '\n');
  out += "\x1b[r";
  for (int i = 0; i < lines; ++i) shown.cells.ScrollUp(1, lastRow);
  shown.known = false;
}

void ScreenRenderer::Draw(const Screen& model, Shown& shown, std::string& out) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::uint8_t cell = model.At(row, column);
      if (shown.cells.At(row, column) == cell) continue;
      MoveTo(shown, row, column, out);
      AppendCell(out, cell);
      shown.cells.At(row, column) = cell;
      ++shown.column;  // 81 after column 80: the terminal waits to wrap
    }
  }
  MoveTo(shown, std::clamp(model.cursorRow, 1, kRows), std::clamp(model.cursorColumn, 1, kColumns), out);
}

// The shortest of: an absolute move; from the cursor (or from column 1 after CR or CR LF)
// rightwards by rewriting the cells in between or by ESC [ n C.
void ScreenRenderer::MoveTo(Shown& shown, int row, int column, std::string& out) {
  if (shown.known && shown.row == row && shown.column == column) return;
  std::string best = CursorTo(row, column);
  auto rightwards = [&](int from, const std::string& prefix) {
    if (from > column) return;
    if (column == from) {
      if (prefix.size() < best.size()) best = prefix;
      return;
    }
    const std::string skip = prefix + "\x1b[" + (column - from == 1 ? "" : std::to_string(column - from)) + "C";
    if (skip.size() < best.size()) best = skip;
    if (column - from <= kMaxRewrite) {
      std::string rewrite = prefix;
      for (int c = from; c < column; ++c) AppendCell(rewrite, shown.cells.At(row, c));
      if (rewrite.size() < best.size()) best = rewrite;
    }
  };
  if (shown.known) {
    if (shown.row == row && shown.column <= kColumns) rightwards(shown.column, "");
    if (shown.row == row) rightwards(1, "\r");
    if (shown.row + 1 == row) rightwards(1, "\r\n");
  }
  out += best;
  shown.row = row;
  shown.column = column;
  shown.known = true;
}

std::string SizeMessage(int width, int height) {
  return "Нужно окно не меньше 80 x 25, сейчас " + std::to_string(width) + " x " + std::to_string(height) +
         ".\r\nУвеличьте окно, и работа продолжится.";
}

// ---- The device ----

TerminalBackend::TerminalBackend(int in, int out) : in_(in), out_(out) {
  if (gInUse) throw std::runtime_error("the terminal is taken over already");
  termios saved;
  if (tcgetattr(in, &saved) != 0) throw std::runtime_error("standard input is not a terminal");
  if (pipe2(resizePipe_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("no pipe for window changes");
  gSavedModes = saved;
  gModesFd = in;
  gRestoreFd = OpenRestoreDescriptor(out);
  gResizeFd = resizePipe_[1];
  gInUse = true;
  InstallHandlers();
  if (!gAtExitRegistered) gAtExitRegistered = std::atexit(GiveBackAtOnce) == 0;
  gTakenOver = 1;

  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  gRawModes = raw;
  termios check;
  // tcsetattr succeeds when any one change took: read the modes back.
  if (tcsetattr(in, TCSANOW, &raw) != 0 || tcgetattr(in, &check) != 0 || !IsRaw(check)) {
    GiveBack();
    throw std::runtime_error("the terminal refuses raw mode");
  }
  size_ = QuerySize();
}

TerminalBackend::~TerminalBackend() {
  if (!finished_) GiveBackAtOnce();
  GiveBack();
}

void TerminalBackend::GiveBack() {
  if (gTakenOver) {
    gTakenOver = 0;
    // What was sent goes out in the program's modes first, unless the output is lost.
    tcsetattr(in_, outputLost_ ? TCSANOW : TCSADRAIN, &gSavedModes);
  }
  if (!gInUse) return;
  RemoveHandlers();
  gResizeFd = -1;
  if (gRestoreFd >= 0) close(gRestoreFd);
  gRestoreFd = -1;
  close(resizePipe_[0]);
  close(resizePipe_[1]);
  resizePipe_[0] = resizePipe_[1] = -1;
  gInUse = false;
}

TerminalBackend::Size TerminalBackend::QuerySize() const {
  winsize window{};
  // A terminal that tells no size (0 x 0, or no answer) is taken to be large enough.
  if (ioctl(out_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return Size{};
  return Size{window.ws_col, window.ws_row};
}

void TerminalBackend::TakeResize() {
  if (resizePipe_[0] < 0) return;
  char bytes[64];
  bool signalled = false;
  while (read(resizePipe_[0], bytes, sizeof bytes) > 0) signalled = true;
  if (!signalled) return;
  if (gRedrawAll) {  // continued after a stop
    gRedrawAll = 0;
    messageShown_ = false;
    renderer_.ClearFirst();
  }
  const Size now = QuerySize();
  if (now == size_) return;
  size_ = now;
  renderer_.ClearFirst();  // after any change of size everything is drawn anew
}

void TerminalBackend::Refresh() {
  if (finished_) return;
  TakeResize();
  std::string out;
  if (!Fits()) {
    if (messageShown_ && messageSize_ == size_) return;
    out = "\x1b[H\x1b[2J" + SizeMessage(size_.width, size_.height);
    messageShown_ = true;
    messageSize_ = size_;
    renderer_.ClearFirst();
  } else {
    messageShown_ = false;
    renderer_.Render(screen(), out);
  }
  Send(out);
}

Key TerminalBackend::ReadKey() {
  Refresh();
  for (;;) {
    if (!ready_.empty()) {
      const Key key = ready_.front();
      ready_.pop_front();
      return key;
    }
    if (ended_ || finished_) return Key::Of(Key::Kind::EndOfInput);
    Wait(decoder_.HasPartial() ? kEscTimeoutMs : -1);
  }
}

bool TerminalBackend::KeyWaiting() {
  if (ready_.empty() && !ended_ && !finished_) {
    pollfd input{in_, POLLIN, 0};
    if (poll(&input, 1, 0) > 0) ReadInput();
  }
  return !ready_.empty();
}

void TerminalBackend::Wait(int timeoutMs) {
  pollfd fds[2] = {{in_, POLLIN, 0}, {resizePipe_[0], POLLIN, 0}};
  const int count = poll(fds, 2, timeoutMs);
  if (count < 0) {
    if (errno != EINTR) EndInput();
    return;
  }
  if (count == 0) {  // the quiet interval after a lone ESC or a broken sequence
    if (auto key = decoder_.Flush()) Accept(*key);
    Decode();
    return;
  }
  // Keys first: those typed while the message was shown are dropped even when the window
  // grew at the same moment.
  if (fds[0].revents != 0) ReadInput();
  if (fds[1].revents != 0) Refresh();  // takes the new size and redraws
}

void TerminalBackend::ReadInput() {
  char bytes[256];
  const ssize_t count = read(in_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    Decode();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    EndInput();  // end of file, or EIO after a hang-up
  }
}

void TerminalBackend::EndInput() {
  ended_ = true;
  while (auto key = decoder_.Flush()) Accept(*key);
}

void TerminalBackend::Decode() {
  while (auto key = decoder_.Next()) Accept(*key);
}

void TerminalBackend::Accept(const Key& key) {
  // While the size message is shown only the keys that end the program count.
  if (Fits() || key.kind == Key::Kind::CtrlC || key.kind == Key::Kind::CtrlBreak) ready_.push_back(key);
}

void TerminalBackend::Bell() {
  if (!finished_) Send("\a");
}

void TerminalBackend::BeforeClear() { renderer_.ClearFirst(); }

void TerminalBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  TakeResize();
  std::string out;
  if (Fits()) {
    renderer_.Render(screen(), out);
    // The shell goes on at the cursor's row, or below it when that row holds text.
    const int row = std::clamp(screen().cursorRow, 1, kRows);
    out += CursorTo(row, 1);
    if (!screen().RowText(row).empty()) out += "\r\n";
  } else {
    out += "\x1b[H\x1b[2J";  // the size message goes away
  }
  try {
    Send(out);
  } catch (const OutputError&) {
    GiveBack();
    throw;
  }
  GiveBack();
}

// Blocks while the terminal does not read (SIGTERM and the like still end the program). A
// failed write, or one that takes nothing, loses the output: OutputError, and nothing more is
// sent. A terminal that hung up (EIO) only loses the output: its input ends too.
void TerminalBackend::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (!outputLost_ && done < bytes.size()) {
    const ssize_t count = write(out_, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{out_, POLLOUT, 0};
      poll(&output, 1, 1000);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && errno == EIO) {
      outputLost_ = true;  // hung up: nobody is there to tell, and the input ends as well
    } else {
      outputLost_ = true;
      throw OutputError(count == 0 ? "the terminal takes no output" : std::strerror(errno));
    }
  }
}

}  // namespace frame

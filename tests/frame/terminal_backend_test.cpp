// The real-terminal backend on a pseudo-terminal: raw mode taken and given back, keys, output,
// the size message, signals and hang-up.
#include "terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "cp866.h"
#include "pseudo_terminal.h"

namespace {

using frame::Key;
using Kind = Key::Kind;
using testing_support::Pty;

// Comparing the flag words one by one lets a failure name the group that differs.
void ExpectSameModes(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
}

// The first pass ends with Finish and then the destructor, the second with the destructor alone.
// Both must leave the modes as they were, so destruction after Finish must not disturb them.
TEST(TerminalBackendTest, TakesRawModeAndGivesItBackOnFinishOrDestruction) {
  Pty pty;
  const termios before = pty.Modes();
  // If echo were off from the start, the raw mode check below would prove nothing.
  ASSERT_TRUE(before.c_lflag & ECHO);
  for (bool finish : {true, false}) {
    {
      frame::TerminalBackend terminal(pty.slave(), pty.slave());
      const termios raw = pty.Modes();
      // With ISIG off, Ctrl+C arrives as a byte to decode and not as a signal.
      EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
      EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
      if (finish) terminal.Finish();
    }
    ExpectSameModes(pty.Modes(), before);
    pty.Output();
  }
}

// All bytes are typed at once, so the decoder must split them: two UTF-8 bytes become the single
// byte 0x86, three become Left, and 0x03 and 0x1C are one key each.
TEST(TerminalBackendTest, DeliversDecodedKeysAndALoneEscAfterAPause) {
  Pty pty;
  frame::TerminalBackend terminal(pty.slave(), pty.slave());
  pty.Type("Ж\x1b[D\x03\x1c");
  EXPECT_EQ(terminal.ReadKey(), Key::Char(0x86));
  EXPECT_TRUE(terminal.KeyWaiting());
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::Left));
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::CtrlC));
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::CtrlBreak));
  EXPECT_FALSE(terminal.KeyWaiting());
  // Esc could also begin a longer sequence; only the silence after it shows that it is a key of
  // its own.
  pty.Type("\x1b");
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::Esc));
  terminal.Finish();
}

TEST(TerminalBackendTest, DrawsWithoutClearingAtStartAndClearsAfterBeforeClear) {
  Pty pty;
  frame::TerminalBackend terminal(pty.slave(), pty.slave());
  frame::Screen& screen = terminal.screen();
  screen.At(2, 1) = 'a';
  screen.cursorRow = 2, screen.cursorColumn = 2;
  terminal.Refresh();
  // Writing the a leaves the terminal's cursor in column 2, where the model wants it, so no
  // further move is sent.
  EXPECT_EQ(pty.Output(), "\x1b[2Ha");
  terminal.Bell();
  EXPECT_EQ(pty.Output(), "\a");
  terminal.BeforeClear();
  screen.Blank(1, 24);
  screen.At(25, 1) = 'z';
  terminal.Refresh();
  EXPECT_EQ(pty.Output(), "\x1b[H\x1b[2J\x1b[25Hz\x1b[2;2H");
  // At the end the cursor goes to column 1 of its row, and below it when the row holds text.
  screen.cursorRow = 25;
  // The pending cursor change goes out first, as 25;2, and the closing moves follow it.
  terminal.Finish();
  EXPECT_EQ(pty.Output(), "\x1b[25;2H\x1b[25H\r\n");
}

TEST(TerminalBackendTest, ASmallWindowShowsTheMessageDropsKeysAndRedrawsWhenLargeEnough) {
  Pty pty(80, 24);
  frame::TerminalBackend terminal(pty.slave(), pty.slave());
  terminal.screen().At(1, 1) = 'h';
  Key key;
  // ReadKey blocks until a usable key comes, so it runs in its own thread while the test plays the
  // user.
  std::thread reader([&] { key = terminal.ReadKey(); });
  const std::string message = pty.Output(200);
  EXPECT_NE(message.find(frame::SizeMessage(80, 24)), std::string::npos);
  EXPECT_EQ(message.find('h'), std::string::npos);
  pty.Type("1");  // typed while the message is shown: dropped
  // Gives the backend time to read and drop the 1 while the window is still too small.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  pty.Resize(80, 25);
  raise(SIGWINCH);
  const std::string redraw = pty.Output(200);
  pty.Type("2");
  // The key may be read only after the join, since the other thread writes it.
  reader.join();
  EXPECT_EQ(key, Key::Char('2'));
  EXPECT_EQ(redraw, "\x1b[H\x1b[2Jh\r");
  terminal.Finish();
}

// A key typed before the hang-up is still delivered, and afterwards every further read in the test
// gives the end of input instead of blocking.
TEST(TerminalBackendTest, HangUpIsTheEndOfInput) {
  Pty pty;
  frame::TerminalBackend terminal(pty.slave(), pty.slave());
  pty.Type("7");
  EXPECT_EQ(terminal.ReadKey(), Key::Char('7'));
  pty.CloseMaster();
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::EndOfInput));
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::EndOfInput));
  EXPECT_FALSE(terminal.KeyWaiting());
  terminal.Finish();
}

// Runs a backend in a child process that waits for keys; returns how the child ended.
int ChildStatusAfter(Pty& pty, int signal, bool ignoreFirst) {
  const pid_t child = fork();
  if (child == 0) {
    // Set before the backend is built, so that the backend finds the signal already ignored.
    if (ignoreFirst) std::signal(signal, SIG_IGN);
    try {
      frame::TerminalBackend terminal(pty.slave(), pty.slave());
      terminal.screen().At(1, 1) = 'r';
      terminal.Refresh();
      for (;;) terminal.ReadKey();
    } catch (...) {
    }
    // Leaves without running the test framework's exit code in the child; 99 cannot be mistaken
    // for death by a signal.
    _exit(99);
  }
  // Output shows that the backend is up, so the signal cannot arrive before it has been set up.
  pty.Output(300);  // the child's first screen
  kill(child, signal);
  if (ignoreFirst) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // SIGKILL cannot be ignored, so the wait below ends even when the first signal had no effect.
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(TerminalBackendTest, ASignalRestoresTheTerminalAndStillEndsTheProgram) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(signal);
    Pty pty;
    const termios before = pty.Modes();
    const int status = ChildStatusAfter(pty, signal, false);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    ExpectSameModes(pty.Modes(), before);
    // Resets the scroll region, shows the cursor and goes to row 25, though the child's own cursor
    // was in row 1.
    EXPECT_EQ(pty.Output(), "\x1b[r\x1b[?25h\x1b[25H\r\n");
  }
}

TEST(TerminalBackendTest, AnIgnoredSignalStaysIgnored) {
  Pty pty;
  const int status = ChildStatusAfter(pty, SIGTERM, true);
  EXPECT_TRUE(WIFSIGNALED(status));
  // Had the backend taken the signal over, the child would have died of SIGTERM before the SIGKILL
  // came.
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(TerminalBackendTest, RefusesAnythingButATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_THROW(frame::TerminalBackend(fds[0], fds[1]), std::runtime_error);
  close(fds[0]);
  close(fds[1]);
  Pty pty;
  frame::TerminalBackend first(pty.slave(), pty.slave());
  // Only one backend may be live at a time, and the refused second one must leave the first able
  // to finish.
  EXPECT_THROW(frame::TerminalBackend(pty.slave(), pty.slave()), std::runtime_error);
  first.Finish();
}

}  // namespace

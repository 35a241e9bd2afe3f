// A program running in a real terminal emulator: a private tmux server (its socket in a temporary
// directory of its own) with one 80 x 25 pane (or another size), for end-to-end tests that type
// keys and read the screen.
//
//   if (!testing_support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
//   testing_support::TmuxSession session(ODESOLVE_BINARY);
//   ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
//   session.SendText("7");
//   session.SendKeys("Enter");
//   ASSERT_TRUE(session.WaitFor([](const auto& rows) { return rows[0].starts_with("ZU-ZIRU"); }));
//   session.SendText("0");
//   session.SendKeys("Enter");
//   EXPECT_EQ(session.WaitExit(), 0);
//   EXPECT_TRUE(session.TerminalRestored());
//
// The program runs under a shell that records its exit status and `stty -a` before and after
// it; the pane stays on screen after the program ended, so its last screen can be captured.
// The locale is C.UTF-8 and TERM is tmux's own (tmux-256color or screen).
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// True when a tmux binary can be run.
bool TmuxAvailable();

class TmuxSession {
 public:
  using Rows = std::vector<std::string>;
  using Deadline = std::chrono::milliseconds;
  static constexpr Deadline kPatience{10000};

  // Starts `command` (a shell command line) in a new private tmux server, in a window of
  // width x height. Throws std::runtime_error when tmux cannot start it.
  explicit TmuxSession(const std::string& command, int width = 80, int height = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types UTF-8 text literally.
  void SendText(const std::string& utf8);
  // Presses keys by tmux's names: "Enter", "Escape", "C-c", "C-\\", "BSpace", "Left", "F1", ...
  void SendKeys(const std::string& keys);
  // Sends raw bytes to the program as if the terminal had sent them (escape sequences etc.).
  void SendBytes(const std::string& bytes);

  // The rows of the window as UTF-8 text, trailing blanks removed; exactly `height` rows.
  Rows Capture();
  struct Position {
    int row = 0, column = 0;  // 1-based
    bool operator==(const Position&) const = default;
  };
  Position Cursor();

  // Polls the screen until the predicate holds; false at the deadline.
  bool WaitFor(const std::function<bool(const Rows&)>& predicate, Deadline deadline = kPatience);
  // Waits until some row contains the text; the row's trailing blanks count (up to the width).
  bool WaitForText(const std::string& text, Deadline deadline = kPatience);
  // Waits for the program to end; its exit status (128 + n after signal n), nothing at the deadline.
  std::optional<int> WaitExit(Deadline deadline = kPatience);
  bool Exited();

  // `stty -a` in the pane before the program started and after it ended (empty until then).
  std::string SttyBefore();
  std::string SttyAfter();
  // True when, after the program ended, the terminal modes are those it started with (and so
  // echo and icanon are on again).
  bool TerminalRestored();

  // Sends a signal to the program itself (not to the shell around it).
  void Signal(int signal);
  // Changes the window size; the program gets SIGWINCH.
  void Resize(int width, int height);

  // The screen as one text for failure messages.
  static std::string Show(const Rows& rows);

 private:
  std::string Tmux(const std::vector<std::string>& arguments);
  std::string ReadFile(const std::string& name) const;

  std::string socket_;
  std::string directory_;
  std::size_t width_;
  int height_;
};

}  // namespace testing_support

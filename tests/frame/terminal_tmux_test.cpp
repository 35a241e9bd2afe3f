// The terminal layer in a real terminal emulator, through the probe program.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tmux_session.h"

namespace {

using testing_support::TmuxSession;

class TerminalInTmuxTest : public testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!testing_support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  static std::string Probe() { return TERMINAL_PROBE_PATH; }
  // Waits for the probe's first screen.
  static void WaitStarted(TmuxSession& session) {
    // A failed ASSERT returns from this helper only; the test itself goes on.
    ASSERT_TRUE(session.WaitForText("ZU-ZIRU")) << TmuxSession::Show(session.Capture());
  }
  // Row 3 is where the probe describes the last key. Waiting for it makes sure that the key has
  // been handled and drawn before the test looks at the screen.
  static void WaitKey(TmuxSession& session, const std::string& description) {
    ASSERT_TRUE(session.WaitFor([&](const auto& rows) { return rows[2] == description; }))
        << description << "\n" << TmuxSession::Show(session.Capture());
  }
};

// The screen the probe draws before any key; rows not set here are empty.
TmuxSession::Rows FirstScreen() {
  TmuxSession::Rows rows(25);
  rows[0] = "ZU-ZIRU  проба терминала";
  rows[1] = "┌──┐ Ёё № ░▒▓█ ═╬═";
  rows[24] = "строка 25";
  return rows;
}

TEST_F(TerminalInTmuxTest, ShowsTheScreenExactlyAndTypedCyrillicIsOneCell) {
  TmuxSession session(Probe());
  WaitStarted(session);
  EXPECT_EQ(TmuxSession::Show(session.Capture()), TmuxSession::Show(FirstScreen()));
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{5, 1}));
  session.SendText("Ж");
  WaitKey(session, "Char 86");
  session.SendText("я7");
  // Only the last of the two keys is waited for, since its description replaces the first one. 37
  // is the hexadecimal code of 7.
  WaitKey(session, "Char 37");
  auto rows = FirstScreen();
  rows[2] = "Char 37";
  rows[4] = "Жя7";
  EXPECT_EQ(TmuxSession::Show(session.Capture()), TmuxSession::Show(rows));
  // Three characters of one cell each move the cursor from column 1 to 4.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{5, 4}));
}

TEST_F(TerminalInTmuxTest, EditingKeysArriveAsKeys) {
  TmuxSession session(Probe());
  WaitStarted(session);
  // Neighbouring entries have different descriptions, so a wait cannot succeed on the text left by
  // the key before.
  const std::pair<const char*, const char*> keys[] = {
      {"Left", "Left"},       {"C-Left", "CtrlLeft"}, {"Home", "Home"},  {"End", "End"},
      {"C-End", "CtrlEnd"},   {"IC", "Insert"},      {"DC", "Delete"}, {"BSpace", "Backspace"},
      {"F1", "Function 1"},   {"F12", "Function 12"}, {"Escape", "Esc"}, {"M-a", "Alt 61"},
      {"C-a", "Control 01"},
  };
  for (const auto& [name, description] : keys) {
    session.SendKeys(name);
    WaitKey(session, description);
  }
}

TEST_F(TerminalInTmuxTest, ScrollingKeepsTheScreenExact) {
  TmuxSession session(Probe());
  WaitStarted(session);
  for (int i = 0; i < 30; ++i) session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("строка 30"));
  TmuxSession::Rows rows(25);
  // Of 30 lines the last 24 remain, so row 1 holds number 7 and row 24 holds number 30. Row 25
  // lies outside the scrolled rows and keeps its first text.
  for (int i = 7; i <= 30; ++i) rows[i - 7] = "строка " + std::to_string(i);
  rows[24] = "строка 25";
  EXPECT_EQ(TmuxSession::Show(session.Capture()), TmuxSession::Show(rows));
  session.SendKeys("Tab");
  session.SendKeys("Tab");
  ASSERT_TRUE(session.WaitForText("низ 2"));
  // Tab scrolls all 25 rows. Two of them drop the two top rows, lift the old row 25 to row 23 and
  // leave the two new lines below it.
  rows.erase(rows.begin(), rows.begin() + 2);
  rows[22] = "строка 25";
  rows.push_back("низ 1");
  rows.push_back("низ 2");
  EXPECT_EQ(TmuxSession::Show(session.Capture()), TmuxSession::Show(rows));
}

TEST_F(TerminalInTmuxTest, CtrlCEndsWithTheBreakStatusAndRestoresTheTerminal) {
  TmuxSession session(Probe());
  WaitStarted(session);
  session.SendKeys("C-c");
  // The same number a shell reports for SIGINT, 128 + 2, although here the program reads the key
  // and exits by itself.
  EXPECT_EQ(session.WaitExit(), 130);
  EXPECT_TRUE(session.TerminalRestored()) << session.SttyAfter();
  EXPECT_EQ(session.Capture()[0], "ZU-ZIRU  проба терминала");  // the screen stays
}

TEST_F(TerminalInTmuxTest, CtrlBackslashIsCtrlBreak) {
  TmuxSession session(Probe());
  WaitStarted(session);
  session.SendKeys("C-\\");
  EXPECT_EQ(session.WaitExit(), 130);
  // The probe writes the key's name before it throws, and the last refresh still shows it.
  EXPECT_EQ(session.Capture()[2], "CtrlBreak");
  EXPECT_TRUE(session.TerminalRestored()) << session.SttyAfter();
}

TEST_F(TerminalInTmuxTest, SigtermRestoresTheTerminalAndKillsTheProgram) {
  TmuxSession session(Probe());
  WaitStarted(session);
  session.Signal(SIGTERM);
  // A shell reports death by a signal as 128 plus its number, so the program was really killed and
  // did not exit normally.
  EXPECT_EQ(session.WaitExit(), 128 + SIGTERM);
  EXPECT_TRUE(session.TerminalRestored()) << session.SttyAfter();
}

TEST_F(TerminalInTmuxTest, NormalEndLeavesTheScreenAndTheCursorBelowTheLastText) {
  TmuxSession session(Probe());
  WaitStarted(session);
  session.SendText("5");
  WaitKey(session, "Char 35");
  session.SendText("q");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored()) << session.SttyAfter();
  EXPECT_EQ(session.Capture()[4], "5");
  // The cursor goes below its own row 5, which holds text, and not below row 25, although that row
  // is filled too.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{6, 1}));
}

TEST_F(TerminalInTmuxTest, InternalErrorRestoresTheTerminalAndSaysWhat) {
  TmuxSession session(Probe());
  WaitStarted(session);
  session.SendText("x");
  EXPECT_EQ(session.WaitExit(), 70);
  EXPECT_TRUE(session.TerminalRestored()) << session.SttyAfter();
  // The message must come after the terminal is given back, so that it stays readable on the
  // screen.
  EXPECT_TRUE(session.WaitForText("internal error: probe fault"));
}

TEST_F(TerminalInTmuxTest, ASmallWindowShowsTheMessageUntilItIsLargeEnough) {
  TmuxSession session(Probe(), 80, 24);
  ASSERT_TRUE(session.WaitForText("Нужно окно не меньше 80 x 25, сейчас 80 x 24."))
      << TmuxSession::Show(session.Capture());
  session.SendText("1");  // dropped while the message is shown
  session.Resize(80, 25);
  WaitStarted(session);
  // An empty row 3 shows that the 1 never reached the probe.
  EXPECT_EQ(TmuxSession::Show(session.Capture()), TmuxSession::Show(FirstScreen()));
  // Too few columns bring the message back just as too few rows did, this time while the program
  // is already running.
  session.Resize(70, 25);
  ASSERT_TRUE(session.WaitForText("сейчас 70 x 25."));
  session.Resize(80, 25);
  WaitStarted(session);
  session.SendText("2");
  WaitKey(session, "Char 32");
  auto rows = FirstScreen();
  rows[2] = "Char 32";
  // The 2 stands in the first column, so it is the first character the probe accepted.
  rows[4] = "2";
  EXPECT_EQ(TmuxSession::Show(session.Capture()), TmuxSession::Show(rows));
}

}  // namespace

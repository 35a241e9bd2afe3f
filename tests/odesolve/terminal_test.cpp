// odesolve in a real terminal emulator: typed as a user types, read back from the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "check_code.h"
#include "tmux_fixture.h"
#include "tmux_session.h"
#include "variant2_screen.h"

namespace {

using testing_support::TmuxSession;

using OdesolveTmuxTest = testing_support::TmuxTest;

TEST_F(OdesolveTmuxTest, AssignmentScreenThenZeroEnds) {
  TmuxSession session(ODESOLVE_BINARY);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  // Positions are row and column counted from 1: 29 blanks and the 17 characters of the prompt
  // leave the cursor in column 47.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{2, 47}));
  Type(session, "2");
  // The screen is drawn while the test runs, so it waits for the end of row 23 before capturing; a
  // capture right after the key press could catch a half-drawn screen.
  ASSERT_TRUE(session.WaitFor([](const auto& rows) { return rows[22].ends_with("ZU-ZIRU"); }));
  EXPECT_EQ(session.Capture(), Variant2Screen()) << TmuxSession::Show(session.Capture());
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{24, 18}));
  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

TEST_F(OdesolveTmuxTest, RefusedEntryThenCheckMode) {
  TmuxSession session(ODESOLVE_BINARY);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  Type(session, "7x");
  ASSERT_TRUE(session.WaitForText("Redo from start"));
  auto rows = session.Capture();
  EXPECT_EQ(rows[1], std::string(29, ' ') + "Номеp ваpианта = 7x");
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[3], "Redo from start");
  EXPECT_EQ(rows[4], "Номеp ваpианта =");

  // Only the first five characters of the line are sent as text, and Enter follows as a key of its
  // own.
  session.SendText(testing_support::CheckCodeLine().substr(0, 5));
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта для пpовеpки ответов = "));
  Type(session, "2");
  // These are the reference values rounded to four decimals, so the residuals need not be zero.
  // For the simple method the rounding can add up to 5e-5 * 10 + 5e-5 * 50 = 0.003, which is why
  // only the beginnings of the residual rows are compared below.
  for (const char* answer : {"2.3008", "1.635", "1.5535", "1.4609"}) {
    ASSERT_TRUE(session.WaitFor([](const auto& r) { return !r.empty(); }));
    Type(session, answer);
  }
  // This is the last residual printed, so the rows above it are already there when the screen is
  // captured.
  ASSERT_TRUE(session.WaitForText("Модифицированный Эйлер: невязка = "));
  rows = session.Capture();
  EXPECT_EQ(rows[3], "Введите последнее значение Y, полученное при 4 разбиениях: 2.3008");
  EXPECT_TRUE(rows[10].starts_with("Простой Эйлер: невязка =    ")) << rows[10];
  EXPECT_TRUE(rows[12].starts_with("Модифицированный Эйлер: невязка =")) << rows[12];
  EXPECT_EQ(rows[13], "Номеp ваpианта =");
  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
}

TEST_F(OdesolveTmuxTest, FirstPromptIsWrittenOverTheTextAlreadyOnScreen) {
  // With exec the program replaces the shell, so the exit status read below is the program's own.
  TmuxSession session(std::string("sh -c 'printf \"line one\\nline two is longer than thirty columns\\n\"; exec ") +
                      ODESOLVE_BINARY + "'");
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  const auto rows = session.Capture();
  EXPECT_EQ(rows[0], "line one");
  // The first 29 characters of the old line survive. Its remaining 9 are covered by the longer
  // prompt.
  EXPECT_EQ(rows[1], "line two is longer than thirtНомеp ваpианта =");  // the prompt starts at column 30
  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_EQ(session.Capture()[0], "");  // the first entry cleared the screen
}

// The entry is still unfinished when the key arrives; the break mark is written right behind it
// and the screen is not cleared. Status 130 is 128 + 2, the number of SIGINT.
TEST_F(OdesolveTmuxTest, CtrlCAtAPromptEndsAndRestoresTheTerminal) {
  TmuxSession session(ODESOLVE_BINARY);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  session.SendText("12");
  session.SendKeys("C-c");
  EXPECT_EQ(session.WaitExit(), 130);
  EXPECT_TRUE(session.Capture()[1].ends_with("Номеp ваpианта = 12*Break*"));
  EXPECT_TRUE(session.TerminalRestored());
}

// The signal comes from outside while the program waits for input, so restoring the terminal
// cannot depend on a key being read. The expected status is 128 + 15 = 143.
TEST_F(OdesolveTmuxTest, SigtermAtAPromptRestoresTheTerminal) {
  TmuxSession session(ODESOLVE_BINARY);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  session.Signal(SIGTERM);
  EXPECT_EQ(session.WaitExit(), 128 + SIGTERM);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace

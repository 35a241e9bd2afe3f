// expdata in a real terminal emulator at 80 x 25: both assignments with the Enter between
// them, a check of both tasks, and the end.
#include <gtest/gtest.h>

#include <string>

#include "check_code.h"
#include "tmux_fixture.h"
#include "tmux_session.h"

namespace {

using testing_support::TmuxSession;
using Rows = TmuxSession::Rows;
using ExpdataTerminal = testing_support::TmuxTest;

// The steps share one session, and each screen exists only after the input before it. The waits
// are therefore ASSERTs that stop the test, while wrong contents are only recorded.
TEST_F(ExpdataTerminal, BothAssignmentsThenCheckThenEnd) {
  TmuxSession session(EXPDATA_BINARY);
  // The expected texts mix Latin p into Cyrillic words, so retyping them in pure Cyrillic breaks
  // the comparison.
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{2, 47}));

  Type(session, "1");
  // This line stands near the bottom of the screen; waiting for it keeps the capture below from
  // taking a half-drawn assignment.
  ASSERT_TRUE(session.WaitFor([](const Rows& rows) { return rows[22].ends_with("клавишу 'Enter'"); }))
      << TmuxSession::Show(session.Capture());
  const Rows task1 = session.Capture();
  EXPECT_EQ(task1[0], "ZU-ZIRU");
  EXPECT_EQ(task1[2], "Задание на лабоpатоpную pаботу по теме: Обpаботка экспеpиментальных данных");
  EXPECT_EQ(task1[6], "Пpоведите статистический анализ pезультатов наблюдений пpи p = 0.10");
  EXPECT_EQ(task1[8], "    7.80    7.25    7.80    7.71    7.05    7.56    7.94");
  EXPECT_EQ(task1[22], std::string(14, ' ') + "Для получения второго задания нажмите клавишу 'Enter'");
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{24, 1}));

  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitFor([](const Rows& rows) { return rows[23] == "Номеp ваpианта ="; }))
      << TmuxSession::Show(session.Capture());
  const Rows task2 = session.Capture();
  EXPECT_EQ(task2[0], "ZU-ZIRU");
  EXPECT_EQ(task2[2], "Задание на лабоpатоpную pаботу по теме: Постpоение математической модели");
  EXPECT_EQ(task2[3], std::string(28, ' ') + "Ваpиант N  1");
  EXPECT_EQ(task2[6], "┌────┬───────┬───────────┐");
  EXPECT_EQ(task2[9], "│  1 │  0.32 │      2.75 │     пpиведенные данные.");
  EXPECT_EQ(task2[20], "│ 12 │  8.03 │     -7.83 │");
  EXPECT_EQ(task2[21], "└────┴───────┴───────────┘" + std::string(43, ' ') + "ZU-ZIRU");
  // Cursor counts from 1 but Rows from 0: row 24 is rows[23], and column 18 follows the 16
  // characters of the prompt and one space.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{24, 18}));

  std::string code = testing_support::CheckCodeLine();
  code.pop_back();
  Type(session, code);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта для пpовеpки ответов = "));
  Type(session, "1");
  // Each answer is typed once its prompt stands on its row.
  struct Answer {
    int row;
    std::string prompt, typed;
  };
  // These are variant 1's results, rounded, so the residuals stay small but not zero. Degree 1
  // asks for two coefficients, hence the two bare colon rows.
  const Answer answers[] = {
      {4, "     xcp =", "7.5871"},
      {6, "     disp =", "0.1055"},
      {8, "     Левая гpаница =", "7.35"},
      {9, "     Пpавая гpаница =", "7.83"},
      {11, "Степень полинома:", "1"},
      {13, "         :", "2.99"},
      {14, "         :", "-1.3"},
      {15, "Остаточная диспеpсия =", ".058"},
      {16, "Число обусловленности =", "74.7"},
  };
  for (const Answer& answer : answers) {
    // The whole row is compared because both coefficient prompts have the same text: a search for
    // it would already match row 13, answered with 2.99.
    ASSERT_TRUE(session.WaitFor([&](const Rows& rows) { return rows[answer.row] == answer.prompt; }))
        << answer.prompt << "\n" << TmuxSession::Show(session.Capture());
    Type(session, answer.typed);
  }
  ASSERT_TRUE(session.WaitFor([](const Rows& rows) { return rows[21] == "Номеp ваpианта ="; }))
      << TmuxSession::Show(session.Capture());
  const Rows check = session.Capture();
  EXPECT_EQ(check[13], "         :2.99");
  EXPECT_EQ(check[14], "         :-1.3");
  // Nearly all of this comes from the right limit: 7.83 against about 7.8253 gives a square near
  // 2.2E-05.
  EXPECT_EQ(check[18], "Невязка по заданию N 1 =     2.286484E-05");
  EXPECT_EQ(check[20], "Невязка по заданию N 2 =     1.917911E-04");

  // Zero in place of a variant number ends the program.
  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace

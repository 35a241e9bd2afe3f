// extremum in a real terminal emulator at 80 x 25: an assignment, a check and the end.
#include <string>

#include <gtest/gtest.h>

#include "check_code.h"
#include "tmux_fixture.h"
#include "tmux_session.h"

namespace {

using testing_support::TmuxSession;
using ExtremumTerminal = testing_support::TmuxTest;

TEST_F(ExtremumTerminal, AssignmentThenCheckThenEnd) {
  TmuxSession session(EXTREMUM_BINARY);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта = "));
  // The first prompt stands in row 2; after an assignment it moves to row 22.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{2, 47}));

  Type(session, "1");
  // Waits for the prompt in its new row. Its text alone is already on the start screen, so waiting
  // for that would return before the assignment is drawn.
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) { return rows[21] == "Номеp ваpианта ="; }))
      << TmuxSession::Show(session.Capture());
  const TmuxSession::Rows assignment = session.Capture();
  EXPECT_EQ(assignment[0], "ZU-ZIRU");
  EXPECT_EQ(assignment[3], std::string(28, ' ') + "Ваpиант N  1");
  EXPECT_EQ(assignment[5], "   Используя метод наискоpейшего спуска уточните положение минимума функции:");
  EXPECT_EQ(assignment[7], "f(X) =  1.701*X1*X1 + 0.756*X2*X2 + 1.134*X1*X2 + 2.851*X1 - 1.900*X2 + 7.204");
  EXPECT_EQ(assignment[20], std::string(69, ' ') + "ZU-ZIRU");
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{22, 18}));

  std::string code = testing_support::CheckCodeLine();
  // Answers are handed to Type without a line end, so the one that closes the code line is taken
  // off.
  code.pop_back();
  Type(session, code);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта для пpовеpки ответов = "));
  Type(session, "1");
  const char* answers[] = {"-1.57576385", "2.51422572", "2.42565203"};
  for (int i = 0; i < 3; ++i) {
    // A row still ending in "min =" has its prompt but no answer yet, so each answer is typed only
    // once the program is asking for it.
    ASSERT_TRUE(session.WaitFor([i](const TmuxSession::Rows& rows) { return rows[6 + i].ends_with("min ="); }))
        << TmuxSession::Show(session.Capture());
    Type(session, answers[i]);
  }
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) { return rows[10] == "Номеp ваpианта ="; }))
      << TmuxSession::Show(session.Capture());
  const TmuxSession::Rows check = session.Capture();
  EXPECT_EQ(check[6], std::string(10, ' ') + "x1 min = -1.57576385");
  EXPECT_EQ(check[8], std::string(10, ' ') + "f min = 2.42565203");
  // Seven blanks follow the equals sign: one of the label, five of spacing and the sign position
  // of the number.
  EXPECT_EQ(check[9], "Невязка по многомерной оптимизации =       2.500001");

  Type(session, "0");
  // The exit has to be awaited first, because the terminal's state is judged after the program has
  // let go of it.
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace

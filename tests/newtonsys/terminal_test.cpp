// newtonsys in a real terminal emulator (tmux, 80 x 25): typed keys, the captured screen, the exit.
#include <gtest/gtest.h>

#include <string>

#include "assignment_screen.h"
#include "tmux_session.h"

namespace {

using newtonsys_test::Sp;
using testing_support::TmuxSession;

const auto kFirstAssignment =
    newtonsys_test::AssignmentScreen("1.1000* x1 ^3 + 0.8167 * x2 = 3.6407", "0.8983* x1  + 1.1633 *  x2 ^3 = 2.7941");

// Holds no session itself: each test starts its own program, and the helpers take that session by
// reference.
class NewtonsysTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so no session is started without
    // tmux.
    if (!testing_support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  static void Type(TmuxSession& session, const std::string& line) {
    session.SendText(line);
    session.SendKeys("Enter");
  }

  // Types the three numbers at their prompts and waits for the assignment.
  static void Assignment(TmuxSession& session, const std::string& kod, const std::string& gp,
                         const std::string& nst) {
    // Typing must wait for the empty first prompt: in a later cycle, keys sent too early would be
    // dropped with the key that ended the assignment. ASSERT macros need a function returning
    // void, and a failure here leaves only this helper.
    ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) { return rows == newtonsys_test::FirstPromptScreen(); }))
        << TmuxSession::Show(session.Capture());
    Type(session, kod);
    ASSERT_TRUE(session.WaitForText("Номер группы   (xx):")) << TmuxSession::Show(session.Capture());
    Type(session, gp);
    ASSERT_TRUE(session.WaitForText("Номер варианта :")) << TmuxSession::Show(session.Capture());
    Type(session, nst);
    // The heading alone is awaited, so callers wait again for the complete screen before comparing
    // it.
    ASSERT_TRUE(session.WaitForText("Решение систем")) << TmuxSession::Show(session.Capture());
  }
};

TEST_F(NewtonsysTerminalTest, AssignmentThenEsc) {
  TmuxSession session(NEWTONSYS_BINARY);
  ASSERT_TRUE(session.WaitForText("Код факультета (X) :")) << TmuxSession::Show(session.Capture());
  // The prompt starts at column 25 and takes 21 cells with its final blank, so typing begins at 25
  // + 21 = 46.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{5, 46}));
  Assignment(session, "5", "12", "7");
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) { return rows == kFirstAssignment; }))
      << TmuxSession::Show(session.Capture());
  session.SendKeys("Escape");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_EQ(session.Capture(), kFirstAssignment);  // the assignment stays on the screen
  EXPECT_TRUE(session.TerminalRestored());
}

TEST_F(NewtonsysTerminalTest, RefusedLineThenTwoAssignmentsThenCtrlBreak) {
  TmuxSession session(NEWTONSYS_BINARY);
  ASSERT_TRUE(session.WaitForText("Код факультета (X) :")) << TmuxSession::Show(session.Capture());
  Type(session, "7x");
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) {
    // Row indexes start at 0, so index 24 is screen row 25 and index 4 is row 5. Both are tested
    // in one wait, since the screen may be captured halfway through an update.
    return rows[24] == Sp(9) + "Введен неверный символ x" && rows[4] == Sp(24) + "Код факультета (X) : 7x";
  })) << TmuxSession::Show(session.Capture());
  // The message starts at column 10: 23 cells of text and the refused x end at column 33, leaving
  // the cursor at 34.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{25, 34}));

  session.SendKeys("Left");  // any key dismisses the message; the field is erased
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) { return rows == newtonsys_test::FirstPromptScreen(); }))
      << TmuxSession::Show(session.Capture());
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{5, 46}));

  Assignment(session, "5", "12", "7");
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) { return rows == kFirstAssignment; }))
      << TmuxSession::Show(session.Capture());

  session.SendKeys("Space");  // not Esc: a new cycle on an empty screen
  Assignment(session, "1", "45", "12");
  const auto second = newtonsys_test::AssignmentScreen("-0.4000* x1 ^3 + 1.4000 * x2 = 2.7427",
                                                       "-0.5600* x1  + 1.2800 *  x2 ^3 = 2.5529");
  ASSERT_TRUE(session.WaitFor([&](const TmuxSession::Rows& rows) { return rows == second; }))
      << TmuxSession::Show(session.Capture());

  session.SendKeys("C-\\");  // Ctrl+Break
  // 130 follows the shell convention for a program ended by an interrupt, 128 + 2, while Esc above
  // gives 0.
  EXPECT_EQ(session.WaitExit(), 130);
  // The mark goes where the cursor stood, right after the second equation on row 14.
  EXPECT_EQ(session.Capture()[13], Sp(14) + "-0.5600* x1  + 1.2800 *  x2 ^3 = 2.5529^C");
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace

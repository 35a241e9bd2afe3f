// linsys in a real terminal emulator (tmux, 80 x 25): typed keys, the captured screen, the exit.
#include <gtest/gtest.h>

#include <string>

#include "tmux_fixture.h"
#include "tmux_session.h"
#include "variant1_screen.h"

namespace {

using testing_support::TmuxSession;

using LinsysTerminalTest = testing_support::TmuxTest;

// Starts the built program in a terminal session, types variant numbers and compares the captured
// screen, the cursor and the exit. The program runs beside the test, so each answer is awaited on
// the screen before the next key is typed or the cursor is read. Both tests end with 0, which must
// give exit status 0 and a restored terminal.
TEST_F(LinsysTerminalTest, Variant1ThenZero) {
  TmuxSession session(LINSYS_BINARY);
  ASSERT_TRUE(session.WaitFor([](const TmuxSession::Rows& rows) {
    return rows[1] == linsys_test::Sp(29) + "Номеp ваpианта =";
  })) << TmuxSession::Show(session.Capture());
  // Positions count from 1, so rows[1] is row 2. The visible prompt ends in column 45 (29 spaces
  // and 16 characters), which leaves column 46 blank before the cursor.
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{2, 47}));

  Type(session, "1");
  const auto expected = linsys_test::Variant1Screen();
  ASSERT_TRUE(session.WaitFor([&](const TmuxSession::Rows& rows) { return rows == expected; }))
      << TmuxSession::Show(session.Capture());
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{23, 47}));

  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

TEST_F(LinsysTerminalTest, NegativeVariantIsRefusedThenTheProgramGoesOn) {
  TmuxSession session(LINSYS_BINARY);
  ASSERT_TRUE(session.WaitForText("Номеp ваpианта =")) << TmuxSession::Show(session.Capture());
  Type(session, "-5");
  // Waiting for the refusal proves that -5 was read before 9 is typed.
  ASSERT_TRUE(session.WaitForText("Redo from start")) << TmuxSession::Show(session.Capture());
  Type(session, "9");
  ASSERT_TRUE(session.WaitForText("Ваpиант N  9")) << TmuxSession::Show(session.Capture());
  EXPECT_EQ(session.Capture()[19], linsys_test::Sp(65) + "ZU-ZIRU");
  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace

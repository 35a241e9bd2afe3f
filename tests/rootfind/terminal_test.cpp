// rootfind in a real terminal emulator (tmux, 80 x 25): the assignment of variant 2, then the
// instructor's check with the secant points first typed equal, then the end on 0.
#include <gtest/gtest.h>

#include <string>

#include "check_code.h"
#include "rootfind_golden.h"
#include "tmux_fixture.h"
#include "tmux_session.h"

namespace {

using testing_support::TmuxSession;

class RootfindTerminalTest : public testing_support::TmuxTest {
 protected:
  // Waits until the last non-empty row is the given prompt, so that each answer goes to its own.
  static bool WaitForPrompt(TmuxSession& session, const std::string& prompt) {
    return session.WaitFor([&](const TmuxSession::Rows& rows) {
      for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!row->empty()) return row->ends_with(prompt);
      }
      return false;
    });
  }
};

TEST_F(RootfindTerminalTest, AssignmentThenCheckWithReaskThenZero) {
  TmuxSession session(ROOTFIND_BINARY);
  ASSERT_TRUE(WaitForPrompt(session, "Номеp ваpианта =")) << TmuxSession::Show(session.Capture());
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{2, 47}));

  Type(session, "2");
  const auto assignment = rootfind_test::Variant2Assignment();
  ASSERT_TRUE(session.WaitFor([&](const TmuxSession::Rows& rows) { return rows == assignment; }))
      << TmuxSession::Show(session.Capture());
  EXPECT_EQ(session.Cursor(), (TmuxSession::Position{24, 18}));

  Type(session, testing_support::CheckCodeLine().substr(0, 5));
  const auto dialogue = rootfind_test::Variant2Check();
  // The answers one by one, each after its prompt; the secant points are typed equal first.
  for (std::size_t i = 0; i < dialogue.lines.size(); ++i) {
    ASSERT_TRUE(WaitForPrompt(session, i == 0 ? "ответов =" : "=")) << TmuxSession::Show(session.Capture());
    if (i == 15) {
      ASSERT_TRUE(session.WaitForText("Н Е    Ш А Л И !!!")) << TmuxSession::Show(session.Capture());
      EXPECT_TRUE(WaitForPrompt(session, "Пеpвая начальная точка ="));
    }
    Type(session, dialogue.lines[i]);
  }
  ASSERT_TRUE(session.WaitFor([&](const TmuxSession::Rows& rows) { return rows == dialogue.tail; }))
      << TmuxSession::Show(session.Capture());

  Type(session, "0");
  EXPECT_EQ(session.WaitExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace

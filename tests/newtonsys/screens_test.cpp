// The screens of newtonsys, driven through the headless backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "assignment_screen.h"
#include "newtonsys_program.h"
#include "program.h"
#include "screen_text.h"

namespace {

using newtonsys_test::AssignmentScreen;
using newtonsys_test::Sp;
using testing_support::RunHeadless;

// The page written before the assignment replaced the prompts, then the final page.
std::string Page(const std::vector<std::string>& rows) {
  std::string page;
  for (const auto& row : rows) page += row + "\n";
  return page + "\f\n";
}

TEST(NewtonsysScreensTest, AssignmentThenEsc) {
  const auto run = RunHeadless(newtonsys::Run, "5\n12\n7\n\x1b");
  const auto assignment =
      AssignmentScreen("1.1000* x1 ^3 + 0.8167 * x2 = 3.6407", "0.8983* x1  + 1.1633 *  x2 ^3 = 2.7941");
  EXPECT_EQ(run.rows, assignment);
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(run.cursorRow, 14);
  EXPECT_EQ(run.cursorColumn, 15 + 38);

  std::vector<std::string> prompts(25);
  prompts[4] = Sp(24) + "Код факультета (X) : 5";
  prompts[6] = Sp(24) + "Номер группы   (xx): 12";
  prompts[8] = Sp(24) + "Номер варианта :7";
  EXPECT_EQ(run.output, Page(prompts) + Page(assignment));
}

struct Assignment {
  const char* name;
  const char* input;
  const char* first;
  const char* second;
};

void PrintTo(const Assignment& a, std::ostream* out) { *out << a.name; }

class NewtonsysAssignmentTest : public ::testing::TestWithParam<Assignment> {};

TEST_P(NewtonsysAssignmentTest, EquationLines) {
  const auto run = RunHeadless(newtonsys::Run, GetParam().input);
  EXPECT_EQ(run.rows, AssignmentScreen(GetParam().first, GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    HandedOut, NewtonsysAssignmentTest,
    ::testing::Values(
        Assignment{"1, 45, 12", "1\n45\n12\n\x1b", "-0.4000* x1 ^3 + 1.4000 * x2 = 2.7427", "-0.5600* x1  + 1.2800 *  x2 ^3 = 2.5529"},
        Assignment{"3, 21, 1", "3\n21\n1\n\x1b", "0.6000* x1 ^3 + 1.1167 * x2 = 3.1626", "0.6700* x1  + 1.2233 *  x2 ^3 = 2.5706"},
        // A refused line and its dismissing key (the blank) change nothing; "$9" is nine.
        Assignment{"9, 99, 30 after a refused line", "$9\n9 9\n 99\n+30\n\x1b", "-1.4000* x1 ^3 + 0.5000 * x2 = 3.3991",
                   "-0.7000* x1  + 1.1000 *  x2 ^3 = 4.6824"}));

TEST(NewtonsysScreensTest, AnyOtherKeyStartsANewCycle) {
  // Up arrow, Ctrl+C, a letter: a new cycle each time. A script types nothing ahead, so the rest
  // of the input ("1\n2\n3\n") is the next cycle's entries.
  const auto alone = RunHeadless(newtonsys::Run, "1\n2\n3\n");
  ASSERT_NE(alone.rows, newtonsys_test::FirstPromptScreen());
  for (const std::string key : {"\x1b[A", "\x03", "x"}) {
    const auto run = RunHeadless(newtonsys::Run, "5\n12\n7\n" + key + "1\n2\n3\n");
    EXPECT_EQ(run.rows, alone.rows);
    EXPECT_EQ(run.status, frame::kExitEndOfInput);
  }
}

// A keyboard that types in bursts: the keys of one burst are waiting together, the next burst
// comes only when the program waits for a key with none waiting.
class BurstKeyboard : public frame::Terminal {
 public:
  explicit BurstKeyboard(const std::vector<std::vector<frame::Key>>& bursts) : bursts_(bursts.begin(), bursts.end()) {}
  void Refresh() override {}
  frame::Key ReadKey() override {
    while (!bursts_.empty() && bursts_.front().empty()) bursts_.pop_front();
    if (bursts_.empty()) return frame::Key::Of(frame::Key::Kind::EndOfInput);
    const frame::Key key = bursts_.front().front();
    bursts_.front().erase(bursts_.front().begin());
    return key;
  }
  bool KeyWaiting() override { return !bursts_.empty() && !bursts_.front().empty(); }
  void Bell() override {}
  void Finish() override {}

 private:
  std::deque<std::vector<frame::Key>> bursts_;
};

std::vector<frame::Key> Typed(const std::string& text) {
  std::vector<frame::Key> keys;
  for (char c : text) {
    keys.push_back(c == '\n' ? frame::Key::Of(frame::Key::Kind::Enter) : frame::Key::Char(static_cast<std::uint8_t>(c)));
  }
  return keys;
}

TEST(NewtonsysScreensTest, KeysTypedAheadOfTheNextCycleAreDropped) {
  // The key after the assignment comes with an arrow and "99" behind it: those are dropped, and
  // the next cycle reads 1, 45, 12 typed later.
  std::vector<frame::Key> ahead = Typed("5\n12\n7\nx");
  ahead.push_back(frame::Key::Of(frame::Key::Kind::Up));
  for (const frame::Key& key : Typed("99")) ahead.push_back(key);
  std::vector<frame::Key> later = Typed("1\n45\n12\n");
  later.push_back(frame::Key::Of(frame::Key::Kind::Esc));
  BurstKeyboard keyboard({ahead, later});
  EXPECT_EQ(frame::RunOn(keyboard, newtonsys::Run), frame::kExitNormal);
  EXPECT_EQ(testing_support::ScreenRows(keyboard.screen()),
            AssignmentScreen("-0.4000* x1 ^3 + 1.4000 * x2 = 2.7427", "-0.5600* x1  + 1.2800 *  x2 ^3 = 2.5529"));
}

TEST(NewtonsysScreensTest, CtrlBreakAtTheAssignmentEndsAfterCaretC) {
  const auto run = RunHeadless(newtonsys::Run, "5\n12\n7\n\x1c");
  EXPECT_EQ(run.status, frame::kExitBreak);
  EXPECT_EQ(run.rows[13], Sp(14) + "0.8983* x1  + 1.1633 *  x2 ^3 = 2.7941^C");
  EXPECT_EQ(run.cursorRow, 15);
  EXPECT_EQ(run.cursorColumn, 1);
}

TEST(NewtonsysScreensTest, CtrlBreakAtAPromptEnds) {
  const auto run = RunHeadless(newtonsys::Run, "5\n1\x1c");
  EXPECT_EQ(run.status, frame::kExitBreak);
  EXPECT_EQ(run.rows[6], Sp(24) + "Номер группы   (xx): 1^C");
}

}  // namespace

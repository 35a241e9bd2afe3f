/*
 * Runs frame::ReadNumber and frame::ReadInteger on scripted keys and checks the returned value
 * together with the screen rows, the cursor, the bell count and the way the program ends. A test
 * queues its keys before the call, because the call reads them in turn and gets end of input once
 * the list is used up. The scripted terminal copies the screen each time a key is asked for, so
 * `waits[n]` holds the state after n keys, while Row and RowsFrom look at the screen left at the
 * end. The last tests send bytes through the headless backend instead.
 */
#include "number_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.h"
#include "program.h"
#include "screen_text.h"

namespace {

using frame::Console;
using frame::Key;
using Kind = Key::Kind;

// Delivers a fixed list of keys, then end of input; remembers what was shown at each wait.
struct ScriptedTerminal : frame::Terminal {
  struct Shown {
    int cursorRow, cursorColumn;
    // Screen rows count from 1 and the vector from 0, hence the shift; `row(1)` is `rows[0]`.
    std::string row(int r) const { return rows[r - 1]; }
    std::vector<std::string> rows;
  };

  void Refresh() override {}
  // The copy is taken before the key is handed over, so it shows the effect of the keys before it:
  // `waits[0]` has just the prompt. Once the list is used up, each further call records a wait and
  // returns EndOfInput again.
  Key ReadKey() override {
    Shown shown{screen().cursorRow, screen().cursorColumn, {}};
    for (int r = 1; r <= frame::kRows; ++r) shown.rows.push_back(screen().RowText(r));
    waits.push_back(shown);
    if (next == keys.size()) return Key::Of(Kind::EndOfInput);
    return keys[next++];
  }
  bool KeyWaiting() override { return next < keys.size(); }
  void Bell() override { ++bells; }
  void Finish() override {}

  void Type(const std::string& text) {
    // The cast keeps bytes above 127 from turning negative where char is signed.
    for (char c : text) keys.push_back(c == '\n' ? Key::Of(Kind::Enter) : Key::Char(static_cast<std::uint8_t>(c)));
  }
  void Press(Kind kind) { keys.push_back(Key::Of(kind)); }

  std::vector<Key> keys;
  std::size_t next = 0;
  std::vector<Shown> waits;
  int bells = 0;
};

class NumberInput : public ::testing::Test {
 protected:
  std::string Row(int row) const { return terminal.screen().RowText(row); }
  void ExpectConsoleAt(int row, int column) const {
    EXPECT_EQ(console.Row(), row);
    EXPECT_EQ(console.Column(), column);
  }
  // The screen rows from `first` on, up to the last row with text.
  std::vector<std::string> RowsFrom(int first) const {
    // Empty rows between texts stay in the list and those after the last text go, so comparing the
    // whole list also proves that nothing stands further down.
    std::vector<std::string> rows;
    for (int r = first; r <= frame::kRows; ++r) rows.push_back(Row(r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  // ReadNumber reports a break or the end of input by throwing ProgramEnd. A normal return is a
  // test failure here, and -1 just gives the function a value to return.
  int EndStatus() {
    try {
      frame::ReadNumber(console, "N = ");
    } catch (const frame::ProgramEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "ReadNumber returned";
    return -1;
  }

  // Must be declared before `console`, which is built from a reference to it; members are
  // constructed in the order of declaration.
  ScriptedTerminal terminal;
  Console console{terminal};
};

using Rows = std::vector<std::string>;

TEST_F(NumberInput, AcceptedNumberLeavesTheCursorBelowTheTypedLine) {
  terminal.Type("  -12.5  \n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), -12.5f);
  EXPECT_EQ(RowsFrom(1), Rows{"N =   -12.5"});
  ExpectConsoleAt(2, 1);
  EXPECT_EQ(terminal.waits.front().cursorColumn, 5);  // typing starts right after the prompt
}

TEST_F(NumberInput, EnterAloneIsZero) {
  terminal.Type("\n");
  EXPECT_EQ(frame::ReadNumber(console, ""), 0.0f);
  ExpectConsoleAt(2, 1);
}

// Enter ends row 1, row 2 stays blank, the message takes row 3 and the prompt returns on row 4, so
// the accepting Enter leaves the cursor on row 5.
TEST_F(NumberInput, NotANumberIsRefusedAndAskedAgain) {
  terminal.Type("abc\n5\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 5.0f);
  EXPECT_EQ(RowsFrom(1), (Rows{"N = abc", "", "Redo from start", "N = 5"}));
  ExpectConsoleAt(5, 1);
}

// The largest single is about 3.4E38, so 1E39 is refused and 1E38 fits. The reason gets a row of
// its own ahead of "Redo from start".
TEST_F(NumberInput, TooLargeForASingleIsOverflow) {
  terminal.Type("1E39\n1E38\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 1E38f);
  EXPECT_EQ(RowsFrom(1), (Rows{"N = 1E39", "", "Overflow", "Redo from start", "N = 1E38"}));
}

TEST_F(NumberInput, FractionWithWholeNumberMarkIsTypeMismatch) {
  terminal.Type("1.5%\n2%\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 2.0f);
  EXPECT_EQ(RowsFrom(1), (Rows{"N = 1.5%", "", "Type mismatch", "Redo from start", "N = 2%"}));
}

// 40000 is above 32767, the top of the 16-bit range. 2.5 is accepted and goes to the even
// neighbour 2, while the screen keeps the text as typed.
TEST_F(NumberInput, IntegerTargetRoundsAndRefusesOutOfRange) {
  terminal.Type("40000\n2.5\n");
  EXPECT_EQ(frame::ReadInteger(console, "K = "), 2);
  EXPECT_EQ(RowsFrom(1), (Rows{"K = 40000", "", "Overflow", "Redo from start", "K = 2.5"}));
}

// -3 parses as a number but fails the caller's condition. The refusal then shows just "Redo from
// start", with no row giving a reason.
TEST_F(NumberInput, UnacceptableNumberIsRefusedLikeANonNumber) {
  terminal.Type("-3\n3\n");
  const float value = frame::ReadNumber(console, "N = ", [](float x) { return x >= 0; });
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(RowsFrom(1), (Rows{"N = -3", "", "Redo from start", "N = 3"}));
}

TEST_F(NumberInput, CtrlCWritesBreakAfterTheTypedTextAndEndsTheProgram) {
  terminal.Type("12");
  // Home puts the cursor on the "1", so the expected row proves that "*Break*" goes after the end
  // of the text and not at the cursor.
  terminal.Press(Kind::Home);
  terminal.Press(Kind::CtrlC);
  EXPECT_EQ(EndStatus(), frame::kExitBreak);
  EXPECT_EQ(RowsFrom(1), Rows{"N = 12*Break*"});
  ExpectConsoleAt(2, 1);
}

TEST_F(NumberInput, BreakAfterALineEndingInColumn80GoesOnTheNextRow) {
  console.MoveCursor(1, 75);
  terminal.Type("12");  // prompt to column 78, digits in 79 and 80
  terminal.Press(Kind::CtrlBreak);
  EXPECT_EQ(EndStatus(), frame::kExitBreak);
  EXPECT_EQ(Row(1), std::string(74, ' ') + "N = 12");
  EXPECT_EQ(Row(2), "*Break*");
  ExpectConsoleAt(3, 1);
}

// Unlike a break, the end of input writes nothing, and the unfinished "12" is not taken as a
// number.
TEST_F(NumberInput, EndOfInputEndsTheProgramLeavingTheScreen) {
  terminal.Type("12");
  EXPECT_EQ(EndStatus(), frame::kExitEndOfInput);
  EXPECT_EQ(RowsFrom(1), Rows{"N = 12"});
}

TEST_F(NumberInput, EditsRedrawTheLineAndMoveTheVisibleCursor) {
  terminal.Type("12345");
  terminal.Press(Kind::Home);    // wait 6 shows this key's result
  terminal.Press(Kind::Delete);  // 2345, leftover blanked
  // Without insert mode the 9 would replace the 2 and give 9345 instead of 92345.
  terminal.Press(Kind::Insert);
  terminal.Type("9");            // 92345
  terminal.Press(Kind::End);
  terminal.Press(Kind::Left);
  terminal.Press(Kind::CtrlEnd);  // 9234
  terminal.Type("\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 9234.0f);
  const auto& w = terminal.waits;
  // Five digits and eight further keys make 13 waits. The indexes below rely on this count, so
  // adding or removing a key above shifts them.
  ASSERT_EQ(w.size(), 13u);
  EXPECT_EQ(w[5].row(1), "N = 12345");
  EXPECT_EQ(w[5].cursorColumn, 10);
  EXPECT_EQ(w[6].cursorColumn, 5);  // Home
  EXPECT_EQ(w[7].row(1), "N = 2345");
  EXPECT_EQ(w[9].row(1), "N = 92345");
  EXPECT_EQ(w[9].cursorColumn, 6);
  EXPECT_EQ(w[11].cursorColumn, 9);  // End, Left
  EXPECT_EQ(w[12].row(1), "N = 9234");
  EXPECT_EQ(Row(1), "N = 9234");
  ExpectConsoleAt(2, 1);
}

TEST_F(NumberInput, KeysWithoutActionRingTheBell) {
  terminal.Type("1");
  terminal.Press(Kind::Up);
  terminal.Press(Kind::Down);
  terminal.Type("\n");
  EXPECT_EQ(frame::ReadNumber(console, ""), 1.0f);
  EXPECT_EQ(terminal.bells, 2);
}

// Pasted "日本": each character the screen lacks rings and types nothing; the line stays empty.
TEST_F(NumberInput, CharactersTheScreenLacksRingTheBellEach) {
  terminal.Press(Kind::Unshowable);
  terminal.Press(Kind::Unshowable);
  terminal.Type("\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 0.0f);
  EXPECT_EQ(terminal.bells, 2);
  EXPECT_EQ(Row(1), "N =");
}

// Insert is switched on during the refused line "x". In the next line the 3 typed at Home replaces
// the 1 and gives 32; had insert mode lasted, the result would be 312.
TEST_F(NumberInput, EveryLineStartsInOverwriteMode) {
  terminal.Press(Kind::Insert);
  terminal.Type("x\n12");
  terminal.Press(Kind::Home);
  terminal.Type("3\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 32.0f);
}

// "N", a blank and "=" fill columns 78 to 80, and the prompt's last blank lands in column 1 of row
// 2. The 7 therefore stands in column 2.
TEST_F(NumberInput, PromptNearTheRightEdgeContinuesCharacterByCharacter) {
  console.MoveCursor(1, 78);
  terminal.Type("7\n");
  frame::ReadNumber(console, "N = ");
  EXPECT_EQ(Row(1), std::string(77, ' ') + "N =");
  EXPECT_EQ(Row(2), " 7");
  ExpectConsoleAt(3, 1);
}

TEST_F(NumberInput, TypedLineWrapsPastColumn80AndShrinksBack) {
  console.MoveCursor(1, 71);
  terminal.Type("1234567890123");  // prompt ends at column 74; 13 characters: 6 on row 1, 7 on row 2
  terminal.Press(Kind::Home);
  terminal.Press(Kind::Insert);
  terminal.Type("-");  // everything moves right across the row boundary
  // With the cursor at the start of the line, Backspace removes the character under it. After the
  // "-" the digits 1 to 7 go, and the remaining six fill columns 75 to 80, so row 2 must be
  // blanked.
  for (int i = 0; i < 8; ++i) terminal.Press(Kind::Backspace);  // back to row 1 only
  terminal.Press(Kind::End);
  terminal.Type("\n");
  const float value = frame::ReadNumber(console, "N = ");
  const auto& w = terminal.waits;
  EXPECT_EQ(w[13].row(1), std::string(70, ' ') + "N = 123456");
  EXPECT_EQ(w[13].row(2), "7890123");
  EXPECT_EQ(w[13].cursorRow, 2);
  EXPECT_EQ(w[13].cursorColumn, 8);
  EXPECT_EQ(w[16].row(1), std::string(70, ' ') + "N = -12345");
  EXPECT_EQ(w[16].row(2), "67890123");
  EXPECT_EQ(w[16].cursorColumn, 76);
  // 8 Backspaces from position 1: the "-" goes, then 7 characters under the start position.
  EXPECT_EQ(value, 890123.0f);
  EXPECT_EQ(Row(1), std::string(70, ' ') + "N = 890123");
  EXPECT_EQ(Row(2), "");
  ExpectConsoleAt(2, 1);
}

// After the fourth digit the cursor stays on column 80 instead of moving to row 2. Enter then
// makes one line break; if the full row had already wrapped, the cursor would end on row 3.
TEST_F(NumberInput, LineEndingInColumn80BreaksOnce) {
  console.MoveCursor(1, 73);
  terminal.Type("1234\n");  // prompt to column 76, digits in 77..80
  frame::ReadNumber(console, "N = ");
  EXPECT_EQ(terminal.waits[4].cursorRow, 1);
  EXPECT_EQ(terminal.waits[4].cursorColumn, 80);
  EXPECT_EQ(Row(2), "");
  ExpectConsoleAt(2, 1);
}

TEST_F(NumberInput, PromptFillingTheRowLeavesTypingForTheNextRow) {
  console.MoveCursor(1, 77);
  terminal.Type("\n");
  frame::ReadNumber(console, "N = ");  // the prompt ends in column 80: full-row state
  EXPECT_EQ(terminal.waits[0].cursorRow, 1);
  EXPECT_EQ(terminal.waits[0].cursorColumn, 80);
  ExpectConsoleAt(2, 1);

  // Same full row, now with a character typed: the 5 opens row 6, and Enter goes on to row 7.
  console.MoveCursor(5, 77);
  terminal.Type("5\n");
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 5.0f);
  EXPECT_EQ(Row(6), "5");
  ExpectConsoleAt(7, 1);
}

// Rows 1 to 24 scroll and row 25 stays. The "T" marks the movement: it goes from row 23 to 22 when
// the third digit wraps and to 21 on Enter, while the "S" keeps its place.
TEST_F(NumberInput, TypingPastRow24ScrollsTheScreen) {
  console.MoveCursor(25, 1);
  console.PutChar('S');  // row 25 is outside the scrolling area
  console.MoveCursor(23, 1);
  console.PutChar('T');
  console.MoveCursor(24, 75);
  terminal.Type("123456789\n");  // prompt to column 78; the 3rd digit wraps
  EXPECT_EQ(frame::ReadNumber(console, "N = "), 123456789.0f);
  EXPECT_EQ(terminal.waits[2].row(24), std::string(74, ' ') + "N = 12");
  EXPECT_EQ(terminal.waits[3].row(23), std::string(74, ' ') + "N = 12");
  EXPECT_EQ(terminal.waits[3].row(24), "3");
  EXPECT_EQ(terminal.waits[3].row(22), "T");
  // Enter on row 24 scrolls once more.
  EXPECT_EQ(Row(21), "T");
  EXPECT_EQ(Row(22), std::string(74, ' ') + "N = 12");
  EXPECT_EQ(Row(23), "3456789");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Row(25), "S");
  ExpectConsoleAt(24, 1);
}

// Row 25 has no row below it, so the rest of the line goes to row 24, above its beginning.
// Deleting the 1 pulls the 4 from row 24 back to row 25, which makes both rows change.
TEST_F(NumberInput, LineStartedOnRow25ContinuesOnRow24) {
  console.MoveCursor(25, 78);
  terminal.Type("12345");
  terminal.Press(Kind::Home);
  terminal.Press(Kind::Delete);  // redraws both rows after the scroll
  terminal.Type("\n");
  EXPECT_EQ(frame::ReadNumber(console, ""), 2345.0f);
  EXPECT_EQ(terminal.waits[5].row(25), std::string(77, ' ') + "123");
  EXPECT_EQ(terminal.waits[5].row(24), "45");
  EXPECT_EQ(Row(25), std::string(77, ' ') + "234");
  EXPECT_EQ(Row(23), "5");  // the line break after it scrolled once more
  ExpectConsoleAt(24, 1);
}

// Four line breaks scroll the screen: after "x", after the blank row, after the message and after
// "1". The first line thus moves from row 24 to row 20.
TEST_F(NumberInput, RefusalsOnTheLastRowsScroll) {
  console.MoveCursor(24, 1);
  terminal.Type("x\n1\n");
  frame::ReadNumber(console, "N = ");
  EXPECT_EQ(Row(20), "N = x");
  EXPECT_EQ(Row(21), "");
  EXPECT_EQ(Row(22), "Redo from start");
  EXPECT_EQ(Row(23), "N = 1");
  ExpectConsoleAt(24, 1);
}

// The same dialogue through the headless backend, as a program runs it.
testing_support::HeadlessRun ReadThroughHeadless(const std::string& input) {
  // The value is printed after the reading call, so it appears on the row below the accepted line.
  // When a break or the end of input cuts the call short, no value is printed.
  return testing_support::RunHeadless(
      [](frame::Terminal& terminal) {
        Console console(terminal);
        console.ClearScreen();
        const float value = frame::ReadNumber(console, "N = ");
        console.PrintItem(value, frame::Sep::LineEnd);
      },
      input);
}

TEST(NumberInputHeadless, RefusedLineThenNumber) {
  const auto run = ReadThroughHeadless("abc\n5\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  // A positive number is printed with a blank in the place of the sign, hence " 5". The empty
  // sixth row shows that nothing follows it.
  EXPECT_EQ(std::vector<std::string>(run.rows.begin(), run.rows.begin() + 6),
            (Rows{"N = abc", "", "Redo from start", "N = 5", " 5", ""}));
}

TEST(NumberInputHeadless, OverflowThenNumber) {
  const auto run = ReadThroughHeadless("1E39\n-2\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(std::vector<std::string>(run.rows.begin(), run.rows.begin() + 6),
            (Rows{"N = 1E39", "", "Overflow", "Redo from start", "N = -2", "-2"}));
}

TEST(NumberInputHeadless, EnterAloneIsZero) {
  const auto run = ReadThroughHeadless("\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(run.rows[0], "N =");
  EXPECT_EQ(run.rows[1], " 0");
}

TEST(NumberInputHeadless, CtrlCEndsWithBreakStatus) {
  // Byte 3 is the Ctrl+C key in the headless input.
  const auto run = ReadThroughHeadless("12\x03");
  EXPECT_EQ(run.status, frame::kExitBreak);
  EXPECT_EQ(run.rows[0], "N = 12*Break*");
  EXPECT_EQ(run.rows[1], "");
}

TEST(NumberInputHeadless, EndOfInputEndsWithItsStatus) {
  const auto run = ReadThroughHeadless("12");
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(run.rows[0], "N = 12");
}

}  // namespace

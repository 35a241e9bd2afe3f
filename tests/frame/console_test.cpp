/*
 * Drives a console over a model terminal and checks both where the text lands on the screen and
 * which position the console reports. Tests print items with a separator that decides what follows
 * the text, or move the cursor, then compare screen rows with the console's row and column. Within
 * a test the screen and cursor carry over from step to step, so the order of calls matters. Column
 * 81 means a full row whose line break is still pending.
 */
#include "console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cp866.h"
#include "model_terminal.h"

namespace {

using frame::Console;
using frame::Sep;

class ConsoleTest : public ::testing::Test {
 protected:
  // Must stay declared before the console, which is constructed from it: members are initialized
  // in declaration order.
  ModelTerminal terminal;
  Console console{terminal};

  std::string Row(int row) const { return terminal.screen().RowText(row); }
  // Asks the console, not the terminal: on a full row the console reports column 81 while the
  // terminal's cursor stays at 80.
  void ExpectCursor(int row, int column) const {
    EXPECT_EQ(console.Row(), row);
    EXPECT_EQ(console.Column(), column);
  }
};

TEST_F(ConsoleTest, FullLineFollowedByLineEndBreaksOnce) {
  console.PrintItem(std::string(80, 'a'), Sep::Semicolon);
  ExpectCursor(1, 81);
  EXPECT_EQ(terminal.screen().cursorColumn, 80);
  // The line end uses up the pending break instead of adding another, so "b" lands on row 2, not
  // row 3.
  console.PrintItem("", Sep::LineEnd);
  ExpectCursor(2, 1);
  console.PrintItem("b", Sep::LineEnd);
  EXPECT_EQ(Row(2), "b");
}

TEST_F(ConsoleTest, CommaMovesToTheNextPrintZone) {
  // Zones start at columns 1, 15, 29, 43 and 57. After 25 characters the cursor is at 26, so three
  // blanks lead to 29, where the number's blank sign makes the fourth.
  console.PrintItem(std::string(25, 'x'), Sep::Comma);
  console.PrintItem(1.5f, Sep::LineEnd);
  EXPECT_EQ(Row(1), std::string(25, 'x') + "    1.5");  // sign position at column 29

  console.PrintItem(std::string(37, 'y'), Sep::Comma);
  ExpectCursor(2, 43);
  console.EndStatement();

  console.MoveCursor(3, 15);
  console.PrintItem("", Sep::Comma);
  ExpectCursor(3, 29);  // from a zone start the move goes to the next zone
}

TEST_F(ConsoleTest, CommaFromColumn57OnGoesToTheNextLine) {
  for (int column : {57, 60, 71, 80}) {
    console.MoveCursor(5, column);
    console.PrintItem("", Sep::Comma);
    ExpectCursor(6, 1);
  }
  console.MoveCursor(5, 56);
  console.PrintItem("", Sep::Comma);
  ExpectCursor(5, 57);
  // Fills columns 57 to 80; the comma then breaks the line once.
  console.PrintItem(std::string(24, 'z'), Sep::Comma);  // full-row state
  ExpectCursor(6, 1);
}

TEST_F(ConsoleTest, LineRuleMovesItemsThatDoNotFit) {
  console.MoveCursor(1, 68);
  console.PrintItem(0.03584582f, Sep::Semicolon);  // 14 characters, room 13
  // The cursor in column 15 shows that 14 characters were printed; the row text compares without
  // the trailing blank.
  EXPECT_EQ(Row(2), " 3.584582E-02");
  ExpectCursor(2, 15);

  console.MoveCursor(4, 1);
  // Leaves 75 columns, one too few for the 76 characters that follow.
  console.Spaces(5);
  console.PrintItem(std::string(76, 't'), Sep::LineEnd);
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), std::string(76, 't'));

  console.MoveCursor(7, 1);
  console.PrintItem(std::string(85, 'L'), Sep::Semicolon);  // longer than a line: continued
  EXPECT_EQ(Row(7), std::string(80, 'L'));
  EXPECT_EQ(Row(8), std::string(5, 'L'));

  console.MoveCursor(10, 71);
  console.PrintItem(std::string(10, 'f'), Sep::Semicolon);  // exactly fills the room
  ExpectCursor(10, 81);
}

TEST_F(ConsoleTest, EmptyTextNeverBreaksTheLine) {
  console.PrintItem(std::string(80, 'a'), Sep::Semicolon);
  console.PrintItem("", Sep::Semicolon);
  ExpectCursor(1, 81);
}

TEST_F(ConsoleTest, TabToAndSpaces) {
  console.MoveCursor(1, 10);
  console.TabTo(7);
  ExpectCursor(2, 7);

  console.MoveCursor(3, 1);
  console.TabTo(34);
  ExpectCursor(3, 34);
  console.MoveCursor(4, 1);
  console.Spaces(34);
  ExpectCursor(4, 35);

  console.MoveCursor(5, 1);
  console.Spaces(0);
  console.Spaces(-3);
  ExpectCursor(5, 1);
  // Counts modulo 80: 85 leaves 5, so the cursor stays on its row.
  console.Spaces(85);
  ExpectCursor(5, 6);

  console.MoveCursor(6, 20);
  console.TabTo(20);  // already there: nothing
  ExpectCursor(6, 20);
  console.TabTo(0);   // n <= 1 means column 1, which is left of the cursor
  ExpectCursor(7, 1);
  console.TabTo(95);  // wraps to column 15
  ExpectCursor(7, 15);
}

TEST_F(ConsoleTest, TabToFromTheFullRowStateBreaksTheLine) {
  console.PrintItem(std::string(80, 'a'), Sep::Semicolon);
  // Column 80 lies left of the pending column 81, so the tab goes to the next row.
  console.TabTo(80);
  ExpectCursor(2, 80);
}

TEST_F(ConsoleTest, MoveCursorKeepsOmittedPartsAndClampsInvalidOnes) {
  console.MoveCursor(12, 30);
  console.MoveCursor(std::nullopt, 71);
  ExpectCursor(12, 71);
  console.MoveCursor(3, std::nullopt);
  ExpectCursor(3, 71);
  console.MoveCursor(0, 0);
  ExpectCursor(1, 1);
  console.MoveCursor(99, 200);
  ExpectCursor(25, 80);
  console.MoveCursor(-4, std::nullopt);
  ExpectCursor(1, 80);
}

// Column 81 is accepted here, whereas MoveCursor stops at 80; values outside the range are still
// clamped.
TEST_F(ConsoleTest, PlaceCursorCanLeaveTheFullRowState) {
  console.PlaceCursor(3, 81);
  ExpectCursor(3, 81);
  EXPECT_EQ(terminal.screen().cursorColumn, 80);
  console.PrintItem("x", Sep::Semicolon);  // the next character breaks the line first
  EXPECT_EQ(Row(4), "x");
  console.PlaceCursor(0, 99);
  ExpectCursor(1, 81);
}

TEST_F(ConsoleTest, LineEndOnRow24ScrollsAndRow25Stays) {
  console.MoveCursor(25, 1);
  console.PrintItem("status", Sep::Semicolon);
  console.MoveCursor(1, 1);
  console.PrintItem("first", Sep::LineEnd);
  console.MoveCursor(24, 1);
  console.PrintItem("last", Sep::LineEnd);
  ExpectCursor(24, 1);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(23), "last");
  EXPECT_EQ(Row(25), "status");

  console.MoveCursor(25, 10);
  // Scrolls rows 1 to 24 once more, which takes "last" from row 23 to 22.
  console.PrintItem("", Sep::LineEnd);  // a break on row 25 goes to row 24
  ExpectCursor(24, 1);
  EXPECT_EQ(Row(25), "status");
  EXPECT_EQ(Row(22), "last");
}

TEST_F(ConsoleTest, ClearScreenKeepsRow25) {
  console.MoveCursor(25, 1);
  console.PrintItem("kept", Sep::Semicolon);
  console.MoveCursor(10, 10);
  console.PrintItem("gone", Sep::Semicolon);
  console.ClearScreen();
  ExpectCursor(1, 1);
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Row(25), "kept");
  EXPECT_EQ(terminal.clears, 1);
}

TEST_F(ConsoleTest, IntegersCarryASignPosition) {
  console.PrintItem(std::int16_t{-5}, Sep::Semicolon);
  console.PrintItem(std::int16_t{12}, Sep::Semicolon);
  // Two blanks separate the numbers: one trails the first, the other is the sign position of 12.
  EXPECT_EQ(Row(1), "-5  12");
}

TEST_F(ConsoleTest, PatternModeLastsForOneStatement) {
  console.PrintUsing("##.##  ");
  console.PrintItem(3.14159f, Sep::Semicolon);
  console.PrintItem(2.0f, Sep::LineEnd);
  console.PrintItem(2.0f, Sep::LineEnd);
  EXPECT_EQ(Row(1), " 3.14   2.00");
  EXPECT_EQ(Row(2), " 2");

  console.PrintUsing("###");
  console.PrintItem(2.5f, Sep::Semicolon);
  // The semicolon leaves the statement open, so this call is what drops the pattern; the next 2.5
  // prints plainly.
  console.EndStatement();
  console.PrintItem(2.5f, Sep::Semicolon);
  EXPECT_EQ(Row(3), "  3 2.5");
}

TEST_F(ConsoleTest, APatternUsedAgainStartsAgainAtItsFirstField) {
  // Two rounds through more patterns than are kept parsed: each statement starts its own
  // pattern afresh, however many came between.
  const std::string patterns[] = {"a=## b=##;", "c=## d=##;", "e=## f=##;", "g=## h=##;", "i=## j=##;"};
  int row = 0;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& pattern : patterns) {
      console.PrintUsing(pattern);
      console.PrintItem(static_cast<float>(++row), Sep::LineEnd);
    }
  }
  for (int r = 1; r <= row; ++r) {
    // The letters repeat every five rows: row 7 gives index 1, hence "c= 7 d=". Output stops
    // before the second field, which gets no value.
    const char name = static_cast<char>('a' + 2 * ((r - 1) % 5));
    char expected[16];
    std::snprintf(expected, sizeof expected, "%c=%2d %c=", name, r, name + 1);
    EXPECT_EQ(Row(r), expected);
  }
}

TEST_F(ConsoleTest, PatternFieldsIgnoreTheLineRule) {
  console.MoveCursor(1, 78);
  console.PrintUsing("##.###");
  console.PrintItem(1.5f, Sep::Semicolon);
  console.EndStatement();
  // The six characters " 1.500" start at column 78, index 77 here, so three fit and "500"
  // continues below.
  EXPECT_EQ(Row(1).substr(77), " 1.");
  EXPECT_EQ(Row(2), "500");
}

TEST_F(ConsoleTest, NullChannelFormatsAndDiscards) {
  console.OpenChannel(1, "scrn:");
  console.OpenChannel(2, "nul");
  console.SelectChannel(2);
  // The comma keeps the statement open, so the number after it is discarded too.
  console.PrintItem("hidden", Sep::Comma);
  console.PrintItem(1.0f, Sep::LineEnd);
  console.PrintItem("shown", Sep::LineEnd);  // the statement's end returned output to the screen
  console.SelectChannel(1);
  console.PrintItem("also shown", Sep::LineEnd);
  EXPECT_EQ(Row(1), "shown");
  EXPECT_EQ(Row(2), "also shown");
  console.CloseChannels();
  EXPECT_THROW(console.SelectChannel(2), std::logic_error);
}

}  // namespace

// The field input unit on a headless terminal: screen rules, line input, refusal and endings.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cp866.h"
#include "headless_backend.h"
#include "program.h"
#include "screen_text.h"
#include "unit_screen.h"
#include "zizer.h"

namespace {

using newtonsys::ZIZER;

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// What is left once the run has ended. Rows are indexed from 0, while cursor positions count from
// 1, so rows[4] is screen row 5.
struct UnitRun {
  std::vector<std::string> rows;
  int status = 0;
  int cursorRow = 0, cursorColumn = 0;
  int bells = 0;
};

// Runs `body` with the unit on a headless terminal that types `input`.
UnitRun RunUnit(const std::function<void(ZIZER&, frame::Terminal&)>& body, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  UnitRun run;
  // When the input runs out, the body is abandoned in the middle of its read and RunOn returns the
  // status. The terminal is declared outside, so its screen and bell count can still be read
  // afterwards.
  run.status = frame::RunOn(terminal, [&](frame::Terminal& t) {
    ZIZER unit(t);
    body(unit, t);
  });
  run.rows = testing_support::ScreenRows(terminal.screen());
  run.cursorRow = terminal.screen().cursorRow;
  run.cursorColumn = terminal.screen().cursorColumn;
  run.bells = terminal.bells();
  return run;
}

// The final blank belongs to the prompt: 21 cells from column 25 put the field at column 46.
const std::string kFacultyPrompt = "Код факультета (X) : ";
// Row 5 with the prompt alone (rows are read without trailing blanks).
const std::string kPromptRow = std::string(24, ' ') + "Код факультета (X) :";
const std::string kRefusal = "Введен неверный символ ";

// READINTXY at (25, 5) with the faculty prompt: the field starts at column 46.
struct FacultyField {
  // Starts at a value no test types, so that a stored 0 can be told from a variable left
  // untouched.
  std::int16_t value = 99;
  void operator()(ZIZER& unit, frame::Terminal&) { unit.READINTXY(25, 5, frame::Cp866(kFacultyPrompt), value); }
};

TEST(ZizerReadTest, FieldStartsRightAfterThePrompt) {
  FacultyField field;
  // std::function copies what it is given. std::ref makes the read store into this field instead
  // of a copy, which the checks below depend on.
  const auto run = RunUnit(std::ref(field), "5\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(field.value, 5);
  EXPECT_EQ(run.rows[4], Sp(24) + kFacultyPrompt + "5");
  EXPECT_EQ(run.cursorRow, 6);
  EXPECT_EQ(run.cursorColumn, 1);
  EXPECT_EQ(run.bells, 0);
}

TEST(ZizerReadTest, CharactersTheScreenLacksRingTheBellAndTypeNothing) {
  FacultyField field;
  const auto run = RunUnit(std::ref(field), "日5本\n");
  EXPECT_EQ(field.value, 5);
  // One ring for each character, not for each of its three UTF-8 bytes.
  EXPECT_EQ(run.bells, 2);
  EXPECT_EQ(run.rows[4], Sp(24) + kFacultyPrompt + "5");
}

TEST(ZizerReadTest, RefusedLineShowsTheOffendingCharacterOnRow25) {
  FacultyField field;
  const auto run = RunUnit(std::ref(field), "7x\n");  // the input ends at the message's key wait
  EXPECT_EQ(run.bells, 1);
  EXPECT_EQ(run.rows[24], Sp(9) + kRefusal + "x");
  EXPECT_EQ(run.rows[4], Sp(24) + kFacultyPrompt + "7x");
  EXPECT_EQ(run.cursorRow, 25);
  // 23 cells of message from column 10, then the x in column 33.
  EXPECT_EQ(run.cursorColumn, 34);
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(field.value, 0);  // a refused line stores 0
}

// The text put on row 25 beforehand shows where clearing starts: columns 1 to 9 keep A to I, and J
// to L are gone with the message. The blank after Enter dismisses the message, and the second read
// then meets the end of the input.
TEST(ZizerReadTest, AfterTheKeyRow25IsClearedFromColumn10AndTheFieldErased) {
  std::int16_t value = 0;
  const auto run = RunUnit(
      [&](ZIZER& unit, frame::Terminal&) {
        unit.PUTSTRING(1, 25, "ABCDEFGHIJKL");
        unit.READINTXY(25, 5, frame::Cp866(kFacultyPrompt), value);
      },
      "7x\n ");
  EXPECT_EQ(run.rows[24], "ABCDEFGHI");
  EXPECT_EQ(run.rows[4], kPromptRow);
  EXPECT_EQ(run.cursorRow, 5);
  EXPECT_EQ(run.cursorColumn, 46);
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
}

TEST(ZizerReadTest, ReadsAgainUntilTheLineIsAWholeNumber) {
  FacultyField field;
  // In order: "5 " is refused, the arrow dismisses the message, "1.5" is refused, a bare Enter
  // dismisses it, and "-12" is accepted. The dismissing keys must not reach the next line.
  const auto run = RunUnit(std::ref(field), "5 \n\x1b[A1.5\n\n-12\n");
  EXPECT_EQ(field.value, -12);
  EXPECT_EQ(run.bells, 2);  // the arrow and the empty line's Enter dismissed the two messages
  EXPECT_EQ(run.rows[4], Sp(24) + kFacultyPrompt + "-12");
  EXPECT_EQ(run.rows[24], "");
  EXPECT_EQ(run.status, frame::kExitNormal);
}

TEST(ZizerReadTest, LineWithoutDigitsShowsNoCharacter) {
  // The error position of these lines is just past their end, so there is no character to show
  // after the message.
  for (const std::string line : {"\n", "   \n", "-\n"}) {
    FacultyField field;
    const auto run = RunUnit(std::ref(field), line);
    EXPECT_EQ(run.rows[24], Sp(9) + "Введен неверный символ") << line;
    EXPECT_EQ(run.cursorColumn, 10 + 23) << line;  // nothing written after the message's blank
    EXPECT_EQ(run.bells, 1) << line;
  }
}

TEST(ZizerReadTest, RefusedLongLineIsErasedOnEveryRowItReached) {
  FacultyField field;
  const std::string typed = "1" + std::string(39, 'x');  // 35 cells on row 5, 5 on row 6
  // The text on row 7, just below the field's last row, must survive: erasing covers the cells
  // typed and goes no further.
  const auto run = RunUnit(
      [&](ZIZER& unit, frame::Terminal& t) {
        unit.PUTSTRING(1, 7, "kept");
        field(unit, t);
      },
      typed + "\n ");
  EXPECT_EQ(run.rows[4], kPromptRow);
  EXPECT_EQ(run.rows[5], "");
  EXPECT_EQ(run.rows[6], "kept");
  EXPECT_EQ(run.cursorRow, 5);
  EXPECT_EQ(run.cursorColumn, 46);
}

// Enter on row 25 moves everything up one row, so "kept" goes from row 23 to 22 and the field's
// start from row 24 to 23. Erasing at the original position would leave the first 11 cells
// standing, and the next read has to start at row 23 as well.
TEST(ZizerReadTest, RefusedLineThatScrolledIsErasedWhereItMovedTo) {
  std::int16_t value = 0;
  const auto run = RunUnit(
      [&](ZIZER& unit, frame::Terminal&) {
        unit.PUTSTRING(1, 23, "kept");
        unit.READINTXY(70, 24, "", value);
      },
      std::string(20, 'x') + "\n ");  // 11 cells on row 24, 9 on row 25; Enter scrolls once
  EXPECT_EQ(run.rows[21], "kept");
  EXPECT_EQ(run.rows[22], "");
  EXPECT_EQ(run.rows[23], "");
  EXPECT_EQ(run.rows[24], "");
  EXPECT_EQ(run.cursorRow, 23);
  EXPECT_EQ(run.cursorColumn, 70);
}

struct Edit {
  const char* name;
  std::string keys;
  int value;
  std::string shown;  // the field as left on row 1
};

void PrintTo(const Edit& e, std::ostream* out) { *out << e.name; }

class ZizerLineInputTest : public ::testing::TestWithParam<Edit> {};

TEST_P(ZizerLineInputTest, Keys) {
  const Edit& e = GetParam();
  std::int16_t value = 0;
  // READINT takes no position and reads at the cursor, which on a fresh screen is the top left
  // corner, so the field is on row 1.
  const auto run = RunUnit([&](ZIZER& unit, frame::Terminal&) { unit.READINT(value); }, e.keys);
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(value, e.value);
  EXPECT_EQ(run.rows[0], e.shown);
  // Editing keys and ignored keys are silent, unlike characters the screen lacks.
  EXPECT_EQ(run.bells, 0);
}

// The literals are split after hex escapes because such an escape takes every hex digit that
// follows: "\x7f3" would be a single escape. In the first case the erased 2 leaves "1", and the 3
// makes 13. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Editing, ZizerLineInputTest,
    ::testing::Values(
        Edit{"Backspace", "12\x7f" "3\n", 13, "13"}, Edit{"CtrlH", "12\b3\n", 13, "13"},
        Edit{"CtrlS", "12\x13" "3\n", 13, "13"}, Edit{"BackspaceOnEmpty", "\x7f\x7f" "4\n", 4, "4"},
        Edit{"Esc", "123\x1b" "45\n", 45, "45"}, Edit{"CtrlA", "123\x01" "45\n", 45, "45"},
        // Arrows, Home, function keys, Ctrl+C, Ctrl+Z, Tab, Ctrl+D without a previous line.
        Edit{"Ignored", "1\x1b[D\x1b[H\x1bOP\x1b[15~\x03\x1a\t\x04\x06" "2\n", 12, "12"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ZizerLineInputTest, CyrillicLetterIsTheOffendingCharacter) {
  std::int16_t value = 0;
  const auto run = RunUnit([&](ZIZER& unit, frame::Terminal&) { unit.READINT(value); }, "1Я\n");
  EXPECT_EQ(run.rows[24], Sp(9) + kRefusal + "Я");
}

TEST(ZizerLineInputTest, CtrlDAndCtrlFCopyFromThePreviousLine) {
  std::vector<std::int16_t> values(4);
  const auto run = RunUnit(
      [&](ZIZER& unit, frame::Terminal&) {
        for (auto& v : values) unit.READINT(v);
      },
      "1234\n"        // 1234
      "\x04\x04\n"    // two characters of "1234": 12
      "9\x06\n"       // "9" and the rest of "12": 92
      "\x06\x06\n");  // all of "92"; a second Ctrl+F finds nothing more
  // Copying goes on from the current length of the line: after "9", Ctrl+F starts at the second
  // character of "12" and gives 92. The source is the line as finally entered, copied characters
  // included.
  EXPECT_EQ(values, (std::vector<std::int16_t>{1234, 12, 92, 92}));
  EXPECT_EQ(run.rows[3], "92");
}

// If the refused empty line did not replace "1234", Ctrl+F would bring that back and the result
// would be 12345.
TEST(ZizerLineInputTest, AnEmptyLineIsThePreviousLineToo) {
  std::vector<std::int16_t> values(2);
  const auto run = RunUnit(
      [&](ZIZER& unit, frame::Terminal&) {
        for (auto& v : values) unit.READINT(v);
      },
      "1234\n"      // 1234
      "\n "         // an empty line, refused; the blank dismisses the message
      "\x06" "5\n");  // Ctrl+F finds nothing to copy from the empty line: 5
  EXPECT_EQ(values, (std::vector<std::int16_t>{1234, 5}));
  EXPECT_EQ(run.rows[1], "5");
  EXPECT_EQ(run.bells, 1);
}

// 125 zeros and the 7 make 126 characters; the 8 and 9 are dropped. On the screen that is 80 cells
// on row 1 and 46 on row 2.
TEST(ZizerLineInputTest, LineHolds126CharactersAndIgnoresMoreSilently) {
  std::int16_t value = 0;
  const auto run =
      RunUnit([&](ZIZER& unit, frame::Terminal&) { unit.READINT(value); }, std::string(125, '0') + "789\n");
  EXPECT_EQ(value, 7);
  EXPECT_EQ(run.bells, 0);
  EXPECT_EQ(run.rows[0], std::string(80, '0'));
  EXPECT_EQ(run.rows[1], std::string(45, '0') + "7");
}

// 1, 2 and 3 fill columns 78 to 80 and the 4 lands on row 4. The second Backspace has to go back
// to column 80 of row 3 to erase the 3.
TEST(ZizerLineInputTest, BackspaceReturnsAcrossTheRowEnd) {
  std::int16_t value = 0;
  const auto run = RunUnit([&](ZIZER& unit, frame::Terminal&) { unit.READINTXY(78, 3, "", value); }, "1234\x7f\x7f\n");
  EXPECT_EQ(value, 12);
  EXPECT_EQ(run.rows[2], Sp(77) + "12");
  EXPECT_EQ(run.rows[3], "");
}

TEST(ZizerEndingTest, CtrlBreakAtALineWritesCaretCAndEnds) {
  std::int16_t value = 0;
  // The "2" and Enter after Ctrl+Break stay unread, because the run ends at the break.
  const auto run = RunUnit([&](ZIZER& unit, frame::Terminal&) { unit.READINTXY(1, 2, "N=", value); }, "1\x1c" "2\n");
  EXPECT_EQ(run.status, frame::kExitBreak);
  EXPECT_EQ(run.rows[1], "N=1^C");
  EXPECT_EQ(run.cursorRow, 3);
  EXPECT_EQ(run.cursorColumn, 1);
}

// The line break after the mark is made on the bottom row, so the message moves to row 24 and the
// field from row 5 to row 4.
TEST(ZizerEndingTest, CtrlBreakAtTheMessageWaitScrollsFromRow25) {
  FacultyField field;
  const auto run = RunUnit(std::ref(field), "x\n\x1c");
  EXPECT_EQ(run.status, frame::kExitBreak);
  EXPECT_EQ(run.rows[23], Sp(9) + kRefusal + "x^C");
  EXPECT_EQ(run.rows[3], Sp(24) + kFacultyPrompt + "x");  // the whole screen moved up
  EXPECT_EQ(run.rows[24], "");
}

TEST(ZizerEndingTest, EndOfInputEndsWithoutAMark) {
  FacultyField field;
  const auto run = RunUnit(std::ref(field), "12");
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(run.rows[4], Sp(24) + kFacultyPrompt + "12");
}

TEST(ZizerScreenTest, PutStringWrapsScrollsAndRingsTheBell) {
  const auto run = RunUnit(
      [](ZIZER& unit, frame::Terminal&) {
        unit.PUTSTRING(1, 1, "top");
        // The bell character takes no cell: a and b fill columns 79 and 80 of row 25, and going on
        // with c scrolls the screen by one row.
        unit.PUTSTRING(79, 25, "ab\acd");
      },
      "");
  EXPECT_EQ(run.bells, 1);
  EXPECT_EQ(run.rows[0], "");  // "top" scrolled away with the whole screen
  EXPECT_EQ(run.rows[23], Sp(78) + "ab");
  EXPECT_EQ(run.rows[24], "cd");
  EXPECT_EQ(run.cursorRow, 25);
  EXPECT_EQ(run.cursorColumn, 3);
}

// Columns run from 1 to 80 and rows from 1 to 25. Each call tries a value just past one edge; the
// move is ignored but the text is still written, so the letters line up after the "a" in column 3.
TEST(ZizerScreenTest, PositionsOutsideTheScreenLeaveTheCursor) {
  const auto run = RunUnit(
      [](ZIZER& unit, frame::Terminal&) {
        unit.PUTSTRING(3, 2, "a");
        unit.PUTSTRING(0, 5, "b");
        unit.PUTSTRING(81, 5, "c");
        unit.PUTSTRING(5, 26, "d");
        unit.PUTSTRING(5, 0, "e");
      },
      "");
  EXPECT_EQ(run.rows[1], "  abcde");
}

TEST(ZizerScreenTest, ClearScreenBlanksAll25RowsAndHomesTheCursor) {
  std::istringstream in;
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  // Two objects work on one terminal: the screen object must clear what the unit wrote. "bottom
  // row" ends at column 79, so it does not scroll "top" away beforehand.
  newtonsys::UnitScreen screen(terminal);
  ZIZER unit(terminal);
  unit.PUTSTRING(1, 1, "top");
  unit.PUTSTRING(70, 25, "bottom row");
  screen.ClearScreen();
  EXPECT_EQ(testing_support::ScreenRows(terminal.screen()), std::vector<std::string>(25));
  EXPECT_EQ(terminal.screen().cursorRow, 1);
  EXPECT_EQ(terminal.screen().cursorColumn, 1);
}

// Clearing starts with the given column itself, so e in column 5 goes and a to d stay.
TEST(ZizerScreenTest, ClearRowBlanksToTheRowEndAndKeepsTheCursorThere) {
  const auto run = RunUnit(
      [](ZIZER& unit, frame::Terminal&) {
        unit.PUTSTRING(1, 2, "abcdefgh");
        unit.PUTSTRING(1, 3, "below");
        unit.CLEARROW(5, 2);
      },
      "");
  EXPECT_EQ(run.rows[1], "abcd");
  EXPECT_EQ(run.rows[2], "below");
  EXPECT_EQ(run.cursorRow, 2);
  EXPECT_EQ(run.cursorColumn, 5);
}

}  // namespace

/*
 * Checks LineEditor, which holds a typed line, an edit position and an insert mode and changes
 * them one key at a time through Feed. Feed answers whether editing goes on, the line is accepted,
 * the input is broken off or the bell should ring. A table covers the keys one by one, a random
 * run checks the place from which the line must be redrawn, and a fixture with a full line checks
 * the length limit. The tests set position and mode directly where typing the way there would only
 * distract.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "line_editor.h"

namespace {

using frame::Key;
using frame::LineEditor;
using Kind = Key::Kind;
using Outcome = LineEditor::Outcome;

Key K(Kind kind) { return Key::Of(kind); }

// Characters typed one by one.
std::vector<Key> Typed(const std::string& text) {
  std::vector<Key> keys;
  // The cast keeps bytes from 0x80 up, the Cyrillic range, in 128..255 where char is signed.
  for (char c : text) keys.push_back(Key::Char(static_cast<std::uint8_t>(c)));
  return keys;
}

// Takes the list by value and returns the longer one, so a row of the table can be built in one
// expression.
std::vector<Key> Then(std::vector<Key> keys, std::initializer_list<Key> more) {
  keys.insert(keys.end(), more);
  return keys;
}

struct EditCase {
  const char* name;
  // start: a line already typed (in overwrite mode), then the edit position and mode set
  std::string line;
  // Must lie within 0 and the length of the line; it is written straight into the editor, past any
  // check in Feed.
  std::size_t position;
  bool insertMode;
  std::vector<Key> keys;
  // after the keys
  std::string expectedLine;
  std::size_t expectedPosition;
  bool expectedInsertMode;
  // The answer to the last key only; answers to earlier keys are not compared.
  Outcome lastOutcome;
};

TEST(LineEditor, KeyTable) {
  // A Tab writes blanks up to the next multiple of 8: from 3 it writes five and ends at 8. In
  // overwrite mode they replace characters, so 1234567890 from position 1 keeps the 1 and the last
  // two digits; in insert mode they push the rest right. Word moves stop at the first character of
  // a word, and blanks, dashes, points and Cyrillic bytes separate words: from the end of "ab 1.5"
  // the first Ctrl+Left goes to 5, the second to 3.
  const EditCase cases[] = {
      {"typing appends", "", 0, false, Typed("12.5"), "12.5", 4, false, Outcome::Editing},
      {"overwrite replaces", "12345", 1, false, Typed("ab"), "1ab45", 3, false, Outcome::Editing},
      {"overwrite extends at the end", "123", 2, false, Typed("ab"), "12ab", 4, false, Outcome::Editing},
      {"insert pushes right", "12345", 1, true, Typed("ab"), "1ab2345", 3, true, Outcome::Editing},
      {"Ins toggles", "12", 0, false, {K(Kind::Insert)}, "12", 0, true, Outcome::Editing},
      {"Ins toggles back", "12", 0, true, {K(Kind::Insert)}, "12", 0, false, Outcome::Editing},
      {"Ins then type", "45", 0, false, Then({K(Kind::Insert)}, {Key::Char('1')}), "145", 1, true, Outcome::Editing},
      {"Cyrillic byte is a character", "", 0, false, {Key::Char(0xA0)}, "\xA0", 1, false, Outcome::Editing},
      {"Enter accepts", "7", 1, false, {K(Kind::Enter)}, "7", 1, false, Outcome::Accepted},
      {"Enter in the middle accepts the whole line", "789", 1, false, {K(Kind::Enter)}, "789", 1, false,
       Outcome::Accepted},
      {"Backspace deletes left", "1234", 2, false, {K(Kind::Backspace)}, "134", 1, false, Outcome::Editing},
      {"Backspace at the end", "1234", 4, false, {K(Kind::Backspace)}, "123", 3, false, Outcome::Editing},
      {"Backspace at the start deletes under", "1234", 0, false, {K(Kind::Backspace)}, "234", 0, false,
       Outcome::Editing},
      {"Backspace on an empty line", "", 0, false, {K(Kind::Backspace)}, "", 0, false, Outcome::Editing},
      {"Del deletes under", "1234", 1, false, {K(Kind::Delete)}, "134", 1, false, Outcome::Editing},
      {"Del at the end does nothing", "12", 2, false, {K(Kind::Delete)}, "12", 2, false, Outcome::Editing},
      {"Left", "123", 2, false, {K(Kind::Left)}, "123", 1, false, Outcome::Editing},
      {"Left stops at the start", "123", 0, false, {K(Kind::Left)}, "123", 0, false, Outcome::Editing},
      {"Right", "123", 1, false, {K(Kind::Right)}, "123", 2, false, Outcome::Editing},
      {"Right stops at the end", "123", 3, false, {K(Kind::Right)}, "123", 3, false, Outcome::Editing},
      {"Home", "123", 2, false, {K(Kind::Home)}, "123", 0, false, Outcome::Editing},
      {"End", "123", 1, false, {K(Kind::End)}, "123", 3, false, Outcome::Editing},
      {"Ctrl+Left from inside a word", "12 345", 5, false, {K(Kind::CtrlLeft)}, "12 345", 3, false,
       Outcome::Editing},
      {"Ctrl+Left over blanks to the previous word", "12 -- 345", 6, false, {K(Kind::CtrlLeft)}, "12 -- 345", 0,
       false, Outcome::Editing},
      {"Ctrl+Left twice", "ab 1.5", 6, false, {K(Kind::CtrlLeft), K(Kind::CtrlLeft)}, "ab 1.5", 3, false,
       Outcome::Editing},
      {"Ctrl+Left at the start", "ab", 0, false, {K(Kind::CtrlLeft)}, "ab", 0, false, Outcome::Editing},
      {"Ctrl+Right to the next word", "12 345", 0, false, {K(Kind::CtrlRight)}, "12 345", 3, false,
       Outcome::Editing},
      {"Ctrl+Right past the last word", "12 345", 3, false, {K(Kind::CtrlRight)}, "12 345", 6, false,
       Outcome::Editing},
      {"Ctrl+Right: a point separates words", "1.5", 0, false, {K(Kind::CtrlRight)}, "1.5", 2, false,
       Outcome::Editing},
      {"Ctrl+Right: Cyrillic is not a word letter", "a\xA0\xA1z", 0, false, {K(Kind::CtrlRight)}, "a\xA0\xA1z", 3,
       false, Outcome::Editing},
      {"Ctrl+End deletes to the end", "12345", 2, false, {K(Kind::CtrlEnd)}, "12", 2, false, Outcome::Editing},
      {"Esc erases the line, mode kept", "12345", 3, true, {K(Kind::Esc)}, "", 0, true, Outcome::Editing},
      {"Tab from 0 blanks to 8", "", 0, false, {K(Kind::Tab)}, "        ", 8, false, Outcome::Editing},
      {"Tab from 3 blanks to 8", "12", 2, false, Then(Typed("3"), {K(Kind::Tab)}), "123     ", 8, false,
       Outcome::Editing},
      {"Tab from 8 blanks to 16", "", 0, false, Then(Typed("12345678"), {K(Kind::Tab)}), std::string("12345678") +
       "        ", 16, false, Outcome::Editing},
      {"Tab overwrites", "1234567890", 1, false, {K(Kind::Tab)}, "1       90", 8, false, Outcome::Editing},
      {"Tab inserts in insert mode", "1290", 2, true, {K(Kind::Tab)}, "12      90", 8, true, Outcome::Editing},
      {"Ctrl+C breaks", "12", 2, false, {K(Kind::CtrlC)}, "12", 2, false, Outcome::Break},
      {"Ctrl+Break breaks", "", 0, false, {K(Kind::CtrlBreak)}, "", 0, false, Outcome::Break},
      {"Up rings", "12", 1, false, {K(Kind::Up)}, "12", 1, false, Outcome::Bell},
      {"Down rings", "12", 1, false, {K(Kind::Down)}, "12", 1, false, Outcome::Bell},
      {"Alt rings", "12", 1, false, {Key{Kind::Alt, 'x', 0}}, "12", 1, false, Outcome::Bell},
      {"a character the screen lacks rings", "12", 1, false, {K(Kind::Unshowable)}, "12", 1, false, Outcome::Bell},
      {"function key ignored", "12", 1, false, {Key{Kind::Function, 0, 5}}, "12", 1, false, Outcome::Editing},
      {"control byte ignored", "12", 1, false, {Key{Kind::Control, 0x01, 0}}, "12", 1, false, Outcome::Editing},
      {"control byte as a character ignored", "12", 1, false, {Key::Char(0x07)}, "12", 1, false, Outcome::Editing},
      {"Page keys and Ctrl+Home ignored", "12", 1, false,
       {K(Kind::PageUp), K(Kind::PageDown), K(Kind::CtrlHome)}, "12", 1, false, Outcome::Editing},
  };
  for (const EditCase& c : cases) {
    LineEditor editor;
    // A new editor is empty and in overwrite mode, where typing at the end appends, so this
    // produces the line exactly. Position and mode have to be set afterwards, as typing moves the
    // position.
    for (const Key& key : Typed(c.line)) editor.Feed(key);
    editor.position = c.position;
    editor.insertMode = c.insertMode;
    // Feed replaces this with each key, which leaves the answer to the last one for the check
    // below.
    Outcome outcome = Outcome::Editing;
    for (const Key& key : c.keys) outcome = editor.Feed(key);
    EXPECT_EQ(editor.line, c.expectedLine) << c.name;
    EXPECT_EQ(editor.position, c.expectedPosition) << c.name;
    EXPECT_EQ(editor.insertMode, c.expectedInsertMode) << c.name;
    EXPECT_EQ(outcome, c.lastOutcome) << c.name;
  }
}

TEST(LineEditor, StartsEmptyInOverwriteMode) {
  const LineEditor editor;
  EXPECT_EQ(editor.line, "");
  EXPECT_EQ(editor.position, 0u);
  EXPECT_FALSE(editor.insertMode);
}

// The redraw of the typed line starts at changedFrom: it must not lie after the first byte that
// changed. Random keys over random lines.
TEST(LineEditor, ReportsWhereTheLineChanged) {
  // Enter and the break keys are left out because they end the input; keys that change nothing are
  // included on purpose.
  const Key keys[] = {Key::Char('1'),      Key::Char('a'),     K(Kind::Tab),      K(Kind::Backspace), K(Kind::Delete),
                      K(Kind::Left),       K(Kind::Right),     K(Kind::CtrlLeft), K(Kind::CtrlRight), K(Kind::Home),
                      K(Kind::End),        K(Kind::CtrlEnd),   K(Kind::Esc),      K(Kind::Insert),    K(Kind::Up),
                      K(Kind::Unshowable), Key::Char(0x07)};
  // Fixed seed, so that the run and step in a failure message can be reached again.
  std::mt19937 random(18);
  for (int run = 0; run < 200; ++run) {
    LineEditor editor;
    for (int step = 0; step < 400; ++step) {
      // A copy, since Feed changes the line in place.
      const std::string before = editor.line;
      const Key& key = keys[random() % std::size(keys)];
      // About a third of the steps type a 7, which lets the line grow although Esc and the
      // deleting keys keep shortening it.
      editor.Feed(random() % 3 == 0 ? Key::Char('7') : key);
      // Index of the first difference. If one line is the beginning of the other, it is the
      // shorter length: going from 123 to 12 gives 2.
      std::size_t first = 0;
      while (first < before.size() && first < editor.line.size() && before[first] == editor.line[first]) ++first;
      // With an unchanged line there is nothing to redraw, so changedFrom is not looked at.
      if (before != editor.line) {
        // Not equality: inserting a 7 in front of a 7 changes the line at 0, but the texts 7 and
        // 77 first differ at 1. Starting the redraw too early costs only work; starting too late
        // would leave old characters on the screen.
        ASSERT_LE(editor.changedFrom, first) << "run " << run << " step " << step;
      }
    }
  }
}

// changedFrom describes the latest key. The last accepted 1 had set it, so a refused key must
// reset it, or the caller would redraw for a change that did not happen.
TEST(LineEditor, ARefusedKeyAtAFullLineChangesNothing) {
  LineEditor editor;
  for (std::size_t i = 0; i < LineEditor::kMaxLength; ++i) editor.Feed(Key::Char('1'));
  EXPECT_EQ(editor.Feed(Key::Char('2')), Outcome::Bell);
  EXPECT_EQ(editor.changedFrom, LineEditor::kUnchanged);
}

// Starts each test with 255 ones, the position at the end and overwrite mode on. The framework
// builds a new object per test, so changes to the editor do not carry over.
class LineEditorFullLine : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < LineEditor::kMaxLength; ++i) editor.Feed(Key::Char('1'));
    // The number is written out so that a change of kMaxLength shows up here; the checks below
    // count on 255. A failure here is fatal, and the framework then skips the test body.
    ASSERT_EQ(editor.line.size(), 255u);
  }
  // The position is a parameter because tests move it before the refused key; a refusal must leave
  // it where it was.
  void ExpectUnchanged(std::size_t position) {
    EXPECT_EQ(editor.line, std::string(255, '1'));
    EXPECT_EQ(editor.position, position);
  }
  LineEditor editor;
};

TEST_F(LineEditorFullLine, ACharacterBeyond255RingsAndIsIgnored) {
  EXPECT_EQ(editor.Feed(Key::Char('2')), Outcome::Bell);
  ExpectUnchanged(255);
  editor.Feed(Key::Of(Kind::Home));
  // In insert mode the limit applies at any position, since each character lengthens the line. At
  // 0 it would push all 255 to the right.
  editor.Feed(Key::Of(Kind::Insert));
  EXPECT_EQ(editor.Feed(Key::Char('2')), Outcome::Bell);
  ExpectUnchanged(0);
}

// Replacing a character keeps the length at 255, so a full line must not block it: the limit
// concerns the resulting length, not the fact that the line is full.
TEST_F(LineEditorFullLine, OverwritingInsideAFullLineStillWorks) {
  editor.Feed(Key::Of(Kind::Home));
  EXPECT_EQ(editor.Feed(Key::Char('2')), Outcome::Editing);
  EXPECT_EQ(editor.line, "2" + std::string(254, '1'));
}

TEST_F(LineEditorFullLine, ATabThatWouldPassTheLimitRingsAndChangesNothing) {
  // From 248 a Tab would write up to 256 characters: refused as a whole.
  editor.position = 248;
  // The next stop after 248 is 256, eight blanks on. The seven that would still fit are not
  // written either.
  EXPECT_EQ(editor.Feed(Key::Of(Kind::Tab)), Outcome::Bell);
  ExpectUnchanged(248);
  // From 240 it overwrites 240..247 within the line.
  editor.position = 240;
  EXPECT_EQ(editor.Feed(Key::Of(Kind::Tab)), Outcome::Editing);
  // 240 ones, eight blanks and the seven ones from 248 to 254 add up to 255 again.
  EXPECT_EQ(editor.line, std::string(240, '1') + std::string(8, ' ') + std::string(7, '1'));
  EXPECT_EQ(editor.position, 248u);
}

}  // namespace

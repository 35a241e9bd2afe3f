// Reading numbers at a prompt: the typed line on the screen, and the re-prompting loop.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "number_input.h"
#include "program.h"

namespace frame {
namespace {

constexpr int kLastScrollingRow = 24;

void Write(Console& console, std::string_view text) {
  for (char c : text) console.PutChar(static_cast<std::uint8_t>(c));
}

// The line being typed as it stands on the screen. It starts where the prompt ended and runs
// on like output: past column 80 onto the next row, scrolling rows 1 to 24 when it passes
// row 24 (a line that starts on row 25 continues on row 24). The rows it has taken stay taken
// when it shrinks; only their cells are blanked.
class TypedLine {
 public:
  explicit TypedLine(Console& console)
      : console_(console), screen_(console.terminal().screen()), startColumn_(console.Column()) {
    rows_.push_back(console.Row());
  }

  // Shows `now` where a line of `shownLength` bytes was shown that equals `now` before index
  // `from` (LineEditor::kUnchanged: in every byte, so nothing is drawn).
  void Redraw(const std::string& now, std::size_t from, std::size_t shownLength) {
    if (from == LineEditor::kUnchanged) return;
    std::size_t i = from;
    for (; i < now.size(); ++i) Cell(i, true) = static_cast<std::uint8_t>(now[i]);
    for (; i < shownLength; ++i) Cell(i, false) = ' ';
  }

  // The visible cursor at the edit position. After a line that ends in column 80 it stays on
  // column 80, as the console's cursor does in the full-row state.
  void ShowCursor(std::size_t position, std::size_t length) {
    const std::size_t offset = Offset(position);
    if (position == length && EndsFullRow(offset)) {
      screen_.cursorRow = rows_[offset / kColumns - 1];
      screen_.cursorColumn = kColumns;
    } else {
      screen_.cursorRow = rows_[offset / kColumns];
      screen_.cursorColumn = static_cast<int>(offset % kColumns) + 1;
    }
  }

  // Leaves the console's cursor after the last character, as if the line had been printed.
  void PlaceConsoleAfter(std::size_t length) {
    const std::size_t offset = Offset(length);
    if (EndsFullRow(offset)) {
      console_.PlaceCursor(rows_[offset / kColumns - 1], kColumns + 1);
    } else {
      console_.PlaceCursor(rows_[offset / kColumns], static_cast<int>(offset % kColumns) + 1);
    }
  }

 private:
  // Cells from the start of the start row; the start column may be 81 (full-row state).
  std::size_t Offset(std::size_t index) const { return static_cast<std::size_t>(startColumn_ - 1) + index; }
  static bool EndsFullRow(std::size_t offset) { return offset > 0 && offset % kColumns == 0; }

  std::uint8_t& Cell(std::size_t index, bool extend) {
    const std::size_t offset = Offset(index);
    if (extend) {
      while (rows_.size() <= offset / kColumns) AddRow();
    }
    return screen_.At(rows_[offset / kColumns], static_cast<int>(offset % kColumns) + 1);
  }

  // The console's line break. A line of at most 255 bytes takes at most 5 rows, so no row
  // of it ever scrolls off the top.
  void AddRow() {
    const int last = rows_.back();
    if (last < kLastScrollingRow) {
      rows_.push_back(last + 1);
      return;
    }
    screen_.ScrollUp(1, kLastScrollingRow);
    for (int& row : rows_) {
      if (row <= kLastScrollingRow) --row;
    }
    rows_.push_back(kLastScrollingRow);
  }

  Console& console_;
  Screen& screen_;
  int startColumn_;
  std::vector<int> rows_;  // the screen row of each row of the line
};

// Reads one line at the cursor. Enter leaves the cursor at column 1 of the line below it.
std::string ReadLine(Console& console) {
  Terminal& terminal = console.terminal();
  LineEditor editor;
  TypedLine shown(console);
  shown.ShowCursor(0, 0);
  for (;;) {
    const Key key = terminal.ReadKey();
    if (key.kind == Key::Kind::EndOfInput) throw ProgramEnd{kExitEndOfInput};
    const std::size_t shownLength = editor.line.size();
    const LineEditor::Outcome outcome = editor.Feed(key);
    shown.Redraw(editor.line, editor.changedFrom, shownLength);
    shown.ShowCursor(editor.position, editor.line.size());
    switch (outcome) {
      case LineEditor::Outcome::Editing:
        break;
      case LineEditor::Outcome::Bell:
        terminal.Bell();
        break;
      case LineEditor::Outcome::Accepted:
        shown.PlaceConsoleAfter(editor.line.size());
        console.LineBreak();
        return editor.line;
      case LineEditor::Outcome::Break:
        shown.PlaceConsoleAfter(editor.line.size());
        Write(console, "*Break*");
        console.LineBreak();
        throw ProgramEnd{kExitBreak};
    }
  }
}

// Prompts and reads lines until one parses to a number that `acceptable` takes.
ParsedNumber ReadAcceptable(Console& console, std::string_view prompt, Target target,
                            const std::function<bool(const ParsedNumber&)>& acceptable) {
  for (;;) {
    Write(console, prompt);
    const ParsedNumber parsed = ParseNumberLine(ReadLine(console), target);
    if (parsed.status == ParsedNumber::Status::Ok && acceptable(parsed)) return parsed;
    console.LineBreak();
    if (parsed.status == ParsedNumber::Status::Overflow) {
      Write(console, "Overflow");
      console.LineBreak();
    } else if (parsed.status == ParsedNumber::Status::TypeMismatch) {
      Write(console, "Type mismatch");
      console.LineBreak();
    }
    Write(console, "Redo from start");
    console.LineBreak();
  }
}

}  // namespace

float ReadNumber(Console& console, std::string_view prompt) {
  return ReadAcceptable(console, prompt, Target::Single, [](const ParsedNumber&) { return true; }).single;
}

float ReadNumber(Console& console, std::string_view prompt, bool (*acceptable)(float)) {
  return ReadAcceptable(console, prompt, Target::Single, [acceptable](const ParsedNumber& parsed) {
           return acceptable == nullptr || acceptable(parsed.single);
         }).single;
}

std::int16_t ReadInteger(Console& console, std::string_view prompt) {
  return ReadAcceptable(console, prompt, Target::Integer16, [](const ParsedNumber&) { return true; }).integer;
}

}  // namespace frame

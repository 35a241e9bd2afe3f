/*
 * Turns bytes and editing moves into changes of the terminal's screen. The cursor is kept in that
 * screen and not here, so everything that writes through the same terminal continues from one
 * shared position.
 */
#include "unit_screen.h"

#include <algorithm>

namespace newtonsys {

void UnitScreen::PlaceCursor(int column, int row) {
  if (column < 1 || column > frame::kColumns || row < 1 || row > frame::kRows) return;
  screen().cursorColumn = column;
  screen().cursorRow = row;
}

void UnitScreen::Write(std::string_view bytes) {
  for (char byte : bytes) WriteByte(static_cast<std::uint8_t>(byte));
}

void UnitScreen::WriteByte(std::uint8_t byte) {
  if (byte == kBell) {
    terminal_.Bell();
    return;
  }
  // Other control bytes are stored in the cell like letters; they do not break the line.
  screen().At(CursorRow(), CursorColumn()) = byte;
  if (CursorColumn() < frame::kColumns) {
    ++screen().cursorColumn;
  } else {
    NewLine();
  }
}

void UnitScreen::NewLine() {
  screen().cursorColumn = 1;
  if (CursorRow() < frame::kRows) {
    ++screen().cursorRow;
  } else {
    screen().ScrollUp(1, frame::kRows);
  }
}

void UnitScreen::StepBack() {
  // Reverses the wrap made by WriteByte, so text that ran onto the next row can be erased back
  // across the edge.
  if (CursorColumn() > 1) {
    --screen().cursorColumn;
  } else if (CursorRow() > 1) {
    screen().cursorColumn = frame::kColumns;
    --screen().cursorRow;
  }
}

void UnitScreen::ClearToEndOfRow() {
  for (int column = CursorColumn(); column <= frame::kColumns; ++column) screen().At(CursorRow(), column) = ' ';
}

void UnitScreen::ClearRows(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, frame::kRows);
  // An empty range, such as 6 to 5, blanks nothing.
  if (first <= last) screen().Blank(first, last);
}

void UnitScreen::ClearScreen() {
  terminal_.BeforeClear();
  screen().Blank(1, frame::kRows);
  PlaceCursor(1, 1);
}

}  // namespace newtonsys

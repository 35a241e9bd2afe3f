// The screen rules of the field input unit, on the whole 80 x 25 screen: writing moves the
// cursor to column 1 of the next row after column 80 and scrolls the whole screen below row 25;
// there is no full-row state.
#pragma once
#include <cstdint>
#include <string_view>

#include "terminal.h"

namespace newtonsys {

class UnitScreen {
 public:
  static constexpr std::uint8_t kBell = 7;

  explicit UnitScreen(frame::Terminal& terminal) : terminal_(terminal) {}

  // Places the cursor; a position outside the screen leaves it where it is.
  void PlaceCursor(int column, int row);
  int CursorColumn() const { return screen().cursorColumn; }
  int CursorRow() const { return screen().cursorRow; }

  // Writes bytes at the cursor; the bell byte sounds the bell and writes nothing.
  void Write(std::string_view bytes);
  void WriteByte(std::uint8_t byte);
  // The cursor to column 1 of the next row, scrolling the whole screen on row 25.
  void NewLine();
  // The cursor one cell back, to column 80 of the row above from column 1 (not above row 1).
  void StepBack();
  // Blanks from the cursor to the end of its row; the cursor stays.
  void ClearToEndOfRow();
  // Blanks rows first to last (whole rows); the cursor stays.
  void ClearRows(int first, int last);
  // Blanks the whole screen and puts the cursor at (1, 1).
  void ClearScreen();

 private:
  frame::Screen& screen() { return terminal_.screen(); }
  const frame::Screen& screen() const { return terminal_.screen(); }

  frame::Terminal& terminal_;
};

}  // namespace newtonsys

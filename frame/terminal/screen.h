// The 80 x 25 text screen that every program writes to; the terminal only shows it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace frame {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Cells hold CP866 bytes; rows and columns count from 1.
struct Screen {
  std::array<std::array<std::uint8_t, kColumns>, kRows> cells;
  int cursorRow = 1;     // 1 to 25
  int cursorColumn = 1;  // 1 to 80: where the visible cursor stands
  // Counts scrolls of each kind so a backend can shift what it last showed instead of redrawing.
  std::uint64_t scrollsOfTop24 = 0;
  std::uint64_t scrollsOfAll = 0;

  Screen() { Blank(1, kRows); }

  std::uint8_t& At(int row, int column) { return cells[row - 1][column - 1]; }
  std::uint8_t At(int row, int column) const { return cells[row - 1][column - 1]; }

  // Blanks rows first to last (inclusive).
  void Blank(int first, int last) {
    for (int r = first; r <= last; ++r) cells[r - 1].fill(' ');
  }

  // Moves rows first+1..last up by one; row last becomes blank.
  void ScrollUp(int first, int last) {
    for (int r = first; r < last; ++r) cells[r - 1] = cells[r];
    cells[last - 1].fill(' ');
    if (first == 1 && last == 24) ++scrollsOfTop24;
    if (first == 1 && last == kRows) ++scrollsOfAll;
  }

  // The row as CP866 text without trailing blanks.
  std::string RowText(int row) const {
    const auto& line = cells[row - 1];
    std::size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ') --end;
    return std::string(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end));
  }
};

}  // namespace frame

// A sheet laid out on printed pages: which screens and which rows of which blank tables stand on
// each page. Every size is fixed in millimetres, so the layout is computed here, and the HTML
// gives each part these sizes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "sheets/sheet.h"

namespace labkit {

// The printable area of A4 within margins of 12 mm above and below and 15 mm at the sides.
struct PageArea {
  double width = 0, height = 0;
};
inline constexpr PageArea kPortrait{180, 273};
inline constexpr PageArea kLandscape{267, 186};
inline constexpr double kPageMarginTopMm = 12, kPageMarginSideMm = 15;

// The bands of every page: the header (student, group, variant, the page's number of the
// student's pages) and the footer (the command that rebuilds the sheet).
inline constexpr double kHeaderMm = 9, kFooterMm = 6;
// A screen of 25 rows of 10 pt text (1.15 lines), its outline and the gap below it.
inline constexpr double kScreenLineMm = 10 * 25.4 / 72 * 1.15;
inline constexpr double kScreenMm = 25 * kScreenLineMm + 6.5;
// A blank table: its caption, its head, each row for the pen, and the gap below it.
inline constexpr double kCaptionMm = 6, kHeadMm = 8, kRowMm = 7.5, kTableGapMm = 4;
// The columns: N narrow, every value column wide enough for a number written by hand, and for
// its head's name in 9 pt monospace.
inline constexpr double kNColumnMm = 12, kValueColumnMm = 22, kHeadCharMm = 9 * 25.4 / 72 * 0.602, kHeadPaddingMm = 3;
// A piece of a table has at least this many rows (or all of them), so no head stands alone.
inline constexpr int kFewestRowsOfAPiece = 3;

// The width of each column of the table, and the whole table's.
std::vector<double> ColumnWidthsMm(const BlankTable& table);
double TableWidthMm(const BlankTable& table);

struct PageBlock {
  enum class Kind { Screen, Table };
  Kind kind = Kind::Screen;
  std::size_t index = 0;  // into the sheet's screens or tables
  int firstRow = 0, rows = 0;  // a table's piece: its empty rows from firstRow
};

struct SheetPage {
  bool landscape = false;
  std::vector<PageBlock> blocks;
};

// The sheet's pages, filled in order: the screens whole, the tables split between pages where
// a page is full, each piece under the caption and head again. A table wider than the portrait
// page starts a landscape page; a landscape page takes the tables that follow while they fit.
std::vector<SheetPage> LayOutPages(const Sheet& sheet);

// The height a piece of `rows` rows of a table takes.
double TablePieceMm(int rows);

}  // namespace labkit

/*
 * Distributes a sheet's screens and table rows over pages, by arithmetic on fixed sizes.
 * LayOutPages places the screens first and then the tables, while Pages keeps the open page and
 * the height left on it. The column widths decide whether a table needs a landscape page.
 */
#include "sheets/sheet_pages.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace labkit {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "корень" is 12 bytes but 6
// characters.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

double BodyMm(bool landscape) { return (landscape ? kLandscape : kPortrait).height - kHeaderMm - kFooterMm; }

// The last page in the list is the open one, and left_ is the free height of its body. Add does
// not check the height, so callers ask Fits or Left first.
class Pages {
 public:
  void Add(PageBlock block, double height) {
    pages_.back().blocks.push_back(block);
    left_ -= height;
  }
  bool Fits(double height) const { return height <= left_; }
  bool Empty() const { return pages_.back().blocks.empty(); }
  bool Landscape() const { return pages_.back().landscape; }
  // An empty page is reused and only turned, so no blank page is left behind.
  void Open(bool landscape) {
    if (!Empty()) pages_.emplace_back();
    pages_.back().landscape = landscape;
    left_ = BodyMm(landscape);
  }
  double Left() const { return left_; }
  std::vector<SheetPage> Done() { return std::move(pages_); }

 private:
  std::vector<SheetPage> pages_{SheetPage{}};
  double left_ = BodyMm(false);
};

}  // namespace

std::vector<double> ColumnWidthsMm(const BlankTable& table) {
  std::vector<double> widths;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    // A name of 10 characters needs 10 * 1.91 + 3 = 22.1 mm, rounded up to 23; one of 9 stays at
    // the 22 mm minimum of a value column.
    const double name = static_cast<double>(Characters(table.columns[c])) * kHeadCharMm + kHeadPaddingMm;
    widths.push_back(std::ceil(std::max(c == 0 ? kNColumnMm : kValueColumnMm, name)));
  }
  return widths;
}

double TableWidthMm(const BlankTable& table) {
  const std::vector<double> widths = ColumnWidthsMm(table);
  return std::accumulate(widths.begin(), widths.end(), 0.0);
}

double TablePieceMm(int rows) { return kCaptionMm + kHeadMm + kRowMm * rows + kTableGapMm; }

std::vector<SheetPage> LayOutPages(const Sheet& sheet) {
  Pages pages;
  for (std::size_t s = 0; s < sheet.screens.size(); ++s) {
    if (!pages.Fits(kScreenMm)) pages.Open(false);
    pages.Add({PageBlock::Kind::Screen, s, 0, 0}, kScreenMm);
  }
  for (std::size_t t = 0; t < sheet.tables.size(); ++t) {
    const BlankTable& table = sheet.tables[t];
    const bool wide = TableWidthMm(table) > kPortrait.width;
    // A narrow table may follow on a landscape page already open, but a new page opened for it is
    // portrait.
    if (wide && !pages.Landscape()) pages.Open(true);
    // Each pass places a piece or opens a new page; an open page holds a piece of the fewest rows.
    for (int first = 0; first < table.rows;) {
      const int left = table.rows - first;
      // Rows that fit below the caption and head: (258 - 18) / 7.5 = 32 on an empty portrait page.
      // The result is negative when not even the head fits.
      const int fit = static_cast<int>(std::floor((pages.Left() - TablePieceMm(0)) / kRowMm));
      int rows = std::min(fit, left);
      // Neither this piece nor the rest is shorter than the fewest rows of a piece.
      if (rows < left && left - rows < kFewestRowsOfAPiece) rows = left - kFewestRowsOfAPiece;
      // With 4 rows left and room for 3, the line above cuts the piece to 1, so the table moves to
      // a new page whole.
      if (rows < std::min(left, kFewestRowsOfAPiece) && !pages.Empty()) {
        pages.Open(wide);
        continue;
      }
      // On an empty page at least one row is placed, so the loop ends.
      rows = std::max(rows, std::min(left, kFewestRowsOfAPiece));
      pages.Add({PageBlock::Kind::Table, t, first, rows}, TablePieceMm(rows));
      first += rows;
    }
  }
  return pages.Done();
}

}  // namespace labkit

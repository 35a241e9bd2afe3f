// The sheets laid out on pages: every row of every blank table placed once, in order, in pieces
// of a few rows at least; no page over its height, none but the last less than a quarter full;
// a table too wide for a portrait page on landscape pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "document/single_forms.h"
#include "programs/program_registry.h"
#include "sheets/sheet.h"
#include "sheets/sheet_pages.h"

namespace {

using labkit::PageBlock;
using labkit::SheetPage;

double BodyMm(const SheetPage& page) {
  return (page.landscape ? labkit::kLandscape : labkit::kPortrait).height - labkit::kHeaderMm - labkit::kFooterMm;
}

double FilledMm(const SheetPage& page) {
  double filled = 0;
  for (const PageBlock& b : page.blocks) filled += b.kind == PageBlock::Kind::Screen ? labkit::kScreenMm : labkit::TablePieceMm(b.rows);
  return filled;
}

// The layout's rules, whatever the sheet; returns the number of pages.
std::size_t CheckLayout(const labkit::Sheet& sheet) {
  const std::vector<SheetPage> pages = labkit::LayOutPages(sheet);
  std::vector<int> placed(sheet.tables.size(), 0);
  std::size_t screens = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_FALSE(pages[p].blocks.empty());
    EXPECT_LE(FilledMm(pages[p]), BodyMm(pages[p]) + 1e-9);
    if (p + 1 < pages.size()) {
      EXPECT_GE(FilledMm(pages[p]), BodyMm(pages[p]) / 4);
    }
    for (const PageBlock& b : pages[p].blocks) {
      if (b.kind == PageBlock::Kind::Screen) {
        EXPECT_EQ(b.index, screens++);
        continue;
      }
      const labkit::BlankTable& table = sheet.tables.at(b.index);
      EXPECT_EQ(b.firstRow, placed[b.index]) << table.caption;
      EXPECT_GE(b.rows, std::min(table.rows, labkit::kFewestRowsOfAPiece)) << table.caption;
      placed[b.index] += b.rows;
      if (labkit::TableWidthMm(table) > labkit::kPortrait.width) {
        EXPECT_TRUE(pages[p].landscape) << table.caption;
      }
      EXPECT_LE(labkit::TableWidthMm(table), (pages[p].landscape ? labkit::kLandscape : labkit::kPortrait).width);
    }
  }
  EXPECT_EQ(screens, sheet.screens.size());
  for (std::size_t t = 0; t < sheet.tables.size(); ++t) EXPECT_EQ(placed[t], sheet.tables[t].rows) << sheet.tables[t].caption;
  return pages.size();
}

// The programs' sheets over many variants, and the most pages a student gets.
TEST(SheetsPagesTest, EveryProgramsSheetsKeepTheRulesInFewPages) {
  const struct {
    const char* program;
    std::size_t mostPages;
  } cases[] = {{"odesolve", 3}, {"rootfind", 4}, {"expdata", 1}, {"extremum", 1}, {"linsys", 1}, {"newtonsys", 1}};
  for (const auto& c : cases) {
    const labkit::LabProgram& program = *labkit::FindProgram(c.program);
    std::size_t most = 0;
    for (float v = 1; v <= 60; ++v) {
      SCOPED_TRACE(std::string(c.program) + " " + labkit::VariantText(v));
      const labkit::Sheet sheet = labkit::BuildSheet(program, {"Иванов", "21"}, {v, 3, 21});
      for (const labkit::BlankTable& table : sheet.tables) {
        const std::vector<double> widths = labkit::ColumnWidthsMm(table);
        for (std::size_t k = 1; k < widths.size(); ++k) EXPECT_GE(widths[k], labkit::kValueColumnMm) << table.columns[k];
      }
      most = std::max(most, CheckLayout(sheet));
    }
    EXPECT_LE(most, c.mostPages) << c.program;
    std::cout << c.program << ": at most " << most << " pages per student\n";
  }
}

// A table wider than the portrait page goes on landscape pages, the screens before it stay
// upright; long tables are cut into pieces of a few rows at least.
TEST(SheetsPagesTest, WideTablesGoLandscapeAndLongOnesAreCut) {
  labkit::Sheet sheet;
  sheet.screens.resize(1, labkit::ScreenPage(25));
  sheet.tables.push_back({"narrow", {"N", "X", "Y"}, 40});
  sheet.tables.push_back({"wide", {"N", "a", "b", "c", "d", "e", "f", "g", "h", "i"}, 30});
  sheet.tables.push_back({"short", {"N", "X"}, 2});
  CheckLayout(sheet);
  const std::vector<SheetPage> pages = labkit::LayOutPages(sheet);
  EXPECT_FALSE(pages.front().landscape);
  EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const SheetPage& p) { return p.landscape; }));
  // A long head keeps its name within its column.
  EXPECT_GT(labkit::ColumnWidthsMm({"", {"N", "y1=y+h*f(x,y)/2"}, 1})[1], labkit::kValueColumnMm);
}

}  // namespace

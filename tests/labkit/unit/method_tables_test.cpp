// Method tables: the box drawing of the assignments, wide tables in parts, and the exact forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "document/method_tables.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

// Covers whole, single, double and text cells, plus a single with no value, which is drawn blank
// and becomes null in JSON.
MethodTable Small() {
  MethodTable table{"Bisection", {"N", "X", "f(X)", "move"}, {}, {"stopped"}};
  table.rows.push_back({TableCell::Whole(1), TableCell::Single(1.75f), TableCell::Single(-0.25f), TableCell::Text("ok")});
  table.rows.push_back({TableCell::Whole(2), TableCell::Single(std::nullopt), TableCell::Double(0.125),
                        TableCell::Text("")});
  // Indexes count from zero, so this marks .125 in the second row. The text shows the mark as an
  // asterisk, JSON as the pair [1,2] and HTML as a class.
  table.rows[1][2].marked = true;
  return table;
}

TEST(MethodTables, TextIsDrawnInTheAssignmentsBoxCharacters) {
  // A column is as wide as its widest cell, the asterisk included, plus a blank on each side.
  // Numbers stand to the right and lose the zero before the point; headings and text are centred.
  EXPECT_EQ(TableText(Small()),
            "Bisection\n"
            "┌───┬──────┬───────┬──────┐\n"
            "│ N │  X   │ f(X)  │ move │\n"
            "├───┼──────┼───────┼──────┤\n"
            "│ 1 │ 1.75 │  -.25 │  ok  │\n"
            "│ 2 │      │ .125* │      │\n"
            "└───┴──────┴───────┴──────┘\n"
            "stopped\n");
}

// Parts as few as fit, the columns shared evenly: never N with one column alone.
TEST(MethodTables, AWideTableIsDrawnInPartsThatFitEachRepeatingTheFirstColumn) {
  for (int columns = 2; columns <= 12; ++columns) {
    SCOPED_TRACE(std::to_string(columns) + " columns beside N");
    MethodTable table{"", {"N"}, {{TableCell::Whole(0)}}, {}};
    for (int c = 1; c <= columns; ++c) {
      table.columns.push_back("column" + std::to_string(c));
      table.rows[0].push_back(TableCell::Single(-1.234568E-03f * static_cast<float>(c)));
    }
    std::istringstream lines(TableText(table, 80));
    int heads = 0;
    std::string line, all;
    while (std::getline(lines, line)) {
      std::size_t width = 0, bars = 0;
      // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "│" is three bytes but
      // one place on the screen.
      for (unsigned char c : line) width += (c & 0xC0) != 0x80;
      for (std::size_t at = line.find("│"); at != std::string::npos; at = line.find("│", at + 1)) ++bars;
      EXPECT_LE(width, 80u) << line;
      if (line.rfind("│ N │", 0) == 0) {
        ++heads;
        // N with one column beside it draws three bars, with two columns four.
        EXPECT_GE(bars, 4u) << "N and one column alone: " << line;
      }
      all += line;
    }
    // A value such as -1.234568E-03 takes 13 places, 16 with its blanks and bar, and N takes 5.
    // Four columns need 5 + 4 * 16 = 69 places and fit in 80; five need 85 and must be split.
    EXPECT_EQ(heads > 1, columns > 4);
    // The blank after the name keeps "column1" from being found inside "column10".
    for (int c = 1; c <= columns; ++c) EXPECT_NE(all.find("column" + std::to_string(c) + " "), std::string::npos);
  }
}

TEST(MethodTables, JsonGivesEachSingleItsExactFormAndHtmlEscapes) {
  MethodTable table = Small();
  table.columns[3] = "a<b";
  table.rows[0][1] = TableCell::Single(7.038531E-26f);
  const nlohmann::json json = TableJson(table);
  EXPECT_EQ(json["rows"][0][1]["plain"], "7.038531E-26");
  EXPECT_EQ(json["rows"][0][1]["exact"], ExactText(7.038531E-26f));
  EXPECT_TRUE(json["rows"][1][1].is_null());
  // A double is a bare JSON number, whereas a single is an object with its plain and exact texts.
  EXPECT_EQ(json["rows"][1][2], 0.125);
  EXPECT_EQ(json["marked"], nlohmann::json::parse("[[1,2]]"));
  const std::string html = TableHtml(table);
  EXPECT_NE(html.find("<th>a&lt;b</th>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"n marked\">.125</td>"), std::string::npos);
}

}  // namespace
}  // namespace labkit

// A method's table as a key or a trace shows it: a head of column texts and rows of cells
// (singles as the screens print them, doubles, whole numbers, words), drawn with the box
// characters of the assignments in text, as an HTML table, or as JSON.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace labkit {

struct TableCell {
  enum class Kind { Empty, Single, Double, Whole, Text };
  Kind kind = Kind::Empty;
  float single = 0;
  double number = 0;
  long whole = 0;
  std::string text;
  bool marked = false;  // drawn out (a trace's first slip): "*" after it in text, a class in HTML

  static TableCell Single(float x);
  static TableCell Single(const std::optional<float>& x);  // nothing: an empty cell
  static TableCell Double(double x);
  static TableCell Whole(long n);
  static TableCell Text(std::string text);
};

struct MethodTable {
  std::string title;                // a line above the table; may be empty
  std::vector<std::string> columns;  // the head texts
  std::vector<std::vector<TableCell>> rows;  // a cell per column (missing ones at the end: empty)
  std::vector<std::string> notes = {};  // lines below it: a remark where the method stopped
};

// The text of a cell: a single in the screens' plain form ("-1.234568E-03"), a double in the
// same form to seven significant digits, an empty cell as nothing.
std::string CellText(const TableCell& cell);
void AppendCellText(std::string& out, const TableCell& cell);

// The text form: the title, the table in box characters and the notes, each line ended by
// "\n". A table wider than `width` columns is drawn in parts, each repeating the first column.
std::string TableText(const MethodTable& table, std::size_t width = 80);
void AppendTableText(std::string& out, const MethodTable& table, std::size_t width = 80);

// The HTML form: a <table class="method"> with its title as caption and the notes below it; a
// table too wide for an A4 page in parts as in text. TableCss() holds the style rules it needs.
std::string TableHtml(const MethodTable& table);
void AppendTableHtml(std::string& out, const MethodTable& table);
std::string_view TableCss();

// The JSON form: {"title", "columns", "rows", "notes", "marked"}. A single is
// {"value": ..., "plain": ..., "exact": ...} (the exact form reads back to the same single in
// the check);
// a double a number (null when not finite); a whole number a number; a word a string; an
// empty cell null. "marked" lists the [row, column] of marked cells, from 0.
nlohmann::json TableJson(const MethodTable& table);
// A single's JSON form as in a table, and any cell's.
nlohmann::json SingleJson(float x);
nlohmann::json CellJson(const TableCell& cell);

}  // namespace labkit

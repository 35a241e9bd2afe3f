// A student's own table checked row by row: each row as one step from the student's previous
// row, each value against that step's result within the rounding of the digits written.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "io/csv_table.h"

namespace labkit {

// One row's numbers in the order of a method's columns.
using RowValues = std::vector<double>;

// A cell a group of cells is computed from: in the previous row or in the row itself.
struct CellSource {
  bool previous = false;
  int column = 0;
};

// Cells of a row computed together from their sources. For the first row `previous` is null
// (the start data stand in its place, and sources in the previous row are skipped). Nothing
// when the cells cannot be formed from these values; a NaN for one cell that cannot.
struct CellGroup {
  std::vector<int> columns;
  std::vector<CellSource> sources;
  std::function<std::optional<RowValues>(const RowValues* previous, const RowValues& current)> expected;
};

struct StudentRow;
struct RowVerdict;

// What a known mistake is recomputed from: the student's rows as written, and the results of the
// method's steps from them (the row's verdict, its first slip the one to explain).
struct CauseInput {
  const RowValues* previous;  // null for the first row
  const RowValues& current;
  const StudentRow& row;
  const RowVerdict& verdict;
};

// A known mistake: the row as a student who made it would have computed it from his own values,
// a value for each cell the mistake gives and NaN for the others; several rows where the mistake
// takes several forms (none where it cannot be made here).
struct SlipCause {
  std::string_view id;     // the stable name of the JSON: "wrong_half"
  std::string_view words;  // what the student did, in English (translated where shown)
  std::function<std::vector<RowValues>(const CauseInput&)> rows;
};

struct NamedCause {
  std::string id;
  std::string words;  // translated
};

// A method as the check of a student's table sees it.
struct TracedMethod {
  std::vector<std::string> columns;  // the numbers of the table head, N and move left out
  bool moveColumn = false;           // a "move" column may stand last; it is read and not checked
  // Heads as the tables of earlier versions wrote them, read as the column they name now.
  std::map<std::string, std::string> formerNames = {};
  int firstN = 1;                    // the N of the first row
  int maxRows = 0;                   // the rows the method makes at most
  // Where the method's last row holds the final point alone (odesolve's row N = n: X and Y), its
  // columns: that row may leave the others empty, and the table may end before it.
  std::vector<int> closingColumns = {};
  // In the order a student computes the cells, and each group's columns so: the order in which
  // slips are told, the first of them the first cell computed wrongly.
  std::vector<CellGroup> groups;
  // Why the method makes no row at all from the start data; empty when it makes the first.
  std::string noFirstRow;
  // Why the method makes no row after row N (the stopping test is met, or it cannot go on);
  // empty when it goes on.
  std::function<std::string(int n, const RowValues& row)> endAfter;
  // The method's own mistakes, in the order they are named; the general ones come before them.
  std::vector<SlipCause> causes = {};
};

struct StudentCell {
  std::string text;
  double value = 0;  // NaN where empty
  double halfUnit = 0;
  bool empty = false;  // a cell a closing row leaves out
};

struct StudentRow {
  int line = 0;  // the line of the file
  int n = 0;
  std::vector<StudentCell> cells;  // in the order of the method's columns
  RowValues Values() const;
};

// What keeps a table from being read: its line (1 the header), the column (none: the row or the
// table as a whole), the cell as written and what is wrong.
struct TableProblem {
  int line = 0;
  std::string column, text, why;
};

// A table that cannot be read: every problem found, in the order of the file (what() is the
// first one's why).
struct TableError : std::runtime_error {
  explicit TableError(std::vector<TableProblem> found)
      : std::runtime_error(found.front().why), problems(std::move(found)) {}
  std::vector<TableProblem> problems;
};

// The header names the columns of the head in any order (N and move optional; blanks around a
// name ignored, "−" read as "-", a former name read as the column it names now), and each row holds a written number in every column
// (a closing row in its closing columns alone, the others empty or written). N, where
// given, counts the rows from firstN. A whole number in a row with decimals is taken to the
// row's finest decimals (2 in a row of 1.750 stands for 2.000). Throws TableError with every
// problem of the header, or else with every unreadable row and cell.
std::vector<StudentRow> ReadStudentTable(const TracedMethod& method, const CsvTable& table);

// ok: the cell follows from the student's own values and agrees with the slip-free run from the
// start data; carried: it follows from the student's values only, since earlier ones were wrong;
// slip: it does not follow from them.
enum class StepVerdict { Ok, Carried, Slip };

struct CellVerdict {
  std::string column;
  std::string written;
  double expected = 0;   // the step's result from the student's values; NaN where it gives none
  double tolerance = 0;
  StepVerdict verdict = StepVerdict::Ok;
  bool leftOut = false;  // a cell a closing row leaves empty: it has no verdict and is not counted
};

struct RowVerdict {
  int n = 0;
  int line = 0;
  std::vector<CellVerdict> cells;  // in the order of the method's columns; none after the end
  std::vector<int> slips;          // the cells that slip, in the order they are computed
  // The row comes after the method's end; or a remark of the method at this row.
  bool afterEnd = false;
  std::string remark;
  // The mistakes that explain the first slip of the row, the one named first.
  std::vector<NamedCause> causes;
  bool Follows() const { return !afterEnd && slips.empty(); }
  const CellVerdict& FirstSlip() const { return cells[static_cast<std::size_t>(slips.front())]; }
};

struct VerdictCounts {
  int ok = 0, carried = 0, slip = 0;
  int rowsFollowingAfterFirstSlip = 0;  // rows after the first slip's row that follow
};

struct TraceReport {
  std::vector<RowVerdict> rows;
  // Empty when the table ends where the method ends from the student's values; else why not.
  std::string ending;
  std::optional<std::size_t> firstSlip;  // index into rows
  VerdictCounts counts;
  bool Correct() const { return !firstSlip && ending.empty(); }
};

// The tolerance of a cell: half a unit in its last written digit, plus, for each source cell,
// the largest change that moving that source by its own half unit (up or down) makes in the
// step's result, plus two units in the last place of a single. The slip-free run goes along with
// the student's rows: each of its cells the student's value where that agrees with the run's
// step, its own result where not.
TraceReport CheckStudentTable(const TracedMethod& method, const std::vector<StudentRow>& rows);

}  // namespace labkit

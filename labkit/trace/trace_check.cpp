/*
 * Judges a student's table cell by cell against a method's steps. ReadStudentTable turns the CSV
 * into rows with one cell per method column, or throws with the problems it gathered;
 * CheckStudentTable needs such rows, at least one. A checked row has its steps computed twice:
 * from the student's own previous row, which finds slips, and from a reference row corrected as it
 * goes, which shows values spoiled by an earlier slip. That reference is carried from row to row,
 * so the rows must be taken in order.
 */
#include "trace/trace_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "language/texts.h"
#include "trace/trace_causes.h"
#include "trace/trace_written.h"

namespace labkit {
namespace {

constexpr std::string_view kMoveColumn = "move";
constexpr std::string_view kNColumn = "N";
// Two units in the last place of a single, relative: the rounding of a value the method stores.
const double kSingleSlack = 2 * std::ldexp(1.0, -23);

// Trims spaces and swaps the typographic minus for a hyphen, so that both spellings match a
// method's names. The sign takes three bytes in UTF-8, hence the 3.
std::string HeaderName(std::string name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  for (std::size_t at; (at = name.find("\u2212")) != std::string::npos;) name.replace(at, 3, "-");
  return name;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

RowValues StudentRow::Values() const {
  RowValues values;
  for (const StudentCell& cell : cells) values.push_back(cell.value);
  return values;
}

namespace {

// The header's columns by name, with the index of each one's cell; its problems added to `problems`.
std::map<std::string, std::size_t> HeaderIndex(const TracedMethod& method, const CsvRow& header,
                                               std::vector<TableProblem>& problems) {
  std::map<std::string, std::size_t> index;
  for (std::size_t k = 0; k < header.cells.size(); ++k) {
    std::string name = HeaderName(header.cells[k]);
    // Former names are replaced before the checks, so a header with both the old and the new name
    // of a column counts as naming it twice.
    if (const auto former = method.formerNames.find(name); former != method.formerNames.end()) name = former->second;
    const bool known = name == kNColumn || (method.moveColumn && name == kMoveColumn) ||
                       std::find(method.columns.begin(), method.columns.end(), name) != method.columns.end();
    if (!known) {
      problems.push_back({header.line, name, header.cells[k],
                          Tr("is not a column of this table (its columns: {1})",
                             "N, " + Joined(method.columns) + (method.moveColumn ? ", move" : ""))});
    } else if (!index.emplace(name, k).second) {
      problems.push_back({header.line, name, header.cells[k], Tr("stands twice")});
    }
  }
  // Only the method's own columns are required; N and move may be absent.
  for (const std::string& name : method.columns) {
    if (!index.count(name)) problems.push_back({header.line, name, "", Tr("is missing from the header line")});
  }
  return index;
}

// Row `count` of the table (0: the first below the header); its problems added to `problems`.
StudentRow ReadStudentRow(const TracedMethod& method, const std::map<std::string, std::size_t>& index,
                          const CsvRow& row, int count, bool decimalComma, std::vector<TableProblem>& problems) {
  StudentRow student;
  student.line = row.line;
  // The row number comes from the position in the file: with firstN 0 the third row is 2. A
  // written N is only compared with it.
  student.n = method.firstN + count;
  if (const auto n = index.find(std::string(kNColumn)); n != index.end()) {
    const std::string& text = row.cells[n->second];
    const auto written = ReadWritten(text, false);
    if (!written || written->value != student.n) {
      problems.push_back({row.line, std::string(kNColumn), text,
                          Tr("should be {1}: the rows count from {2} in the order of the file", student.n,
                             method.firstN)});
    }
  }
  // Blanks are allowed only in the last row the method can make, and there only outside
  // closingColumns: with maxRows 5 that is count 4.
  const bool closing = !method.closingColumns.empty() && count == method.maxRows - 1;
  std::vector<bool> whole;
  for (int c = 0; c < static_cast<int>(method.columns.size()); ++c) {
    const std::string& name = method.columns[static_cast<std::size_t>(c)];
    const std::string& text = row.cells[index.at(name)];
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    if (blank && closing &&
        std::find(method.closingColumns.begin(), method.closingColumns.end(), c) == method.closingColumns.end()) {
      student.cells.push_back({text, std::nan(""), 0, true});
      whole.push_back(false);
      continue;
    }
    const auto written = ReadWritten(text, decimalComma);
    // A failed cell is not stored, so the later cells shift. Such a row does not reach the checks,
    // because the problem added here makes ReadStudentTable throw.
    if (!written) {
      problems.push_back(
          {row.line, name, text, blank ? Tr("is empty: every cell of the table is needed") : Tr("is not a number")});
      continue;
    }
    student.cells.push_back({text, written->value, written->halfUnit});
    whole.push_back(written->whole);
  }
  // A whole number among decimals is taken to the row's finest decimals: 2 stands for 2.000.
  double finest = 0;
  // finest is the smallest half unit among the cells not written as whole numbers, 0 while none is
  // found. With 0.005 and 0.0005 in the row, a whole number's half unit comes down to 0.0005; a
  // row of whole numbers alone is left as it is.
  for (std::size_t k = 0; k < whole.size(); ++k) {
    const double half = student.cells[k].halfUnit;
    if (!whole[k] && !student.cells[k].empty && (finest == 0 || half < finest)) finest = half;
  }
  for (std::size_t k = 0; k < whole.size(); ++k) {
    if (whole[k] && finest > 0) student.cells[k].halfUnit = std::min(student.cells[k].halfUnit, finest);
  }
  return student;
}

}  // namespace

std::vector<StudentRow> ReadStudentTable(const TracedMethod& method, const CsvTable& table) {
  if (table.rows.empty()) throw TableError({{1, "", "", Tr("the table has no header line")}});
  const CsvRow& header = table.rows.front();
  std::vector<TableProblem> problems;
  const std::map<std::string, std::size_t> index = HeaderIndex(method, header, problems);
  // Header problems end the reading at once, since the row reader looks up each column with
  // index.at and relies on finding it. Row problems are collected over the whole file and thrown
  // together.
  if (!problems.empty()) throw TableError(std::move(problems));
  std::vector<StudentRow> rows;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (row.cells.size() != header.cells.size()) {
      problems.push_back({row.line, "", "",
                          TrPlural("holds {1} cell; the header names {2}", "holds {1} cells; the header names {2}",
                                   static_cast<long>(row.cells.size()), row.cells.size(), header.cells.size())});
      continue;
    }
    rows.push_back(ReadStudentRow(method, index, row, static_cast<int>(r - 1), table.decimalComma(), problems));
  }
  if (!problems.empty()) throw TableError(std::move(problems));
  if (rows.empty()) throw TableError({{header.line, "", "", Tr("the table has no rows below its header line")}});
  return rows;
}

namespace {

// A group's results from one run's rows, each with its tolerance; nothing where the step cannot
// be formed. The half units are the student's cells' wherever the values come from.
struct GroupResult {
  RowValues values, tolerances;
};

// Evaluates the group's step, then measures how far the digits of its sources could move it. Each
// source is shifted alone by plus and minus its half unit, and the larger change counts. For a sum
// of two cells with half units of 0.005 that adds up to 0.01; with a result cell also at 0.005 the
// tolerance is 0.015 plus the slack for singles.
std::optional<GroupResult> Result(const CellGroup& group, const RowValues* previous, const RowValues& current,
                                  const StudentRow* previousRow, const StudentRow& currentRow) {
  const auto expected = group.expected(previous, current);
  if (!expected) return std::nullopt;
  // Each source may be off by its own half unit at once: their carried changes add up.
  std::vector<double> carried(group.columns.size(), 0);
  for (const CellSource& source : group.sources) {
    // A first row has no previous one, and previousRow is then null too, so it must not be
    // dereferenced.
    if (source.previous && !previous) continue;
    const StudentRow& row = source.previous ? *previousRow : currentRow;
    std::vector<double> largest(group.columns.size(), 0);
    for (double sign : {-1.0, 1.0}) {
      RowValues before = previous ? *previous : RowValues{}, now = current;
      RowValues& moved = source.previous ? before : now;
      moved[source.column] += sign * row.cells[source.column].halfUnit;
      const auto shifted = group.expected(previous ? &before : nullptr, now);
      if (!shifted) continue;
      for (std::size_t k = 0; k < group.columns.size(); ++k) {
        const double change = std::fabs((*shifted)[k] - (*expected)[k]);
        if (std::isfinite(change)) largest[k] = std::max(largest[k], change);
      }
    }
    for (std::size_t k = 0; k < group.columns.size(); ++k) carried[k] += largest[k];
  }
  GroupResult result{*expected, {}};
  for (std::size_t k = 0; k < group.columns.size(); ++k) {
    const double value = (*expected)[k];
    const double halfUnit = currentRow.cells[group.columns[k]].halfUnit;
    result.tolerances.push_back(halfUnit + carried[k] + kSingleSlack * std::fabs(value));
  }
  return result;
}

bool Within(double value, double expected, double tolerance) { return std::fabs(value - expected) <= tolerance; }

// One row's verdicts: each cell against the method's step from the student's previous row, and
// against the slip-free run's; `reference` holds the run's previous row and becomes its row.
void CheckRow(const TracedMethod& method, const StudentRow* previous, const StudentRow& current, RowValues& reference,
              RowVerdict& verdict) {
  const RowValues previousValues = previous ? previous->Values() : RowValues{};
  const RowValues currentValues = current.Values();
  // The old reference serves as the run's previous row, while the new one starts as a copy of the
  // student's. Cells that agree with the run keep the student's digits, so ordinary rounding does
  // not pile up: where the run gives 0.66667 and 0.667 is within tolerance, it goes on from 0.667.
  const RowValues referencePrevious = reference;
  reference = currentValues;
  for (std::size_t k = 0; k < current.cells.size(); ++k) {
    verdict.cells.push_back({method.columns[k], current.cells[k].text, NAN, 0, StepVerdict::Ok, current.cells[k].empty});
  }
  for (const CellGroup& group : method.groups) {
    // The first result sees the student's row unchanged, the second the reference row as corrected
    // so far. A group that feeds another therefore has to come before it in method.groups.
    const auto own = Result(group, previous ? &previousValues : nullptr, currentValues, previous, current);
    const auto run = Result(group, previous ? &referencePrevious : nullptr, reference, previous, current);
    for (std::size_t k = 0; k < group.columns.size(); ++k) {
      const int column = group.columns[k];
      const double written = current.cells[column].value;
      CellVerdict& cell = verdict.cells[column];
      if (cell.leftOut) continue;
      const bool checked = own && !std::isnan(own->values[k]);
      const bool runChecked = run && !std::isnan(run->values[k]);
      if (checked) cell.expected = own->values[k], cell.tolerance = own->tolerances[k];
      // Without a result from the student's own row there is nothing to break, so the cell
      // follows. If the run has no result either, it agrees; if only the run lacks one, the cell
      // disagrees and the reference turns NaN.
      const bool follows = !checked || Within(written, own->values[k], own->tolerances[k]);
      const bool agrees = runChecked ? Within(written, run->values[k], run->tolerances[k]) : !checked;
      if (!agrees) reference[column] = runChecked ? run->values[k] : NAN;
      // Say a method halves a value and row 1 has 3 where 2 is right. In row 2, 1.5 follows from
      // the 3 but the run gives 1, so the cell is Carried; a 1 there would be a Slip, since the
      // student's own row is judged first.
      cell.verdict = !follows ? StepVerdict::Slip : agrees ? StepVerdict::Ok : StepVerdict::Carried;
      if (!follows) verdict.slips.push_back(column);
    }
  }
}

// Whether the method ends after a row, judged within the rounding of the digits written: a
// stopping test that one cell moved by its half unit would turn is met and not met alike.
struct RowEnd {
  std::string reason;  // why it ends, where it may
  bool mayEnd = false, mayGoOn = false;
};

// Asks the stopping test about the row as written, then with each cell moved alone by its half
// unit. If the test were "below 0.01", a cell of 0.010 with half unit 0.0005 would give both
// answers: 0.0095 ends, 0.0105 goes on. The row as written is asked first, so its reason wins if
// it ends.
RowEnd EndAfter(const TracedMethod& method, const StudentRow& row) {
  RowEnd end;
  const RowValues values = row.Values();
  const auto consider = [&](const RowValues& v) {
    const std::string reason = method.endAfter(row.n, v);
    if (reason.empty()) {
      end.mayGoOn = true;
    } else {
      if (!end.mayEnd) end.reason = reason;
      end.mayEnd = true;
    }
  };
  consider(values);
  for (std::size_t k = 0; k < values.size(); ++k) {
    for (double sign : {-1.0, 1.0}) {
      RowValues moved = values;
      moved[k] += sign * row.cells[k].halfUnit;
      consider(moved);
    }
  }
  return end;
}

}  // namespace

TraceReport CheckStudentTable(const TracedMethod& method, const std::vector<StudentRow>& rows) {
  TraceReport report;
  RowValues reference;  // the slip-free run's previous row
  for (std::size_t r = 0; r < rows.size(); ++r) {
    RowVerdict verdict;
    verdict.n = rows[r].n;
    verdict.line = rows[r].line;
    const StudentRow* previous = r > 0 ? &rows[r - 1] : nullptr;
    std::string end = method.noFirstRow;
    if (previous && end.empty()) {
      const RowEnd previousEnd = EndAfter(method, *previous);
      // The row counts as too late only when no reading of the previous row lets the method go on.
      // The reason is then set, since EndAfter records at least one of the two answers.
      if (!previousEnd.mayGoOn) end = previousEnd.reason;
    }
    if (end.empty() && static_cast<int>(r) >= method.maxRows) end = Tr("the method makes no more rows");
    if (!end.empty()) {
      verdict.afterEnd = true;
      const std::string after =
          previous && method.noFirstRow.empty() ? Tr("row {1}", previous->n) : Tr("the start data");
      verdict.remark = method.noFirstRow.empty() ? Tr("comes after the method's end at {1}: {2}", after, end)
                                                 : Tr("comes after the method's end with {1}: {2}", after, end);
      // Stored without cells, so it adds nothing to the counts of verdicts below.
      report.rows.push_back(verdict);
      if (report.ending.empty()) report.ending = Tr("the table goes on after {1}: {2}", after, end);
      continue;
    }
    CheckRow(method, previous, rows[r], reference, verdict);
    verdict.causes = CausesOfFirstSlip(method, previous, rows[r], verdict);
    const RowEnd rowEnd = EndAfter(method, rows[r]);
    if (rowEnd.mayEnd) verdict.remark = rowEnd.reason;
    // Taken before the push, when the size of report.rows is the index this row will get.
    if (!verdict.slips.empty() && !report.firstSlip) report.firstSlip = report.rows.size();
    report.rows.push_back(verdict);
  }
  // A closing row holding the final point alone may be left out.
  const int complete = method.maxRows - (method.closingColumns.empty() ? 0 : 1);
  // With maxRows 5 and closing columns, four rows are complete. A shorter table is reported only
  // if its last row cannot end the method even within its rounding.
  if (report.ending.empty() && static_cast<int>(rows.size()) < complete &&
      !EndAfter(method, rows.back()).mayEnd) {
    report.ending = Tr("the table stops at row {1}, but the method goes on from it: its stopping test is not met",
                       rows.back().n);
  }
  VerdictCounts& counts = report.counts;
  for (std::size_t r = 0; r < report.rows.size(); ++r) {
    for (const CellVerdict& cell : report.rows[r].cells) {
      if (cell.leftOut) continue;
      ++(cell.verdict == StepVerdict::Ok ? counts.ok : cell.verdict == StepVerdict::Carried ? counts.carried : counts.slip);
    }
    if (report.firstSlip && r > *report.firstSlip && report.rows[r].Follows()) ++counts.rowsFollowingAfterFirstSlip;
  }
  return report;
}

}  // namespace labkit

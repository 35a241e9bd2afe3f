/*
 * Turns the rows of a class's CSV file into graded rows, refused rows and cell errors.
 * ClassGrader's constructor checks the header once and throws a LayoutError if its columns do not
 * suit the program. Grade can then be called for one batch of data rows after another, splitting
 * each into chunks that fill results of their own, joined at the end. A bad cell stops only its
 * own row, which goes to the refused list with its cells as written. GradeTable does the same for
 * a table held whole.
 */
#include "grade/grade_rows.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "grade/program_grading.h"
#include "io/row_chunks.h"
#include "grade/row_cells.h"
#include "language/texts.h"
#include "programs/variant_list.h"

namespace labkit {
namespace {

// Accepts "c" and one to five digits without a leading zero: "c1" and "c12" pass, "c", "c0" and
// "c01" do not. The length limit keeps the number at 99999 or below, so std::stoi in MatchHeader
// cannot overflow.
bool IsCoefficientColumn(const std::string& name) {
  if (name.size() < 2 || name[0] != 'c' || name[1] == '0' || name.size() > 6) return false;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The header's columns by name, checked against the program's; the number of c1 ... columns.
std::map<std::string, std::size_t> MatchHeader(CheckedProgram program, const CsvRow& header, int& coefficients) {
  std::map<std::string, std::size_t> columns;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string& name = header.cells[i];
    // emplace leaves the first entry in place and reports the second, which would otherwise be
    // dropped unnoticed.
    if (!columns.emplace(name, i).second) throw LayoutError(Tr("column {1} appears twice", Quoted(name)));
  }
  // Stays 0 for the other programs, whose headers are not searched for coefficients. For Expdata
  // the highest number counts, not how many columns there are: c1 and c3 give 3, and each name
  // AnswerColumns lists for 3 must then be in the header.
  coefficients = 0;
  if (program == CheckedProgram::Expdata) {
    for (const auto& [name, index] : columns) {
      if (IsCoefficientColumn(name)) coefficients = std::max(coefficients, std::stoi(name.substr(1)));
    }
  }
  std::set<std::string> expected{std::string(kStudentColumn), std::string(kVariantColumn)};
  for (const std::string& name : AnswerColumns(program, coefficients)) expected.insert(name);
  // Identity columns are allowed but not required, so they are added to `known` alone. Missing
  // columns are looked for before unknown ones: a misspelt required column is reported as missing.
  std::set<std::string> known = expected;
  for (std::string_view name : kIdentityColumns) known.emplace(name);
  for (const std::string& name : expected) {
    if (!columns.count(name)) {
      throw LayoutError(Tr("the header has no column {1} (see `labkit grade {2} --template`)", Quoted(name),
                           NameOf(program)));
    }
  }
  for (const auto& [name, index] : columns) {
    if (!known.count(name)) {
      throw LayoutError(Tr("unknown column {1} for {2}", Quoted(name), NameOf(program)));
    }
  }
  return columns;
}

// A row with another number of cells than the header: one error, naming the first cell
// too many or the first column without a cell.
bool CellCountFits(const CsvRow& row, const CsvRow& header, std::vector<RowError>& errors) {
  // With a header of 5 cells, a row of 7 is reported at "cell 6" with the text of cells[5], and a
  // row of 3 under the name of the header's fourth column, header.cells[3].
  const std::size_t have = row.cells.size(), want = header.cells.size();
  if (have == want) return true;
  if (have > want) {
    errors.push_back({row.line, Tr("cell {1}", want + 1), row.cells[want],
                      TrPlural("is one cell too many: the header has {1}", "is one cell too many: the header has {1}", want, want)});
  } else {
    errors.push_back({row.line, header.cells[have], "",
                      TrPlural("has no cell: the row has {1} of the header's {2}", "has no cell: the row has {1} of the header's {2}",
                               have, have, want)});
  }
  return false;
}

// Grades one row into `result`, or counts it refused with its errors.
bool IsComment(const CsvRow& row) { return !row.cells.empty() && row.cells.front().rfind('#', 0) == 0; }

// A comment row leaves no trace; any other row ends in exactly one of `graded` and `refused`. The
// student and identity are taken before the first check that can fail, since refuse() moves them
// out of `graded`. For that reason it may run only once, with `graded` left alone afterwards.
void GradeRow(CheckedProgram program, const CsvRow& row, const CsvRow& header, const ColumnIndex& columns,
              bool decimalComma, int coefficients, GradeResult& result) {
  if (IsComment(row)) return;
  RowCells cells(row, columns, decimalComma, result.errors);
  GradedRow graded;
  graded.line = row.line;
  graded.student = cells.Text(kStudentColumn);
  for (const std::string& column : result.identityColumns) graded.identity.emplace_back(cells.Text(column));
  // A refused row keeps who it was and every cell as written.
  auto refuse = [&] {
    RefusedRow refused{row.line, std::move(graded.student), std::string(cells.Text(kVariantColumn)),
                       std::move(graded.identity), {}};
    for (const std::string& column : result.answerColumns) refused.answers.emplace_back(cells.Text(column));
    result.refused.push_back(std::move(refused));
  };
  // Checked before any number is read, so a row with shifted cells gets this one error and not a
  // further one for each cell that landed in the wrong column.
  if (!CellCountFits(row, header, result.errors)) {
    refuse();
    return;
  }
  graded.answers.reserve(result.answerColumns.size());
  const std::optional<float> v = cells.Single(kVariantColumn);
  if (v && !VariantRefusal(*v).empty()) cells.Refuse(kVariantColumn, VariantRefusal(*v));
  // The dereference relies on AllRead() being false whenever Single() gave no value.
  if (cells.AllRead()) graded.variant = *v;
  // The answers are read (and refused) also when the variant was refused, so that every bad
  // cell of the row is named at once; the grading itself needs an accepted variant.
  const bool gradedOk = GradeProgramRow(program, cells, cells.AllRead() ? v : std::nullopt, coefficients, graded);
  // AllRead() is asked again because GradeProgramRow has read the answer cells since the last
  // time.
  if (gradedOk && cells.AllRead()) {
    for (AnswerLine& answer : graded.answers) answer.given = cells.Text(answer.column);
    result.graded.push_back(std::move(graded));
  } else {
    refuse();
  }
}

}  // namespace

ClassGrader::ClassGrader(CheckedProgram program, const CsvRow& header, char separator, bool byteOrderMark)
    : header_(header) {
  columns_.program = program;
  columns_.separator = separator;
  columns_.byteOrderMark = byteOrderMark;
  // Must come before AnswerColumns below, as it sets coefficients_.
  const std::map<std::string, std::size_t> byName = MatchHeader(program, header, coefficients_);
  index_.assign(byName.begin(), byName.end());
  // The map runs by name; the index is put back into the header's order. Columns "b,a" come out of
  // the map as a (1), b (0) and are sorted to b, a.
  std::sort(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  columns_.answerColumns = AnswerColumns(program, coefficients_);
  // Identity columns keep the order of kIdentityColumns, whatever their order in the header, and
  // those the header lacks are left out.
  for (std::string_view name : kIdentityColumns) {
    if (byName.count(std::string(name))) columns_.identityColumns.emplace_back(name);
  }
  columns_.residualColumns = ResidualColumns(program);
}

GradeResult ClassGrader::Grade(std::span<const CsvRow> rows) const {
  auto gradeRows = [&](std::size_t begin, std::size_t end) {
    GradeResult part;
    // GradeRow takes its column names from the result it fills; without these two lists the
    // identity and the refused answers would stay empty.
    part.identityColumns = columns_.identityColumns;
    part.answerColumns = columns_.answerColumns;
    for (std::size_t r = begin; r < end; ++r) {
      // The decimal comma goes with the separator ';' alone; where the comma separates cells,
      // "0,5" would already be two of them.
      GradeRow(columns_.program, rows[r], header_, index_, columns_.separator == ';', coefficients_, part);
    }
    return part;
  };
  // columns_ holds the layout and no rows, so every batch starts with empty lists and carries the
  // column names itself.
  GradeResult result = columns_;
  // Parts are appended in the order InChunks returns them; the file order of all three lists rests
  // on it.
  for (GradeResult& part : InChunks(rows.size(), gradeRows)) {
    std::move(part.graded.begin(), part.graded.end(), std::back_inserter(result.graded));
    std::move(part.errors.begin(), part.errors.end(), std::back_inserter(result.errors));
    std::move(part.refused.begin(), part.refused.end(), std::back_inserter(result.refused));
  }
  return result;
}

// The table needs at least its header row, which front() reads and subspan(1) skips. With nothing
// after it, the result has the columns and no rows.
GradeResult GradeTable(CheckedProgram program, const CsvTable& table) {
  const ClassGrader grader(program, table.rows.front(), table.separator, table.byteOrderMark);
  return grader.Grade(std::span<const CsvRow>(table.rows).subspan(1));
}

}  // namespace labkit

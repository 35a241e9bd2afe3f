// Grading a class's file: each row's answers checked by the program's own core, exactly as
// its check mode checks the same answers typed at its prompts.
#pragma once
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "io/csv_table.h"
#include "programs/grade_layouts.h"
#include "residual.h"

namespace labkit {

// One answer of a graded row: what the student gave, what the check compares it with, and
// its share of the residual (the check's residual of this answer alone, the others at their
// references, which is weight x (answer - reference)^2 rounded to single). Start data
// (interval ends, start points) have no reference; neither has an answer whose reference run
// stopped without one.
struct AnswerLine {
  std::string column;
  std::optional<float> answer;  // the single the check read from the cell
  std::optional<float> reference;
  std::optional<frame::Residual> share;
  std::string given;  // the cell exactly as written
  // The check skips it, so any value serves (rootfind: a run that ends before row 3).
  bool anyValueServes = false;
};

struct GradedRow {
  int line = 0;
  std::string student;
  std::vector<std::string> identity;  // the cells of GradeResult::identityColumns
  float variant = 0;
  // One per residual column; nothing where the check prints no such line (expdata degree 0).
  std::vector<std::optional<frame::Residual>> residuals;
  std::vector<AnswerLine> answers;
};

// A refused cell: where, what stood there, and why.
struct RowError {
  int line = 0;
  std::string column;
  std::string cell;
  std::string why;
};

// A problem with the file as a whole (header columns): nothing is graded.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A refused row: who it was and every cell as it stood.
struct RefusedRow {
  int line = 0;
  std::string student, variant;
  std::vector<std::string> identity;  // the cells of GradeResult::identityColumns
  std::vector<std::string> answers;   // the cells of GradeResult::answerColumns
};

struct GradeResult {
  CheckedProgram program{};
  char separator = ',';
  bool byteOrderMark = false;  // as the input had
  std::vector<std::string> identityColumns;  // those of kIdentityColumns the file has, in that order
  std::vector<std::string> answerColumns;  // as in the output, in the dialogue's order
  std::vector<std::string> residualColumns;
  std::vector<GradedRow> graded;  // in file order
  std::vector<RowError> errors;   // in file order; a row may have several
  std::vector<RefusedRow> refused;  // in file order
};

// A class file graded a batch of rows at a time: the header is matched against the program's
// columns once (any order; expdata's c1 ... ck as many as the file has, from c1 on; the identity
// columns optional), then each batch's rows are graded but comment rows (a first cell beginning
// with "#").
class ClassGrader {
 public:
  // Throws LayoutError for an unknown, missing or repeated column.
  ClassGrader(CheckedProgram program, const CsvRow& header, char separator, bool byteOrderMark);
  // The program, separator, mark and columns every batch has; no rows.
  const GradeResult& columns() const { return columns_; }
  // The rows after the header, in file order, graded side by side in chunks.
  GradeResult Grade(std::span<const CsvRow> rows) const;

 private:
  GradeResult columns_;
  CsvRow header_;
  std::vector<std::pair<std::string, std::size_t>> index_;  // a RowCells' ColumnIndex
  int coefficients_ = 0;
};

// A whole table graded as one batch.
GradeResult GradeTable(CheckedProgram program, const CsvTable& table);

}  // namespace labkit

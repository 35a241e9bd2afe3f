// What `labkit grade` writes: the graded CSV, the readable table with its summary, the JSON
// document (schema in GRADE_SCHEMA.md), and the one-line messages of refused cells.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "grade/grade_rows.h"

namespace labkit {

inline constexpr std::string_view kGradeSchema = "labkit-grade/1";

// The figures of one residual column over the graded rows that have a number there.
struct ResidualSummary {
  std::string column;
  int count = 0;
  std::optional<float> median, maximum;  // the median of an even count: the mean of the middle two
};
struct GradeSummary {
  std::vector<ResidualSummary> residuals;
  // Rows with a residual above the flag, or a remark in place of one.
  std::vector<const GradedRow*> flagged;
};
GradeSummary Summarise(const GradeResult& result, std::optional<float> flag);

// A text of a graded row as every output shows it; `number` marks the texts that take the
// file's decimal mark (remarks keep theirs).
struct CellText {
  std::string text;
  bool number = false;
};
// The texts of one graded row, formed once for all outputs.
struct RowTexts {
  std::string variant;
  std::vector<CellText> residuals;              // "" where the check prints no such line
  std::vector<std::array<CellText, 3>> answers;  // given, reference, share
};

// The outputs of a grading, from texts formed once.
class GradeReport {
 public:
  GradeReport(const GradeResult& result, std::optional<float> flag);
  // One CSV row per input row, in the input's separator, decimal mark and byte-order mark: line, student,
  // variant, the residuals as the check prints them, each answer with its reference and
  // share, and the errors of a refused row.
  std::string Csv() const;
  // Every row with its answers, then the summary.
  std::string Text() const;
  std::string Json(const std::string& input) const;

 private:
  const GradeResult& result_;
  std::optional<float> flag_;
  std::vector<RowTexts> texts_;  // one per graded row
  GradeSummary summary_;
};

// `FILE:LINE: column "NAME": "CELL" WHY`.
std::string ErrorMessage(const std::string& file, const RowError& error);

// A residual as the check prints it after its label: the plain form, or the remark.
std::string ResidualCell(const frame::Residual& residual);

}  // namespace labkit

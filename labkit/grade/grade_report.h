// What `labkit grade` writes: the graded CSV, the readable table with its summary, the JSON
// document (schema in GRADE_SCHEMA.md), and the one-line messages of refused cells.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "grade/answer_points.h"
#include "grade/class_figures.h"
#include "grade/grade_rows.h"

namespace labkit {

inline constexpr std::string_view kGradeSchema = "labkit-grade/1";

// The figures of one residual column over the graded rows that have a number there.
struct ResidualSummary {
  std::string column;
  int count = 0;
  std::optional<float> median, maximum;  // the median of an even count: the mean of the middle two
};
// --flag R: rows with a residual above R; --flag rel:R: rows with an answer whose error (as its
// points measure it: relative, absolute for the values near 0) is above R. Either way also the
// rows with a remark in place of a residual.
struct Flag {
  bool relative = false;
  double value = 0;
};
// "0.01" or "rel:1E-3"; throws std::invalid_argument unless the number is positive.
Flag ParseFlag(const std::string& text);

struct GradeSummary {
  std::vector<ResidualSummary> residuals;
  CauseCounts causes;
  std::vector<const GradedRow*> flagged;
};
GradeSummary Summarise(const GradeResult& result, const std::vector<RowScore>& scores, std::optional<Flag> flag);

// A text of a graded row as every output shows it; `number` marks the texts that take the
// file's decimal mark (remarks keep theirs).
struct CellText {
  std::string text;
  bool number = false;
};
// The texts of one answer, in the order of the graded file's columns.
inline constexpr std::array<std::string_view, 7> kAnswerParts{"", "_given_read", "_reference", "_share", "_error",
                                                              "_points", "_cause"};
using AnswerTexts = std::array<CellText, kAnswerParts.size()>;

// The texts of one graded row, formed once for all outputs.
struct RowTexts {
  std::string variant;
  std::vector<CellText> residuals;  // "" where the check prints no such line
  CellText points, maximum;
  std::vector<AnswerTexts> answers;
};

// The outputs of a grading, from texts formed once.
class GradeReport {
 public:
  // `figures`: the class figures are computed once here, for the JSON and the class report both
  // (each computes them itself otherwise).
  GradeReport(const GradeResult& result, const std::vector<RowScore>& scores, std::optional<Flag> flag,
              bool figures = false);
  // One CSV row per input row, in the input's separator, decimal mark and byte-order mark: line,
  // student, the identity columns, variant, the residuals as the check prints them, the points
  // and their maximum, each answer as written, as read, with its reference, share, error and
  // points, and the errors of a refused row (whose cells stand as written).
  std::string Csv() const;
  // Every row with its answers, then the summary.
  std::string Text() const;
  std::string Json(const std::string& input) const;
  // The class report (--report): the figures of Json's "class" as one printable page.
  std::string ReportHtml(const std::string& input) const;

 private:
  const GradeResult& result_;
  const std::vector<RowScore>& scores_;
  std::optional<Flag> flag_;
  std::vector<RowTexts> texts_;  // one per graded row
  GradeSummary summary_;
  std::optional<ClassFigures> figures_;
};

// `FILE:LINE: column "NAME": "CELL" WHY`.
std::string ErrorMessage(const std::string& file, const RowError& error);

// A residual as the check prints it after its label: the plain form, or the remark.
std::string ResidualCell(const frame::Residual& residual);

}  // namespace labkit

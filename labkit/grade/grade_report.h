// What `labkit grade` writes: the graded CSV, the readable table with its summary, the JSON
// document (schema in GRADE_SCHEMA.md), and the one-line messages of refused cells.
#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "grade/answer_points.h"
#include "grade/class_figures.h"
#include "grade/grade_rows.h"
#include "io/spill_file.h"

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
bool IsFlagged(const GradedRow& row, const RowScore& score, const Flag& flag);

// The residual figures of the summary, gathered a batch of graded rows at a time (a single a row
// and residual is kept: the medians need them all).
class ResidualTally {
 public:
  explicit ResidualTally(const std::vector<std::string>& columns);
  void Add(const GradeResult& batch);
  std::vector<ResidualSummary> Summaries() const;

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<float>> values_;
};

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

enum class DocumentFormat { Text, Json };

// The text table's words, translated once for all its rows.
struct TableWords {
  TableWords();
  std::string heading, refused;
  std::array<std::string, 6> answerHead;
  // Each cause's line under the answer it explains, wrapped within 80 columns.
  std::array<std::string, kCauses.size()> causeLines;
};

// Where a grading's outputs go. The graded CSV: one row per input row, in the input's
// separator, decimal mark and byte-order mark: line, student, the identity columns, variant, the
// residuals as the check prints them, the points and their maximum, each answer as written, as
// read, with its reference, share, error, points and likely cause, and the errors of a refused row (whose
// cells stand as written). The document: every row with its answers, then the summary; or the
// JSON document, which names the input as `input`.
struct GradeOutputs {
  TextSink csv;  // none: no graded CSV
  TextSink document;
  DocumentFormat format = DocumentFormat::Text;
  std::string input;
  bool figures = false;  // gather the class figures (the JSON has them in any case)
};

// The outputs of a grading, written a batch of rows at a time as the rows are graded. Of the
// rows only the summary's and the class figures' numbers are kept; the lists that end a
// document (refused rows, errors, flagged rows) wait in temporary files.
class GradeReport {
 public:
  // `columns`: what every batch shares (ClassGrader::columns()).
  GradeReport(const GradeResult& columns, std::optional<Flag> flag, GradeOutputs outputs);
  // The batch's rows, in file order, to every output.
  void Add(const GradeResult& batch, const std::vector<RowScore>& scores);
  // The ends: the text's summary; the JSON's errors, summary and class figures.
  void Finish();
  // The class figures (with `figures` or the JSON).
  ClassFigures Figures() const;
  int refused() const { return refused_; }

 private:
  void AddRefused(const RefusedRow& row, const std::vector<const RowError*>& errors);
  void FinishText();
  void FinishJson();

  GradeResult columns_;
  std::optional<Flag> flag_;
  GradeOutputs outputs_;
  TableWords words_;
  ResidualTally residuals_;
  CauseCounts causes_{};
  std::optional<ClassTally> tally_;
  int graded_ = 0, refused_ = 0, flagged_ = 0, errors_ = 0;
  SpillFile refusedList_, errorList_, flaggedList_;
  // A chunk of graded rows formed for the outputs: one text per output, with the end of each row.
  struct FormedRows {
    std::string csv, document;
    std::vector<std::size_t> csvEnds, documentEnds;
  };
  std::vector<FormedRows> spareParts_;  // a batch's chunks, their room kept for the next batch
  std::mutex spareMutex_;
  bool documentStarted_ = false;  // a graded row is in the document
  std::array<std::size_t, 2> refusedWidths_{};  // the text's list: line and student columns
  std::size_t flaggedLineWidth_ = 0;  // the text's list of flagged rows: its line column
};

// `FILE:LINE: column "NAME": "CELL" WHY`.
std::string ErrorMessage(const std::string& file, const RowError& error);

// A residual as the check prints it after its label: the plain form, or the remark.
std::string ResidualCell(const frame::Residual& residual);

}  // namespace labkit

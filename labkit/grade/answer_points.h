// The points of a graded row: each answer earns its points when its error is within its
// tolerance, or when it is within its tolerance of the prescribed method's answer on the data as
// the screen prints them (the printed_data cause: the method done rightly on the digits the
// student has), or a share of them within the partial tier; start data earn none.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "grade/answer_causes.h"
#include "grade/answer_tolerances.h"
#include "grade/grade_rows.h"

namespace labkit {

// Answers beyond their tolerance but within this one earn `fraction` of their points
// (relative answers only: an absolute error has no scale to widen by).
struct PartialTier {
  double tolerance = 0;
  double fraction = 0;
};

// What --rtol, --atol, --sig, --partial and --points set; nothing set keeps the defaults.
struct PointsRules {
  std::optional<double> rtol, atol;       // every relative (absolute) answer's tolerance
  std::optional<int> significantFigures;  // relative tolerance 5E-N: right to N figures
  std::optional<PartialTier> partial;
  std::map<std::string, double> points;   // per answer column; every other answer 1
};

// Throws std::invalid_argument for a rule that cannot hold: a tolerance that is not a positive
// number, --rtol with --sig, a fraction outside (0, 1), a --points column that is not an
// answer of the program (start data earn none), or points that are not a number of 0 or more.
void CheckPointsRules(CheckedProgram program, const PointsRules& rules);

enum class Verdict { Right, Partly, Wrong, NotCompared };

struct AnswerScore {
  std::string column;
  AnswerKind kind = AnswerKind::Relative;
  double tolerance = 0;
  std::optional<double> error;  // none without a reference
  Verdict verdict = Verdict::NotCompared;
  double points = 0;  // what the answer is worth
  double earned = 0;
  // For an answer earning less than its points, the first cause explaining it; printed_data for
  // one that earns them from the printed data.
  std::optional<Cause> cause;
};

struct RowScore {
  std::vector<AnswerScore> answers;  // the row's answers that earn points, in the row's order
  double earned = 0, maximum = 0;
};

// The tolerance of an answer column under the rules; start data have kind StartData.
AnswerTolerance ToleranceFor(CheckedProgram program, const std::string& column, const PointsRules& rules);

// Every answer given (start data and cells left empty aside) counts in the maximum; one
// without a reference (the check gives a remark) earns nothing.
RowScore ScoreRow(CheckedProgram program, const GradedRow& row, const PointsRules& rules);

// The score of every graded row, in the order of result.graded.
std::vector<RowScore> ScoreRows(const GradeResult& result, const PointsRules& rules);

// How many answers each cause explains, in the order of kCauses.
using CauseCounts = std::array<int, kCauses.size()>;
// Adds the causes of the scores' answers to `counts`.
void CountCauses(const std::vector<RowScore>& scores, CauseCounts& counts);

// "right", "partly right", "wrong", "not compared": in JSON, the same in every language.
std::string_view VerdictWord(Verdict verdict);
// The verdict in words, in the chosen language.
std::string VerdictText(Verdict verdict);
// A figure of points as written: "1", "0.5", "12.25".
std::string PointsText(double points);
// An error in three figures: "2.50E-04".
std::string ErrorFigure(double error);
// The words of the feedback, translated once for all rows.
struct FeedbackWords {
  FeedbackWords();
  // With places for the column, verdict, error (and likely cause).
  std::string notCompared, verdict, verdictCause, absolute, relative, absoluteCause, relativeCause;
  std::array<std::string, 4> verdicts;  // by Verdict
  std::array<std::string, kCauses.size()> causes;  // by Cause
};
// The feedback of a row in words: "simple4 right; simple20 wrong (relative error 3.12E-02; likely
// cause: the answer for the other number of steps); ...".
std::string FeedbackText(const RowScore& score, const FeedbackWords& words = FeedbackWords());

}  // namespace labkit

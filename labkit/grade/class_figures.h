// The class's figures, as a quiz report computes them: for each answer its facility, errors
// and discrimination, for each variant its facility, and the histograms of the report.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "grade/answer_points.h"
#include "grade/grade_rows.h"

namespace labkit {

struct AnswerFigures {
  std::string column;
  AnswerKind kind = AnswerKind::Relative;
  int rows = 0;                           // graded rows that give this answer
  double facility = 0;                    // mean share of its points earned, 0 to 1
  std::optional<double> medianError;      // over the rows compared with a reference
  std::optional<double> largestError;
  // The correlation of its points with the rest of the row's total; none when either does
  // not vary.
  std::optional<double> discrimination;
  // Rows by the decade of their error: [0] exact (error 0), [1 + k] error in
  // [10^(k + kLowestDecade), 10^(k + kLowestDecade + 1)), the last also everything above.
  std::vector<int> errorDecades;
};
inline constexpr int kLowestDecade = -8;
inline constexpr int kDecades = 10;  // 1E-8 ... 1E+2 and beyond

struct VariantFigures {
  float variant = 0;
  int rows = 0;
  double facility = 0;     // mean share of the row's maximum earned
  bool farHarder = false;  // see ClassFigures
};

struct ClassFigures {
  int rows = 0;
  double maximum = 0;        // the largest row maximum
  double facility = 0;       // mean share of the maximum earned over the rows
  std::vector<AnswerFigures> answers;  // in the order of the answer columns
  std::vector<VariantFigures> variants;  // by variant number
  std::vector<int> totals;  // rows by total points, in bins of kTotalBins over [0, maximum]
  CauseCounts causes{};     // answers by likely cause (printed_data also where it earned the points)
};
inline constexpr int kTotalBins = 10;
// A variant is far harder than the others when it has 2 rows or more and its facility is below
// half the median facility of the variants.
inline constexpr double kFarHarderShare = 0.5;

// The class's figures gathered a batch of graded rows at a time: a few numbers a row and answer
// are kept (the medians and correlations need them all), nothing else.
class ClassTally {
 public:
  explicit ClassTally(const std::vector<std::string>& answerColumns);
  void Add(const GradeResult& batch, const std::vector<RowScore>& scores);
  ClassFigures Figures() const;

 private:
  struct Answer {
    AnswerFigures figures;
    std::vector<double> errors, points, rest;
  };
  std::vector<Answer> answers_;
  std::vector<double> earned_, maxima_;
  std::map<float, VariantFigures> variants_;
  CauseCounts causes_{};
};

}  // namespace labkit

// Task 1 of expdata: a short series of observations, its repeated outlier test by the
// maximum relative deviation, and the confidence interval of its mean by Student's t.
//
// RunStatisticsTask yields the whole reference as data: every series drawn, every pass over
// it with its exclusion, and the result. The reference listing prints from it and the check
// compares the student's answers with its result.
#pragma once
#include <optional>
#include <vector>

#include "arithmetic.h"
#include "residual.h"
#include "variant_random.h"

namespace expdata {

using frame::Residual;

// One analysis pass over the working series.
struct AnalysisPass {
  std::vector<float> values;  // w(1) ... w(n) as the pass saw them
  int count = 0;              // n
  float mean = 0;             // m
  float variance = 0;         // D, divisor n - 1
  float student = 0;          // t = T(n - 1, q)
  float criterion = 0;        // k = K(n - 2, q)
  int studentFreedom = 0;     // n - 1, the degrees of freedom of t
  int criterionFreedom = 0;   // n - 2, the row of k
  float lowDeviation = 0;     // (m - xmin) / sigma
  float highDeviation = 0;    // (xmax - m) / sigma, sigma with divisor n
  int lowPosition = 1;        // imin: the first position of the smallest value
  int highPosition = 1;       // imax: the first position of the largest value
  bool outlier = false;       // an outlier was found: it is excluded after this pass
  int excludedPosition = 0;   // its position in values (imin or imax); 0 when none
};

// One drawn series and the passes over it.
struct SeriesDraw {
  std::vector<float> values;         // y(1) ... y(s) in drawing order
  std::vector<AnalysisPass> passes;  // in order: each but the last excluded an outlier
  // The exclusions left two values: the series was drawn again.
  bool catastrophe = false;
};

struct StatisticsTask {
  int length = 0;         // s, 7 to 10
  int level = 0;          // q, 1 to 3: index of the level and position of the wide element
  float probability = 0;  // P(q), the level printed in the task sentence
  // Every series drawn, in order: all but the last ended in a catastrophe. The last one is
  // the series the screen shows.
  std::vector<SeriesDraw> draws;
  // The result, from the last pass of the last series: the four values the check compares
  // (mean, variance, left, right), each the single that the check takes.
  float mean = 0;       // m
  float variance = 0;   // D
  float halfWidth = 0;  // h = sqrt(D / n) * t
  float left = 0;       // L = m - h
  float right = 0;      // R = m + h

  // y(1) ... y(s), the series drawn last.
  const std::vector<float>& Shown() const { return draws.back().values; }
  // The pass whose n, m, D and t form the interval.
  const AnalysisPass& LastPass() const { return draws.back().passes.back(); }
};

// Draws and analyses the series of a variant from the freshly reseeded generator.
StatisticsTask RunStatisticsTask(frame::VariantRandom& random);

// The values of a series of length s, the one at position q with the wider spread.
std::vector<float> DrawSeries(frame::VariantRandom& random, int s, int q);

// The passes over one drawn series until one finds no outlier, or until an exclusion leaves
// two values: the draw is then marked as a catastrophe.
SeriesDraw AnalyseDrawnSeries(const std::vector<float>& series, int q);

// One analysis pass over w(1) ... w(n) at level q. A series without spread (all values
// equal, or a variance that rounding left at 0 or below) has variance 0, no relative
// deviation and so no outlier.
AnalysisPass AnalyseSeries(const std::vector<float>& working, int n, int q);

// The student's answers to task 1, or the reference they are compared with.
struct StatisticsAnswers {
  float mean = 0, variance = 0, left = 0, right = 0;
};

// The four values that R1 compares with the student's answers.
StatisticsAnswers StatisticsReference(const StatisticsTask& task);

// The interval's half width h = sqrt(D / n) * t of the pass that forms it.
float HalfWidth(const AnalysisPass& last);
// The result of that pass: m, D, L = m - h and R = m + h.
StatisticsAnswers ResultOf(const AnalysisPass& last);

// The result a student gets from the data as the screens print them: the shown series with two
// decimals and each t with the three of its table, the values held as the nearest singles, in
// the same passes; nothing when those passes end in a catastrophe.
std::optional<StatisticsAnswers> PrintedResult(const StatisticsTask& task);

// The weight of each squared difference in R1.
struct StatisticsWeights {
  frame::Extended mean, variance, left, right;
};
inline constexpr StatisticsWeights kStatisticsWeights{1, 50, 1, 1};

// R1 = (m - m')^2 + (D - D')^2 * 50 + (L - L')^2 + (R - R')^2, summed in one expression
// with the weights above, against StatisticsReference(task).
Residual StatisticsResidual(const StatisticsTask& task, const StatisticsAnswers& answers);

}  // namespace expdata

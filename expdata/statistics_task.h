// Task 1 of expdata: a short series of observations, its repeated outlier test by the
// maximum relative deviation, and the confidence interval of its mean by Student's t.
#pragma once
#include <vector>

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
  float lowDeviation = 0;     // (m - xmin) / sigma
  float highDeviation = 0;    // (xmax - m) / sigma, sigma with divisor n
  int lowPosition = 1;        // imin: the first position of the smallest value
  int highPosition = 1;       // imax: the first position of the largest value
  bool outlier = false;       // an outlier was found and excluded after this pass
  bool catastrophe = false;   // the exclusion left two values: the series is drawn again
};

struct StatisticsTask {
  int length = 0;             // s, 7 to 10
  int level = 0;              // q, 1 to 3: index of the level and position of the wide element
  std::vector<float> shown;   // y(1) ... y(s), the series drawn last
  // Every pass in order; a pass marked as catastrophe ends one drawn series.
  std::vector<AnalysisPass> passes;
  // The result, from the last pass.
  float mean = 0;
  float variance = 0;
  float halfWidth = 0;
  float left = 0;
  float right = 0;
};

// Draws and analyses the series of a variant from the freshly reseeded generator.
StatisticsTask RunStatisticsTask(frame::VariantRandom& random);

// The values of a series of length s, the one at position q with the wider spread.
std::vector<float> DrawSeries(frame::VariantRandom& random, int s, int q);

// The passes over one drawn series until one finds no outlier, or until an exclusion leaves
// two values: that last pass is then marked as a catastrophe.
std::vector<AnalysisPass> AnalyseDrawnSeries(const std::vector<float>& series, int q);

// One analysis pass over w(1) ... w(n) at level q. A series without spread (all values
// equal, or a variance that rounding left at 0 or below) has variance 0, no relative
// deviation and so no outlier.
AnalysisPass AnalyseSeries(const std::vector<float>& working, int n, int q);

// The student's answers to task 1.
struct StatisticsAnswers {
  float mean = 0, variance = 0, left = 0, right = 0;
};

// R1 = (m - m')^2 + (D - D')^2 * 50 + (L - L')^2 + (R - R')^2.
Residual StatisticsResidual(const StatisticsTask& task, const StatisticsAnswers& answers);

}  // namespace expdata

#include "statistics_task.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "rounding.h"
#include "statistics_tables.h"
#include "arithmetic.h"

namespace expdata {

namespace {

using frame::Extended;

}  // namespace

// Every value is s * (r * a + 1) to two decimals.
std::vector<float> DrawSeries(frame::VariantRandom& random, int s, int q) {
  constexpr float kWide = 0.7f;
  constexpr float kNarrow = 0.2f;
  std::vector<float> series(s);
  for (int i = 1; i <= s; ++i) {
    const float a = i == q ? kWide : kNarrow;
    float x = static_cast<float>(s * (static_cast<Extended>(random()) * a + 1));
    const auto hundredths = static_cast<std::int16_t>(Nearest(100 * static_cast<Extended>(x)));
    x = static_cast<float>(static_cast<Extended>(hundredths) / 100);
    series[i - 1] = x;
  }
  return series;
}

AnalysisPass AnalyseSeries(const std::vector<float>& working, int n, int q) {
  const StatisticsTables& tables = Tables();
  AnalysisPass pass;
  pass.values.assign(working.begin(), working.begin() + n);
  pass.count = n;
  pass.criterion = tables.Criterion(n - 2, q);
  pass.student = tables.Student(n - 1, q);

  float xmax = 0, xmin = 100, s1 = 0, s2 = 0;
  pass.lowPosition = pass.highPosition = 1;
  for (int i = 1; i <= n; ++i) {
    const float x = working[i - 1];
    s1 = static_cast<float>(static_cast<Extended>(s1) + x);
    s2 = static_cast<float>(static_cast<Extended>(s2) + static_cast<Extended>(x) * x);
    // Strict tests: the first of equal extremes keeps its position.
    if (x > xmax) {
      xmax = x;
      pass.highPosition = i;
    }
    if (x < xmin) {
      xmin = x;
      pass.lowPosition = i;
    }
  }
  pass.variance = static_cast<float>((s2 - (static_cast<Extended>(s1) / n) * s1) / (n - 1));
  pass.mean = static_cast<float>(static_cast<Extended>(s1) / n);
  if (!(pass.variance > 0)) {
    // No spread left after rounding (all values equal, or D rounded to 0 or below): sigma
    // cannot be formed, so nothing deviates. A series of equal values whose D rounds to a
    // tiny positive number goes on as computed, like every other series.
    pass.variance = 0;
    return pass;
  }
  const float sigma = static_cast<float>(std::sqrt((static_cast<Extended>(n - 1) / n) * pass.variance));
  pass.lowDeviation = static_cast<float>((static_cast<Extended>(pass.mean) - xmin) / sigma);
  pass.highDeviation = static_cast<float>((static_cast<Extended>(xmax) - pass.mean) / sigma);
  pass.outlier = pass.lowDeviation > pass.criterion || pass.highDeviation > pass.criterion;
  return pass;
}

std::vector<AnalysisPass> AnalyseDrawnSeries(const std::vector<float>& series, int q) {
  std::vector<AnalysisPass> passes;
  std::vector<float> working = series;
  int n = static_cast<int>(series.size());
  for (;;) {
    AnalysisPass pass = AnalyseSeries(working, n, q);
    if (!pass.outlier) {
      passes.push_back(std::move(pass));
      return passes;
    }
    // The extreme of the larger relative deviation is excluded; a tie takes the maximum.
    const int outlier = pass.lowDeviation > pass.highDeviation ? pass.lowPosition : pass.highPosition;
    std::swap(working[outlier - 1], working[n - 1]);
    --n;
    pass.catastrophe = n == 2;
    passes.push_back(std::move(pass));
    if (n == 2) return passes;
  }
}

StatisticsTask RunStatisticsTask(frame::VariantRandom& random) {
  StatisticsTask task;
  const int s = Nearest(3 * static_cast<Extended>(random()) + 7);
  const int q = Nearest(2 * static_cast<Extended>(random()) + 1);
  task.length = s;
  task.level = q;

  // A catastrophe draws the series again with the following values. Over the whole period
  // of the generator at most two catastrophes follow one another for any s and q, so the
  // third series at the latest keeps three or more values.
  do {
    task.shown = DrawSeries(random, s, q);
    std::vector<AnalysisPass> passes = AnalyseDrawnSeries(task.shown, q);
    task.passes.insert(task.passes.end(), passes.begin(), passes.end());
  } while (task.passes.back().catastrophe);

  const AnalysisPass& last = task.passes.back();

  task.mean = last.mean;
  task.variance = last.variance;
  task.halfWidth = static_cast<float>(std::sqrt(static_cast<Extended>(last.variance) / last.count) * last.student);
  task.left = static_cast<float>(static_cast<Extended>(task.mean) - task.halfWidth);
  task.right = static_cast<float>(static_cast<Extended>(task.mean) + task.halfWidth);
  return task;
}

Residual StatisticsResidual(const StatisticsTask& task, const StatisticsAnswers& answers) {
  auto square = [](Extended d) { return d * d; };
  return Residual::Of(square(static_cast<Extended>(task.mean) - answers.mean) +
                    square(static_cast<Extended>(task.variance) - answers.variance) * 50 +
                    square(static_cast<Extended>(task.left) - answers.left) +
                    square(static_cast<Extended>(task.right) - answers.right));
}

}  // namespace expdata

#include "statistics_task.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "rounding.h"
#include "statistics_tables.h"
#include "arithmetic.h"
#include "shown_value.h"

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
  pass.criterionFreedom = n - 2;
  pass.studentFreedom = n - 1;
  pass.criterion = tables.Criterion(pass.criterionFreedom, q);
  pass.student = tables.Student(pass.studentFreedom, q);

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
  // The extreme of the larger relative deviation is the outlier; a tie takes the maximum.
  if (pass.outlier) {
    pass.excludedPosition = pass.lowDeviation > pass.highDeviation ? pass.lowPosition : pass.highPosition;
  }
  return pass;
}

SeriesDraw AnalyseDrawnSeries(const std::vector<float>& series, int q) {
  SeriesDraw draw;
  draw.values = series;
  std::vector<float> working = series;
  int n = static_cast<int>(series.size());
  for (;;) {
    AnalysisPass pass = AnalyseSeries(working, n, q);
    if (!pass.outlier) {
      draw.passes.push_back(std::move(pass));
      return draw;
    }
    // The outlier changes places with the last value and drops out.
    std::swap(working[pass.excludedPosition - 1], working[n - 1]);
    --n;
    draw.passes.push_back(std::move(pass));
    if (n == 2) {
      draw.catastrophe = true;
      return draw;
    }
  }
}

StatisticsTask RunStatisticsTask(frame::VariantRandom& random) {
  StatisticsTask task;
  const int s = Nearest(3 * static_cast<Extended>(random()) + 7);
  const int q = Nearest(2 * static_cast<Extended>(random()) + 1);
  task.length = s;
  task.level = q;
  task.probability = Tables().Level(q);

  // A catastrophe draws the series again with the following values. Over the whole period
  // of the generator at most two catastrophes follow one another for any s and q, so the
  // third series at the latest keeps three or more values.
  do {
    task.draws.push_back(AnalyseDrawnSeries(DrawSeries(random, s, q), q));
  } while (task.draws.back().catastrophe);

  const StatisticsAnswers result = ResultOf(task.LastPass());
  task.mean = result.mean;
  task.variance = result.variance;
  task.halfWidth = HalfWidth(task.LastPass());
  task.left = result.left;
  task.right = result.right;
  return task;
}

float HalfWidth(const AnalysisPass& last) {
  return static_cast<float>(std::sqrt(static_cast<Extended>(last.variance) / last.count) * last.student);
}

std::optional<StatisticsAnswers> PrintedResult(const StatisticsTask& task) {
  const auto shown = [](float x, int decimals) { return static_cast<float>(frame::ShownValue(x, decimals)); };
  std::vector<float> series;
  for (float y : task.Shown()) series.push_back(shown(y, 2));
  const SeriesDraw draw = AnalyseDrawnSeries(series, task.level);
  if (draw.catastrophe) return std::nullopt;
  AnalysisPass last = draw.passes.back();
  last.student = shown(last.student, 3);
  return ResultOf(last);
}

StatisticsAnswers ResultOf(const AnalysisPass& last) {
  const float h = HalfWidth(last);
  return {last.mean, last.variance, static_cast<float>(static_cast<Extended>(last.mean) - h),
          static_cast<float>(static_cast<Extended>(last.mean) + h)};
}

StatisticsAnswers StatisticsReference(const StatisticsTask& task) {
  return {task.mean, task.variance, task.left, task.right};
}

Residual StatisticsResidual(const StatisticsTask& task, const StatisticsAnswers& answers) {
  const StatisticsAnswers reference = StatisticsReference(task);
  const StatisticsWeights& w = kStatisticsWeights;
  auto square = [](Extended d) { return d * d; };
  return Residual::Of(square(static_cast<Extended>(reference.mean) - answers.mean) * w.mean +
                      square(static_cast<Extended>(reference.variance) - answers.variance) * w.variance +
                      square(static_cast<Extended>(reference.left) - answers.left) * w.left +
                      square(static_cast<Extended>(reference.right) - answers.right) * w.right);
}

}  // namespace expdata

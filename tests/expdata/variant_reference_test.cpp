// The reference of each expdata variant as data: what the check compares is what the tables
// hold, to the bit, over many variants.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "arithmetic.h"
#include "expdata_variant.h"
#include "statistics_tables.h"

namespace {

using expdata::AnalysisPass;
using expdata::ModelAnswers;
using expdata::ModelFit;
using expdata::Residual;
using expdata::SeriesDraw;
using expdata::StatisticsAnswers;
using expdata::StatisticsTask;
using frame::Ext;
using frame::Extended;

constexpr int kVariants = 10000;

float Up(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }

Extended Square(Extended d) { return d * d; }

// Each pass follows from the one before by the exclusion it records; every series but the
// last ends in a catastrophe, the last in a pass without outlier.
void ExpectPassesFollowTheirExclusions(const StatisticsTask& task) {
  ASSERT_FALSE(task.draws.empty());
  for (std::size_t i = 0; i < task.draws.size(); ++i) {
    const SeriesDraw& draw = task.draws[i];
    ASSERT_EQ(draw.catastrophe, i + 1 < task.draws.size());
    ASSERT_EQ(draw.values.size(), static_cast<std::size_t>(task.length));
    std::vector<float> working = draw.values;
    for (std::size_t p = 0; p < draw.passes.size(); ++p) {
      const AnalysisPass& pass = draw.passes[p];
      ASSERT_EQ(pass.values, working);
      ASSERT_EQ(pass.count, static_cast<int>(working.size()));
      ASSERT_EQ(pass.studentFreedom, pass.count - 1);
      ASSERT_EQ(pass.criterionFreedom, pass.count - 2);
      ASSERT_EQ(pass.student, expdata::Tables().Student(pass.count - 1, task.level));
      ASSERT_EQ(pass.criterion, expdata::Tables().Criterion(pass.count - 2, task.level));
      const bool last = p + 1 == draw.passes.size();
      ASSERT_EQ(pass.outlier, !last || draw.catastrophe);
      if (!pass.outlier) {
        ASSERT_EQ(pass.excludedPosition, 0);
        continue;
      }
      ASSERT_TRUE(pass.excludedPosition == pass.lowPosition || pass.excludedPosition == pass.highPosition);
      std::swap(working[pass.excludedPosition - 1], working.back());
      working.pop_back();
    }
    if (draw.catastrophe) {
      ASSERT_EQ(working.size(), 2u);
    }
  }
}

TEST(VariantReferenceTest, Task1CheckComparesTheLastPassAndTheIntervalOfTheListing) {
  for (int v = 1; v <= kVariants; ++v) {
    SCOPED_TRACE(v);
    const StatisticsTask task = expdata::VariantOf(static_cast<float>(v)).statistics;
    ExpectPassesFollowTheirExclusions(task);
    const AnalysisPass& last = task.LastPass();
    ASSERT_EQ(task.mean, last.mean);
    ASSERT_EQ(task.variance, last.variance);
    ASSERT_EQ(task.halfWidth, frame::Single(std::sqrt(Ext(last.variance) / last.count) * last.student));
    ASSERT_EQ(task.left, frame::Single(Ext(last.mean) - task.halfWidth));
    ASSERT_EQ(task.right, frame::Single(Ext(last.mean) + task.halfWidth));

    // The check compares exactly these singles: the exact answers leave nothing, and one
    // answer one unit in the last place above leaves that answer's weighted square alone.
    const StatisticsAnswers reference = expdata::StatisticsReference(task);
    ASSERT_EQ(expdata::StatisticsResidual(task, reference), Residual::Of(0));
    const auto& w = expdata::kStatisticsWeights;
    const std::pair<float StatisticsAnswers::*, Extended> slots[] = {{&StatisticsAnswers::mean, w.mean},
                                                                      {&StatisticsAnswers::variance, w.variance},
                                                                      {&StatisticsAnswers::left, w.left},
                                                                      {&StatisticsAnswers::right, w.right}};
    const float values[] = {last.mean, last.variance, task.left, task.right};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
      StatisticsAnswers moved = reference;
      moved.*slots[i].first = Up(values[i]);
      ASSERT_EQ(expdata::StatisticsResidual(task, moved),
                Residual::Of(Square(Ext(values[i]) - Up(values[i])) * slots[i].second))
          << "answer " << i;
    }
  }
}

// The fit as bit patterns, so that equal NaNs of an undefined fit compare equal too.
std::vector<std::uint32_t> Bits(const ModelFit& fit) {
  std::vector<std::uint32_t> bits = {static_cast<std::uint32_t>(fit.degree)};
  for (float x : {fit.residualVariance, fit.normOfMatrix, fit.normOfInverse, fit.condition})
    bits.push_back(std::bit_cast<std::uint32_t>(x));
  for (float e : fit.coefficients) bits.push_back(std::bit_cast<std::uint32_t>(e));
  return bits;
}

TEST(VariantReferenceTest, Task2CheckComparesTheFitOfEveryDegreeItAnswers) {
  // The degrees the check answers are 1 to N - 1 (the key's 1 to N - 2 among them), all of
  // them from the fits of all degrees at once. The check fits the typed degree alone; such a
  // single fit of every degree would take seconds more, so each variant compares one degree
  // in turn (every degree meets some 700 variants).
  const auto& w = expdata::kModelWeights;
  int undefined = 0;
  for (int v = 1; v <= kVariants; ++v) {
    const expdata::ModelData data = expdata::VariantOf(static_cast<float>(v)).model;
    const std::vector<ModelFit> fits = expdata::FitModels(data, data.size.points - 1);
    ASSERT_EQ(fits.size(), static_cast<std::size_t>(data.size.points - 1));
    const int compared = 1 + v % (data.size.points - 1);
    ASSERT_EQ(Bits(fits[compared - 1]), Bits(expdata::FitModel(data, compared)))
        << "variant " << v << " degree " << compared;
    for (int d = 1; d <= data.size.points - 1; ++d) {
      SCOPED_TRACE(testing::Message() << "variant " << v << " degree " << d);
      const ModelFit& fit = fits[d - 1];
      ASSERT_EQ(fit.degree, d);
      ASSERT_EQ(fit.coefficients.size(), static_cast<std::size_t>(d + 1));
      ASSERT_EQ(fit.condition, frame::Single(Ext(fit.normOfMatrix) * fit.normOfInverse));
      const ModelAnswers reference = expdata::ModelReference(fit);
      ASSERT_EQ(reference.degree, d);
      ASSERT_EQ(reference.coefficients, fit.coefficients);
      ASSERT_EQ(reference.residualVariance, fit.residualVariance);
      ASSERT_EQ(reference.condition, fit.condition);
      if (!fit.Defined()) {
        ASSERT_EQ(expdata::ModelResidual(fit, reference), Residual::WithRemark(expdata::kFitUndefined));
        ++undefined;
        continue;
      }
      ASSERT_EQ(expdata::ModelResidual(fit, reference), Residual::Of(0));
      for (std::size_t j = 0; j < fit.coefficients.size(); ++j) {
        ModelAnswers moved = reference;
        const float e = fit.coefficients[j];
        moved.coefficients[j] = Up(e);
        const float q = frame::Single(Square(Ext(e) - Up(e)));
        ASSERT_EQ(expdata::ModelResidual(fit, moved), Residual::Of(Ext(q) * w.coefficients)) << "coefficient " << j + 1;
      }
      ModelAnswers moved = reference;
      moved.residualVariance = Up(fit.residualVariance);
      ASSERT_EQ(expdata::ModelResidual(fit, moved),
                Residual::Of(Square(Ext(fit.residualVariance) - Up(fit.residualVariance)) * w.residualVariance));
      moved = reference;
      moved.condition = Up(fit.condition);
      ASSERT_EQ(expdata::ModelResidual(fit, moved),
                Residual::Of(Square(Ext(fit.condition) - Up(fit.condition)) * w.condition));
    }
  }
  // The high degrees of some variants leave the single range: the remark is met too.
  EXPECT_GT(undefined, 0);
}

}  // namespace

// Task 2 of expdata: the drawn table, the noise rules and the check of a fitted polynomial.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "expdata_variant.h"
#include "polynomial_task.h"

namespace {

using expdata::FitModel;
using expdata::ModelAnswers;
using expdata::ModelData;
using expdata::ModelFit;
using expdata::Residual;
using matrix::Matrix;

// Task 2 of variant v as the program draws it, after task 1 and a second reseed.
ModelData DataOfVariant(float v) { return expdata::VariantOf(v).model; }

// A generator whose next draw (after the reseeding call) comes from the given state.
frame::VariantRandom GeneratorBefore(std::uint32_t state) {
  constexpr std::uint32_t kMask = 0xFFFFFF;
  std::uint32_t inverse = 1;  // of the multiplier 16598013 modulo 2^24, by Newton's iteration
  for (int i = 0; i < 5; ++i) inverse = inverse * (2 - 16598013u * inverse);
  auto back = [&](std::uint32_t s) { return ((s - 12820163u) * inverse) & kMask; };
  // The reseed sets the pattern's low 24 bits plus its top byte, then steps once; the next
  // draw steps again to `state`.
  const std::uint32_t seeded = back(back(state));
  constexpr std::uint32_t kTopByte = 0xBF;
  const std::uint32_t pattern = (kTopByte << 24) | ((seeded - kTopByte) & kMask);
  frame::VariantRandom random;
  random(std::bit_cast<float>(pattern));
  return random;
}

TEST(PolynomialTaskTest, Variant1GivesTheWorkedTable) {
  const ModelData data = DataOfVariant(1);
  EXPECT_EQ(data.size.points, 12);
  EXPECT_EQ(data.size.terms, 2);
  EXPECT_NEAR(data.a(1, 1), 2.8604f, 5e-5);
  EXPECT_NEAR(data.a(2, 1), -1.2913f, 5e-5);
  const float table[12][2] = {{0.32f, 2.75f},  {0.90f, 1.82f},  {1.64f, 0.66f},  {1.66f, 0.68f},
                              {1.80f, 0.59f},  {4.03f, -2.07f}, {4.36f, -2.99f}, {4.76f, -3.17f},
                              {5.11f, -3.50f}, {5.73f, -4.08f}, {6.70f, -5.51f}, {8.03f, -7.83f}};
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(data.x(i, 1), table[i - 1][0], 0.005f);
    EXPECT_NEAR(data.f(i, 1), table[i - 1][1], 0.005f);
  }
}

TEST(PolynomialTaskTest, Variant1ReferencesOfDegrees1And2) {
  const ModelData data = DataOfVariant(1);
  const ModelFit linear = FitModel(data, 1);
  ASSERT_EQ(linear.coefficients.size(), 2u);
  EXPECT_NEAR(linear.coefficients[0], 2.9888f, 5e-5);
  EXPECT_NEAR(linear.coefficients[1], -1.2985f, 5e-5);
  EXPECT_NEAR(linear.residualVariance, 0.05811f, 5e-6);
  EXPECT_NEAR(linear.normOfMatrix, 244.70f, 5e-3);
  EXPECT_NEAR(linear.normOfInverse, 0.30533f, 5e-6);
  EXPECT_NEAR(linear.condition, 74.71f, 5e-3);

  const ModelFit quadratic = FitModel(data, 2);
  ASSERT_EQ(quadratic.coefficients.size(), 3u);
  EXPECT_NEAR(quadratic.coefficients[0], 2.884f, 5e-4);
  EXPECT_NEAR(quadratic.coefficients[1], -1.2156f, 5e-5);
  EXPECT_NEAR(quadratic.coefficients[2], -0.010508f, 5e-7);
  EXPECT_NEAR(quadratic.residualVariance, 0.06080f, 5e-6);
  EXPECT_NEAR(quadratic.condition, 7391.0f, 0.5f);
}

TEST(PolynomialTaskTest, DrawnTablesKeepTheirShape) {
  for (int v = 1; v <= 300; ++v) {
    SCOPED_TRACE(v);
    const ModelData data = DataOfVariant(static_cast<float>(v));
    ASSERT_GE(data.size.points, 12);
    ASSERT_LE(data.size.points, 15);
    ASSERT_GE(data.size.terms, 2);
    ASSERT_LE(data.size.terms, 4);
    for (int i = 1; i <= data.size.points; ++i) {
      ASSERT_GE(data.x(i, 1), 0.0f);
      ASSERT_LT(data.x(i, 1), 10.0f);
      if (i > 1) {
        ASSERT_LE(data.x(i - 1, 1), data.x(i, 1));
      }
    }
    for (int j = 1; j <= data.size.terms; ++j) {
      ASSERT_GE(data.a(j, 1), -3.5f);
      ASSERT_LT(data.a(j, 1), 3.5f);
    }
  }
}

TEST(PolynomialTaskTest, SameVariantGivesTheSameTable) {
  const ModelData first = DataOfVariant(7);
  const ModelData second = DataOfVariant(7);
  for (int i = 1; i <= first.size.points; ++i) EXPECT_EQ(first.f(i, 1), second.f(i, 1));
}

// The noise added to a constant polynomial of value c at fifteen points.
std::vector<float> NoiseOfConstant(float c, frame::VariantRandom random) {
  constexpr int kPoints = 15;
  Matrix a(1, 1), x(kPoints, 1), f(kPoints, 1);
  a(1, 1) = c;
  expdata::PolynomialTable(1, kPoints, a, x, f, random);
  std::vector<float> noise;
  for (int i = 1; i <= kPoints; ++i) noise.push_back(static_cast<float>(static_cast<long double>(f(i, 1)) - c));
  return noise;
}

TEST(PolynomialTableTest, NoiseStaysWithinItsBounds) {
  frame::VariantRandom random;
  random(-3.0f);
  struct Case {
    float value, low, high;  // bounds of |noise|
  };
  // Below 50: within a quarter of |f| and within 0.5; from 50 on: |f|/50 to |f|/25.
  for (const Case& c : {Case{1.5f, 0, 0.375f}, Case{-0.01f, 0, 0.0025f}, Case{20, 0, 0.5f},
                        Case{50, 1, 2}, Case{-120, 2.4f, 4.8f}}) {
    SCOPED_TRACE(c.value);
    for (float e : NoiseOfConstant(c.value, random)) {
      EXPECT_GE(std::fabs(e), c.low);
      EXPECT_LE(std::fabs(e), c.high);
    }
  }
}

TEST(PolynomialTableTest, ZeroDrawForALargeValueIsDrawnAgain) {
  // The draw 0.5 gives the noise 0, which no doubling could bring to |f|/25.
  frame::VariantRandom random = GeneratorBefore(8388608);
  frame::VariantRandom peek = random;
  ASSERT_EQ(peek(), 0.5f);
  const float following = peek() - 0.5f;
  const std::vector<float> noise = NoiseOfConstant(100, random);
  EXPECT_GE(std::fabs(noise[0]), 2.0f);
  EXPECT_LT(std::fabs(noise[0]), 4.0f);
  // It is the following draw, doubled up to the size and halved once.
  EXPECT_EQ(std::signbit(noise[0]), std::signbit(following));
  // Below 50 the zero draw is an ordinary noise of 0.
  EXPECT_EQ(NoiseOfConstant(20, GeneratorBefore(8388608))[0], 0.0f);
}

TEST(ModelCheckTest, ExactAnswersGiveZeroAtDegrees1To4) {
  // kappa is stored as a single, the value a student can type, so the exact answers leave no
  // residual; the product c1 * c2 in extended precision would leave one.
  int inexactProducts = 0;
  for (float v : {1.0f, 2.0f, 3.0f, 10.0f}) {
    const ModelData data = DataOfVariant(v);
    for (int degree = 1; degree <= 4; ++degree) {
      SCOPED_TRACE(testing::Message() << "variant " << v << " degree " << degree);
      const ModelFit fit = FitModel(data, degree);
      const Residual r = expdata::ModelResidual(fit, expdata::ModelReference(fit));
      EXPECT_EQ(r.kind, Residual::Kind::Value);
      EXPECT_EQ(r.value, 0.0f);
      const long double extended = static_cast<long double>(fit.normOfMatrix) * fit.normOfInverse;
      if (extended != fit.condition) ++inexactProducts;
    }
  }
  EXPECT_GT(inexactProducts, 0);
}

TEST(ModelCheckTest, EachAnswerHasItsWeight) {
  const ModelFit fit = FitModel(DataOfVariant(1), 1);
  ModelAnswers a = expdata::ModelReference(fit);
  a.coefficients[1] += 0.5f;
  EXPECT_NEAR(expdata::ModelResidual(fit, a).value, 1.25f, 1e-5);
  a = expdata::ModelReference(fit);
  a.residualVariance += 0.5f;
  EXPECT_NEAR(expdata::ModelResidual(fit, a).value, 0.625f, 1e-5);
  a = expdata::ModelReference(fit);
  a.condition += 2;
  EXPECT_NEAR(expdata::ModelResidual(fit, a).value, 4.0f, 1e-3);
}

TEST(ModelCheckTest, SumBeyondTheSingleRangeIsReportedAsTooLarge) {
  const ModelFit fit = FitModel(DataOfVariant(1), 2);
  ModelAnswers a = expdata::ModelReference(fit);
  a.condition = 3e38f;
  EXPECT_EQ(expdata::ModelResidual(fit, a).kind, Residual::Kind::TooLarge);
}

TEST(ModelCheckTest, DegreeWithoutFreedomHasVarianceZero) {
  const ModelData data = DataOfVariant(1);
  const ModelFit fit = FitModel(data, data.size.points - 1);
  EXPECT_EQ(fit.residualVariance, 0.0f);
  EXPECT_EQ(fit.coefficients.size(), static_cast<std::size_t>(data.size.points));
}

TEST(ModelCheckTest, EveryDegreeGivesAResidualOrSaysWhyNot) {
  // From about degree 10 the norm of FT*F leaves the single range; the residual is then
  // undefined, never inf or nan.
  bool undefinedSeen = false;
  for (int v = 1; v <= 40; ++v) {
    const ModelData data = DataOfVariant(static_cast<float>(v));
    for (int degree = 1; degree < data.size.points; ++degree) {
      SCOPED_TRACE(testing::Message() << "variant " << v << " degree " << degree);
      const ModelFit fit = FitModel(data, degree);
      ModelAnswers answers = expdata::ModelReference(fit);
      for (float& c : answers.coefficients) c = 1;
      answers.residualVariance = 1;
      answers.condition = 1;
      const Residual r = expdata::ModelResidual(fit, answers);
      if (r.kind == Residual::Kind::Value) {
        ASSERT_TRUE(std::isfinite(r.value));
      }
      if (r.kind == Residual::Kind::Remark) undefinedSeen = true;
      if (std::isfinite(fit.condition) && std::isfinite(fit.residualVariance)) {
        bool finite = true;
        for (float e : fit.coefficients) finite = finite && std::isfinite(e);
        if (finite) {
          ASSERT_NE(r.kind, Residual::Kind::Remark);
        }
      }
    }
  }
  EXPECT_TRUE(undefinedSeen);
  const ModelData data = DataOfVariant(1);
  EXPECT_EQ(expdata::ModelResidual(FitModel(data, 11), expdata::ModelReference(FitModel(data, 11))).kind,
            Residual::Kind::Remark);
}

}  // namespace

namespace {

TEST(DegreeCheckTest, DecisionForEveryKindOfTypedDegree) {
  using expdata::DegreeCheck;
  for (const int points : {12, 15}) {
    const struct {
      int degree;
      DegreeCheck expected;
    } cases[] = {
        {-32768, DegreeCheck::StatisticsOnly}, {-2, DegreeCheck::StatisticsOnly},
        {-1, DegreeCheck::StatisticsOnly},     {0, DegreeCheck::StatisticsOnly},
        {1, DegreeCheck::BothResiduals},       {points - 1, DegreeCheck::BothResiduals},
        {points, DegreeCheck::Remarks},        {32767, DegreeCheck::Remarks},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(expdata::DecideDegreeCheck(c.degree, points), c.expected) << "degree " << c.degree << ", N " << points;
    }
  }
}

}  // namespace

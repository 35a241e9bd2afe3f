// The points an answer earns: exact, within the tolerance, in the partial tier, outside it,
// against a reference of 0; start data and empty cells earn nothing; the rules refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "grade/answer_points.h"

namespace labkit {
namespace {

struct PointsCase {
  std::string name;
  std::string column;  // of extremum (relative) or rootfind (absolute f values)
  float answer, reference;
  PointsRules rules;
  Verdict verdict;
  double earned;
};

class AnswerEarns : public testing::TestWithParam<PointsCase> {};

TEST_P(AnswerEarns, ItsPointsByItsError) {
  const PointsCase& c = GetParam();
  const CheckedProgram program = c.column == "x1" ? CheckedProgram::Extremum : CheckedProgram::Rootfind;
  GradedRow row;
  row.answers = {{c.column, c.answer, c.reference, std::nullopt, {}}};
  const RowScore score = ScoreRow(program, row, c.rules);
  ASSERT_EQ(score.answers.size(), 1u);
  EXPECT_EQ(score.answers[0].verdict, c.verdict);
  EXPECT_DOUBLE_EQ(score.earned, c.earned);
  EXPECT_DOUBLE_EQ(score.maximum, c.rules.points.count(c.column) ? c.rules.points.at(c.column) : 1);
}

PointsRules Partial(double tolerance, double fraction) {
  PointsRules rules;
  rules.partial = PartialTier{tolerance, fraction};
  return rules;
}
PointsRules Worth(const std::string& column, double points) {
  PointsRules rules;
  rules.points[column] = points;
  return rules;
}
PointsRules Rtol(double rtol) {
  PointsRules rules;
  rules.rtol = rtol;
  return rules;
}
PointsRules Atol(double atol) {
  PointsRules rules;
  rules.atol = atol;
  return rules;
}
PointsRules Sig(int figures, std::optional<double> rtol = std::nullopt) {
  PointsRules rules;
  rules.significantFigures = figures;
  rules.rtol = rtol;
  return rules;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerEarns,
    testing::Values(
        PointsCase{"exact", "x1", 1.5f, 1.5f, {}, Verdict::Right, 1},
        PointsCase{"within_the_default", "x1", 1.5001f, 1.5f, {}, Verdict::Right, 1},
        PointsCase{"outside_the_default", "x1", 1.51f, 1.5f, {}, Verdict::Wrong, 0},
        PointsCase{"within_a_wider_rtol", "x1", 1.51f, 1.5f, Rtol(1E-2), Verdict::Right, 1},
        PointsCase{"outside_a_tighter_rtol", "x1", 1.5001f, 1.5f, Rtol(1E-5), Verdict::Wrong, 0},
        PointsCase{"three_figures_right", "x1", 1.504f, 1.5f, Sig(3), Verdict::Right, 1},
        PointsCase{"four_figures_wrong", "x1", 1.504f, 1.5f, Sig(4), Verdict::Wrong, 0},
        PointsCase{"in_the_partial_tier", "x1", 1.51f, 1.5f, Partial(1E-2, 0.5), Verdict::Partly, 0.5},
        PointsCase{"beyond_the_partial_tier", "x1", 1.6f, 1.5f, Partial(1E-2, 0.5), Verdict::Wrong, 0},
        PointsCase{"worth_three", "x1", 1.5f, 1.5f, Worth("x1", 3), Verdict::Right, 3},
        PointsCase{"relative_against_zero", "x1", 1E-30f, 0, {}, Verdict::Wrong, 0},
        PointsCase{"relative_zero_against_zero", "x1", 0, 0, {}, Verdict::Right, 1},
        PointsCase{"absolute_near_zero", "secant_fx", 2E-4f, -3E-4f, {}, Verdict::Right, 1},
        PointsCase{"absolute_beyond", "secant_fx", 0.02f, 0, {}, Verdict::Wrong, 0},
        PointsCase{"absolute_never_partial", "secant_fx", 0.02f, 0, Partial(1, 0.5), Verdict::Wrong, 0}),
    [](const auto& c) { return c.param.name; });

TEST(RowPoints, StartDataAndEmptyCellsEarnNothingAnAnswerWithoutReferenceCountsInTheMaximum) {
  GradedRow row;
  row.answers = {{"a", 1.0f, std::nullopt, std::nullopt, {}},
                 {"bisection_x", 2.0f, 2.0f, std::nullopt, {}},
                 {"tangent_x", 2.0f, std::nullopt, std::nullopt, {}}};
  const RowScore score = ScoreRow(CheckedProgram::Rootfind, row, {});
  ASSERT_EQ(score.answers.size(), 2u);
  EXPECT_EQ(score.answers[1].verdict, Verdict::NotCompared);
  EXPECT_EQ(score.earned, 1);
  EXPECT_EQ(score.maximum, 2);
  EXPECT_EQ(FeedbackText(score), "bisection_x right; tangent_x not compared (the check has no reference for it)");

  // rootfind's row 3 of a run that ends before it: the check skips it, any value serves.
  GradedRow early;
  early.answers = {{"tangent_x3", 0.0f, std::nullopt, std::nullopt, {}, true},
                   {"tangent_x", 2.0f, 2.0f, std::nullopt, {}, false}};
  const RowScore skipped = ScoreRow(CheckedProgram::Rootfind, early, {});
  EXPECT_EQ(skipped.earned, 2);
  EXPECT_EQ(skipped.maximum, 2);
  EXPECT_EQ(FeedbackText(skipped), "tangent_x3 right; tangent_x right");

  GradedRow expdata;
  expdata.answers = {{"degree", 1.0f, std::nullopt, std::nullopt, {}}, {"c3", std::nullopt, std::nullopt, std::nullopt, {}}};
  EXPECT_EQ(ScoreRow(CheckedProgram::Expdata, expdata, {}).maximum, 0);
}

TEST(PointsRulesRefused, WithAMessageNamingTheRule) {
  struct Case {
    CheckedProgram program;
    PointsRules rules;
    std::string message;
  };
  const std::vector<Case> cases = {
      {CheckedProgram::Extremum, Rtol(0), "--rtol must be a positive number"},
      {CheckedProgram::Extremum, Rtol(-1E-3), "--rtol must be a positive number"},
      {CheckedProgram::Extremum, Atol(std::nan("")), "--atol must be a positive number"},
      {CheckedProgram::Extremum, Sig(3, 1E-3), "--sig and --rtol"},
      {CheckedProgram::Extremum, Sig(0), "--sig must be"},
      {CheckedProgram::Extremum, Partial(1E-2, 1), "fraction"},
      {CheckedProgram::Extremum, Partial(0, 0.5), "--partial's tolerance"},
      {CheckedProgram::Extremum, Worth("x3", 1), "has no answer column \"x3\""},
      {CheckedProgram::Rootfind, Worth("t0", 1), "\"t0\" is start data"},
      {CheckedProgram::Extremum, Worth("f", -1), "0 or more"},
  };
  for (const auto& c : cases) {
    try {
      CheckPointsRules(c.program, c.rules);
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(CheckPointsRules(CheckedProgram::Expdata, Worth("c7", 2)));
}

// coarse_rounding: the reference rounded to the places the cell was written with.
TEST(CoarseRounding, TheReferenceRoundedToThePlacesWritten) {
  const struct {
    std::string given;
    float reference;
    bool rounded;
  } cases[] = {
      {"1.5", 1.460946f, true},     {"1.50", 1.460946f, false},  {"1,5", 1.460946f, true},
      {"-2", -2.4f, true},          {"2", -2.4f, false},         {"1.5E+08", 1.46E8f, true},
      {"1.46E+08", 1.5E8f, false},  {"15e-1", 1.460946f, true},  {"x", 1.5f, false},
  };
  for (const auto& c : cases) {
    const float answer = c.given == "x" ? 0 : std::stof(c.given == "1,5" ? "1.5" : c.given);
    EXPECT_EQ(RoundedToWrittenPlaces(c.given, answer, c.reference), c.rounded) << c.given;
  }
}

// The figures of errors and points are what printf's "%.2E" and "%.10g" write, also where a
// quick path takes the digits: next to a half, a power of ten, and across every magnitude.
TEST(PointsFigures, AsPrintfWritesThem) {
  const auto printed = [](const char* format, double x) {
    char text[64];
    std::snprintf(text, sizeof text, format, x);
    return std::string(text);
  };
  std::vector<double> errors{0, -0.0, 1, 0.5, 9.995, 9.994999999, 1.125, 1.135, 2.5E-3, 1E-5, 1E-3, 0.015, 999.5, 9.9951E7,
                             1E-26, 1E-25, 1E28, 1E29, 1E30, 4.9E-324, 1.7976931348623157E308, -2.345};
  for (int power = -40; power <= 40; ++power) {
    const double ten = std::pow(10.0, power);
    for (const double x : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1E300), 9.995 * ten, 1.005 * ten}) {
      errors.push_back(x);
      errors.push_back(std::nextafter(x, 0.0));
      errors.push_back(std::nextafter(x, 1E300));
    }
  }
  std::mt19937_64 random(27);
  for (int i = 0; i < 200000; ++i) {
    errors.push_back(std::exp(std::uniform_real_distribution<double>(-75, 75)(random)));
    // Three digits and a half, as an error computed from singles often lands.
    errors.push_back((std::uniform_int_distribution<int>(1000, 9999)(random) + 0.5) *
                     std::pow(10.0, std::uniform_int_distribution<int>(-30, 30)(random)));
  }
  for (const double x : errors) ASSERT_EQ(ErrorFigure(x), printed("%.2E", x)) << printed("%.17g", x);
  for (const double points : {0.0, 1.0, 2.0, 0.5, 12.25, 13.0, -1.0, -0.0, 1E9, 9999999999.0, 1E10, 1E15, 1.0 / 3}) {
    EXPECT_EQ(PointsText(points), printed("%.10g", points)) << points;
  }
}

}  // namespace
}  // namespace labkit

// The default tolerances measured: each answer computed as a student computes it by hand, in
// double from the data as the screen prints them, over variants 1 to 1,000. A hand answer earns
// full points at a tolerance when it lies within it of the check's reference or of the method's
// answer on the printed data (the printed_data rule). An answer's default is the tightest of 1E-5,
// 1E-4 and 1E-3 at which every variant's hand answer earns them, or 1E-3 where none does; the
// table of defaults states the share that earns them there, which --help prints. The figures are
// printed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "euler_task.h"
#include "expdata_variant.h"
#include "extremum_variant.h"
#include "grade/answer_tolerances.h"
#include "key/key_programs.h"
#include "polynomial_task.h"
#include "search_table.h"
#include "root_checks.h"
#include "shown_function.h"
#include "shown_value.h"
#include "statistics_task.h"
#include "statistics_tables.h"

namespace labkit {
namespace {

constexpr int kVariants = 1000;

// Each answer column's errors over the variants.
struct Measured {
  std::vector<double> errors;
  double Worst() const { return *std::max_element(errors.begin(), errors.end()); }
  // The share within `tolerance`, in whole percent (rounded down, so 100 means all).
  int PercentWithin(double tolerance) const {
    const auto within = std::count_if(errors.begin(), errors.end(), [&](double e) { return e <= tolerance; });
    return static_cast<int>(100 * within / static_cast<long>(errors.size()));
  }
};
using Measurements = std::map<std::string, Measured>;

// The error that decides the points: against the reference, or against the printed data's answer.
void Record(Measurements& m, CheckedProgram program, const std::string& column, double hand, float reference,
            std::optional<float> printed) {
  const auto rule = DefaultTolerance(program, column);
  ASSERT_TRUE(rule && rule->kind != AnswerKind::StartData) << column;
  // expdata's coefficients share one default: measured together, under c1.
  const bool coefficient = program == CheckedProgram::Expdata && column.size() > 1 && column[0] == 'c' &&
                           std::isdigit(static_cast<unsigned char>(column[1]));
  double error = AnswerError(rule->kind, hand, reference);
  if (printed) error = std::min(error, AnswerError(rule->kind, hand, *printed));
  m[coefficient ? "c1" : column].errors.push_back(error);
}

// --- odesolve: both Euler methods with the printed coefficients (3 decimals) and interval (2).
double HandEuler(const odesolve::Equation& e, int steps, bool modified) {
  const double a1 = frame::ShownValue(e.a1, 3), a2 = frame::ShownValue(e.a2, 3), a3 = frame::ShownValue(e.a3, 3),
               a4 = frame::ShownValue(e.a4, 3), x0 = frame::ShownValue(e.x0, 2), xn = frame::ShownValue(e.xn, 2);
  auto f = [&](double x, double y) { return a1 * y + a2 * x / y + a3 * x + a4; };
  const double h = (xn - x0) / steps;
  double x = x0, y = frame::ShownValue(e.y0, 3);
  for (int n = 0; n < steps; ++n) {
    y += modified ? h * f(x + h / 2, y + h / 2 * f(x, y)) : h * f(x, y);
    x += h;
  }
  return y;
}

Measurements MeasureOdesolve() {
  Measurements m;
  for (int v = 1; v <= kVariants; ++v) {
    const odesolve::Equation e = odesolve::VariantOf(static_cast<float>(v));
    const odesolve::Equation printed = odesolve::PrintedEquation(e);
    const struct {
      const char* column;
      int steps;
      bool modified;
      odesolve::EulerResult reference, fromPrinted;
    } answers[] = {{"simple4", 4, false, odesolve::SimpleEuler(e, 4), odesolve::SimpleEuler(printed, 4)},
                   {"simple20", 20, false, odesolve::SimpleEuler(e, 20), odesolve::SimpleEuler(printed, 20)},
                   {"modified4", 4, true, odesolve::ModifiedEuler(e, 4), odesolve::ModifiedEuler(printed, 4)},
                   {"modified20", 20, true, odesolve::ModifiedEuler(e, 20), odesolve::ModifiedEuler(printed, 20)}};
    for (const auto& a : answers) {
      if (a.reference && std::isfinite(*a.reference)) {
        Record(m, CheckedProgram::Odesolve, a.column, HandEuler(e, a.steps, a.modified), *a.reference, a.fromPrinted);
      }
    }
  }
  return m;
}

// --- rootfind: the three methods in double on the printed cubic (3 decimals), from the key's
// start data for each root, with the check's stopping tests.
struct HandRun {
  bool third = false;
  double x3 = 0, fx3 = 0, dfx3 = 0, x = 0, fx = 0;
};

HandRun HandBisection(const std::function<double(double)>& f, double a, double b) {
  HandRun run;
  const double fa = f(a);
  for (int n = 1; std::fabs(b - a) > rootfind::kEps && n <= rootfind::kMaxIterations; ++n) {
    run.x = (a + b) / 2;
    run.fx = f(run.x);
    if (n == 3) run = {true, run.x, run.fx, 0, run.x, run.fx};
    if (fa * run.fx < 0) b = run.x; else a = run.x;
  }
  return run;
}

HandRun HandTangents(const std::function<double(double)>& f, const std::function<double(double)>& df, double x) {
  HandRun run;
  for (int n = 1; n <= rootfind::kMaxIterations; ++n) {
    const double fx = f(x), dfx = df(x), h = -fx / dfx;
    if (n == 3) run = {true, x, fx, dfx, 0, 0};
    x += h;
    if (!(std::fabs(h) > rootfind::kEps)) break;
  }
  run.x = x;
  run.fx = f(x);
  return run;
}

HandRun HandSecants(const std::function<double(double)>& f, double s1, double s2) {
  HandRun run;
  double f1 = f(s1), f2 = f(s2);
  for (int n = 1; std::fabs(s2 - s1) > rootfind::kEps && n <= rootfind::kMaxIterations; ++n) {
    const double x2 = (s1 * f2 - s2 * f1) / (f2 - f1), fx2 = f(x2);
    run.x = x2;
    run.fx = fx2;
    if (n == 3) run = {true, x2, fx2, 0, x2, fx2};
    s1 = s2;
    f1 = f2;
    s2 = x2;
    f2 = fx2;
  }
  return run;
}

// `printed`: the method's run on the printed cubic, when it has one.
void RecordMethod(Measurements& m, const std::string& prefix, const HandRun& hand, const rootfind::MethodRun& run,
                  const std::optional<rootfind::MethodRun>& printed) {
  if (run.outcome != rootfind::Outcome::Converged) return;
  const bool converged = printed && printed->outcome == rootfind::Outcome::Converged;
  const bool third = converged && printed->reachedThird;
  // The printed run's field, read only where that run has it (an empty optional is never read).
  using Field = float rootfind::MethodRun::*;
  const auto of = [&printed](bool known, Field field) {
    return known ? std::optional<float>((*printed).*field) : std::nullopt;
  };
  using rootfind::MethodRun;
  if (run.reachedThird && hand.third) {
    Record(m, CheckedProgram::Rootfind, prefix + "_x3", hand.x3, run.thirdX, of(third, &MethodRun::thirdX));
    Record(m, CheckedProgram::Rootfind, prefix + "_fx3", hand.fx3, run.thirdFx, of(third, &MethodRun::thirdFx));
    if (prefix == "tangent") {
      Record(m, CheckedProgram::Rootfind, "tangent_dfx3", hand.dfx3, run.thirdDfx, of(third, &MethodRun::thirdDfx));
    }
  }
  Record(m, CheckedProgram::Rootfind, prefix + "_x", hand.x, run.x, of(converged, &MethodRun::x));
  Record(m, CheckedProgram::Rootfind, prefix + "_fx", hand.fx, run.fx, of(converged, &MethodRun::fx));
}

Measurements MeasureRootfind() {
  Measurements m;
  for (int v = 1; v <= kVariants; ++v) {
    const rootfind::CubicTask task = rootfind::VariantOf(static_cast<float>(v));
    const double c1 = frame::ShownValue(task.cubic.c1, 3), c2 = frame::ShownValue(task.cubic.c2, 3),
                 c3 = frame::ShownValue(task.cubic.c3, 3);
    const auto f = [&](double x) { return c1 + c2 * x + c3 * x * x + x * x * x; };
    const auto df = [&](double x) { return c2 + 2 * c3 * x + 3 * x * x; };
    const rootfind::Cubic printed = rootfind::PrintedCubic(task.cubic);
    for (float root : task.roots) {
      const RootStart s = StartDataFor(task.cubic, task.roots, root);
      if (!rootfind::SameSignAtEnds(task.cubic, s.a, s.b)) {
        const auto fromPrinted = rootfind::SameSignAtEnds(printed, s.a, s.b)
                                     ? std::nullopt
                                     : std::optional(rootfind::Bisection(printed, s.a, s.b));
        RecordMethod(m, "bisection", HandBisection(f, s.a, s.b), rootfind::Bisection(task.cubic, s.a, s.b),
                     fromPrinted);
      }
      RecordMethod(m, "tangent", HandTangents(f, df, s.t0), rootfind::Tangents(task.cubic, s.t0),
                   rootfind::Tangents(printed, s.t0));
      RecordMethod(m, "secant", HandSecants(f, s.s1, s.s2), rootfind::Secants(task.cubic, s.s1, s.s2),
                   rootfind::Secants(printed, s.s1, s.s2));
    }
  }
  return m;
}

// --- extremum: the gradient of the printed quadratic (3 decimals) set to zero.
Measurements MeasureExtremum() {
  Measurements m;
  for (int v = 1; v <= kVariants; ++v) {
    const extremum::Variant variant = extremum::VariantOf(static_cast<float>(v));
    const extremum::ShownFunction k = extremum::ShownFunctionOf(variant.plane.k);
    // 2 k11 x1 + k12 x2 = -k1, k12 x1 + 2 k22 x2 = -k2.
    const double det = 4 * k.k11 * k.k22 - k.k12 * k.k12;
    const extremum::Point x{(-k.k1 * 2 * k.k22 + k.k2 * k.k12) / det, (-k.k2 * 2 * k.k11 + k.k1 * k.k12) / det};
    const extremum::SearchTable search = extremum::AssignedSearch(variant);
    const bool converged = search.outcome == extremum::SearchOutcome::Converged;
    const auto of = [&](float value) { return converged ? std::optional<float>(value) : std::nullopt; };
    Record(m, CheckedProgram::Extremum, "x1", x.x1, variant.reference.x1, of(search.end.x1));
    Record(m, CheckedProgram::Extremum, "x2", x.x2, variant.reference.x2, of(search.end.x2));
    Record(m, CheckedProgram::Extremum, "f", k.Value(x), variant.reference.f, of(search.end.f));
  }
  return m;
}

// --- expdata: task 1 on the printed series (2 decimals) without the outliers the passes
// excluded, t as the table prints it (3 decimals); task 2 the least-squares polynomial of the
// generating degree on the printed table (2 decimals), its s2 and the Frobenius condition of
// the normal equations.
using Square = std::vector<std::vector<double>>;

// Gauss-Jordan with partial pivoting: the inverse of a (nonsingular) matrix.
Square Inverse(Square a) {
  const std::size_t n = a.size();
  Square inv(n, std::vector<double>(n, 0));
  for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    }
    std::swap(a[c], a[pivot]);
    std::swap(inv[c], inv[pivot]);
    const double p = a[c][c];
    for (std::size_t j = 0; j < n; ++j) {
      a[c][j] /= p;
      inv[c][j] /= p;
    }
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double q = a[r][c];
      for (std::size_t j = 0; j < n; ++j) {
        a[r][j] -= q * a[c][j];
        inv[r][j] -= q * inv[c][j];
      }
    }
  }
  return inv;
}

double Frobenius(const Square& a) {
  double sum = 0;
  for (const auto& row : a) {
    for (double x : row) sum += x * x;
  }
  return std::sqrt(sum);
}

Measurements MeasureExpdata() {
  Measurements m;
  for (int v = 1; v <= kVariants; ++v) {
    const expdata::ExpdataVariant variant = expdata::VariantOf(static_cast<float>(v));
    const expdata::StatisticsTask& task = variant.statistics;
    const expdata::AnalysisPass& pass = task.LastPass();
    double sum = 0, squares = 0;
    for (int i = 0; i < pass.count; ++i) sum += frame::ShownValue(pass.values[static_cast<std::size_t>(i)], 2);
    const double mean = sum / pass.count;
    for (int i = 0; i < pass.count; ++i) {
      squares += std::pow(frame::ShownValue(pass.values[static_cast<std::size_t>(i)], 2) - mean, 2);
    }
    const double variance = squares / (pass.count - 1);
    const double half = std::sqrt(variance / pass.count) * frame::ShownValue(pass.student, 3);
    const auto printed = expdata::PrintedResult(task);
    const auto of = [&](float expdata::StatisticsAnswers::*member) {
      return printed ? std::optional<float>((*printed).*member) : std::nullopt;
    };
    using S = expdata::StatisticsAnswers;
    Record(m, CheckedProgram::Expdata, "mean", mean, task.mean, of(&S::mean));
    Record(m, CheckedProgram::Expdata, "variance", variance, task.variance, of(&S::variance));
    Record(m, CheckedProgram::Expdata, "left", mean - half, task.left, of(&S::left));
    Record(m, CheckedProgram::Expdata, "right", mean + half, task.right, of(&S::right));

    const expdata::ModelData& data = variant.model;
    const expdata::ModelSize size = data.size;
    const int degree = size.terms - 1;
    const expdata::ModelFit fit = expdata::FitModel(data, degree);
    if (!fit.Defined()) continue;
    const expdata::ModelFit printedFit = expdata::FitModel(expdata::PrintedModelData(data), degree);
    const auto fitted = [&](float value) { return printedFit.Defined() ? std::optional<float>(value) : std::nullopt; };
    const std::size_t terms = static_cast<std::size_t>(degree + 1);
    Square normal(terms, std::vector<double>(terms, 0));
    std::vector<double> right(terms, 0), x(static_cast<std::size_t>(size.points)), y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      x[i] = frame::ShownValue(data.x(static_cast<int>(i) + 1, 1), 2);
      y[i] = frame::ShownValue(data.f(static_cast<int>(i) + 1, 1), 2);
      for (std::size_t r = 0; r < terms; ++r) {
        right[r] += std::pow(x[i], static_cast<double>(r)) * y[i];
        for (std::size_t c = 0; c < terms; ++c) normal[r][c] += std::pow(x[i], static_cast<double>(r + c));
      }
    }
    const Square inverse = Inverse(normal);
    std::vector<double> e(terms, 0);
    for (std::size_t r = 0; r < terms; ++r) {
      for (std::size_t c = 0; c < terms; ++c) e[r] += inverse[r][c] * right[c];
    }
    double s = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      double p = 0;
      for (std::size_t j = terms; j-- > 0;) p = p * x[i] + e[j];
      s += (y[i] - p) * (y[i] - p);
    }
    for (std::size_t j = 0; j < terms; ++j) {
      Record(m, CheckedProgram::Expdata, "c" + std::to_string(j + 1), e[j], fit.coefficients[j],
             fitted(printedFit.Defined() ? printedFit.coefficients[j] : 0));
    }
    Record(m, CheckedProgram::Expdata, "s2", s / (size.points - degree - 1), fit.residualVariance,
           fitted(printedFit.residualVariance));
    Record(m, CheckedProgram::Expdata, "kappa", Frobenius(normal) * Frobenius(inverse), fit.condition,
           fitted(printedFit.condition));
  }
  return m;
}

// The tightest step within which every measured error lies; the loosest when none holds all.
double TightestStep(const Measured& measured) {
  for (double step : kToleranceSteps) {
    if (measured.Worst() <= step) return step;
  }
  return kToleranceSteps.back();
}

struct ProgramMeasurement {
  CheckedProgram program;
  Measurements (*measure)();
};

class HandTolerance : public testing::TestWithParam<ProgramMeasurement> {};

TEST_P(HandTolerance, DefaultsAreTheTightestStepTheHandComputationMeets) {
  const Measurements measured = GetParam().measure();
  ASSERT_FALSE(measured.empty());
  for (const auto& [column, m] : measured) {
    const auto rule = DefaultTolerance(GetParam().program, column);
    std::cout << NameOf(GetParam().program) << " " << column << ": " << m.errors.size() << " answers, worst "
              << (rule->kind == AnswerKind::Absolute ? "absolute" : "relative") << " error " << m.Worst() << ", "
              << m.PercentWithin(rule->tolerance) << "% within the default " << rule->tolerance << "\n";
    EXPECT_EQ(rule->tolerance, TightestStep(m)) << column << ": worst " << m.Worst();
    EXPECT_EQ(rule->percentWithin, m.PercentWithin(rule->tolerance)) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, HandTolerance,
                         testing::Values(ProgramMeasurement{CheckedProgram::Odesolve, MeasureOdesolve},
                                         ProgramMeasurement{CheckedProgram::Rootfind, MeasureRootfind},
                                         ProgramMeasurement{CheckedProgram::Extremum, MeasureExtremum},
                                         ProgramMeasurement{CheckedProgram::Expdata, MeasureExpdata}),
                         [](const auto& c) { return std::string(NameOf(c.param.program)); });

}  // namespace
}  // namespace labkit

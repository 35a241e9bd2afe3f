/*
 * Carries out Newton's method in double precision on two equations in x1 and x2, keeping a table
 * row for each point visited. Coefficients enter either through their four-decimal text or exactly
 * as stored, and both forms share the same iteration. NewtonRaphson computes the start row, then
 * judges the last row and either ends the run or appends the row that NewtonStep makes from it.
 */
#include "newton_raphson.h"

#include <cmath>
#include <cstdint>

#include "nearest_double.h"

namespace newtonsys {
namespace {

double Shown(Real48 x) {
  return frame::NearestDoubleOfText(CoefficientText(x)).value;
}

// Exact: the 40 significant bits fit a double's 53.
double Stored(Real48 x) {
  // Zero has no hidden leading 1; without this test the lines below would supply one and return
  // 2^-129.
  if (x.IsZero()) return 0;
  const std::uint64_t mantissa = (std::uint64_t{1} << Real48::kFractionBits) | x.fraction();
  // Exponent 129 with fraction 0 gives 2^39 x 2^(129 - 129 - 39) = 1.
  const double magnitude = std::ldexp(static_cast<double>(mantissa), x.exponent() - Real48::kBias - Real48::kFractionBits);
  return x.negative() ? -magnitude : magnitude;
}

bool Finite(const NewtonRow& row) {
  for (double value : {row.x1, row.x2, row.f1, row.f2, row.det, row.dx1, row.dx2}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

ShownSystem ShownSystemOf(const Coefficients& c) {
  return {Shown(c.A), Shown(c.B), Shown(c.D), Shown(c.G), Shown(c.H), Shown(c.K)};
}

ShownSystem StoredSystemOf(const Coefficients& c) {
  return {Stored(c.A), Stored(c.B), Stored(c.D), Stored(c.G), Stored(c.H), Stored(c.K)};
}

NewtonRow NewtonRowAt(const ShownSystem& s, int n, double x1, double x2) {
  NewtonRow row;
  row.n = n;
  row.x1 = x1;
  row.x2 = x2;
  row.f1 = s.A * x1 * x1 * x1 + s.B * x2 - s.H;
  row.f2 = s.D * x1 + s.G * x2 * x2 * x2 - s.K;
  const double j11 = 3 * s.A * x1 * x1, j22 = 3 * s.G * x2 * x2;
  row.det = j11 * j22 - s.B * s.D;
  // At det 0 the steps keep their initial 0, which would pass the convergence test, so
  // NewtonRaphson looks at det first.
  if (row.det != 0) {
    row.dx1 = (s.B * row.f2 - j22 * row.f1) / row.det;
    row.dx2 = (s.D * row.f1 - j11 * row.f2) / row.det;
  }
  return row;
}

NewtonRow NewtonStep(const ShownSystem& s, const NewtonRow& previous) {
  return NewtonRowAt(s, previous.n + 1, previous.x1 + previous.dx1, previous.x2 + previous.dx2);
}

std::string_view NewtonRemark(NewtonOutcome outcome) {
  static_assert(kMaxNewtonIterations == 100, "the remark and the rule name the bound");
  switch (outcome) {
    case NewtonOutcome::Converged:
      return "";
    case NewtonOutcome::ZeroDeterminant:
      return frame::EnglishText("the Jacobian's determinant is 0: the method stops");
    case NewtonOutcome::Diverged:
      return frame::EnglishText("the iteration diverges");
    case NewtonOutcome::NoConvergence:
      return frame::EnglishText("no convergence within 100 iterations");
  }
  return "";
}

std::optional<std::string> StartFault(double x1, double x2) {
  if (!std::isfinite(x1) || !std::isfinite(x2)) return std::string(frame::EnglishText("the start vector must be finite"));
  return std::nullopt;
}

NewtonRun NewtonRaphson(const ShownSystem& s, double x1, double x2, double eps) {
  NewtonRun run;
  run.rows.push_back(NewtonRowAt(s, 0, x1, x2));
  for (;;) {
    const NewtonRow& last = run.rows.back();
    // This test has to come first: a NaN det is not equal to 0 and NaN steps are not below eps, so
    // such a row would run on to the bound.
    if (!Finite(last)) {
      run.outcome = NewtonOutcome::Diverged;
      return run;
    }
    if (last.det == 0) {
      run.outcome = NewtonOutcome::ZeroDeterminant;
      return run;
    }
    if (std::fabs(last.dx1) < eps && std::fabs(last.dx2) < eps) {
      run.x1 = last.x1 + last.dx1;
      run.x2 = last.x2 + last.dx2;
      return run;
    }
    // Rows count from 0, so row 99 is the hundredth and the last one tested.
    if (last.n + 1 == kMaxNewtonIterations) {
      run.outcome = NewtonOutcome::NoConvergence;
      return run;
    }
    // `last` refers into the vector and push_back may move its storage, so each pass takes the
    // reference anew.
    NewtonRow next = NewtonStep(s, last);
    run.rows.push_back(next);
  }
}

}  // namespace newtonsys

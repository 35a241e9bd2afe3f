#include "root_checks.h"
#include "arithmetic.h"

#include <cmath>

namespace rootfind {
namespace {

using frame::Extended;

static_assert(kMaxIterations == 1000, "the no-convergence remark names the iteration bound");
constexpr std::string_view kNoConvergenceRemark = "нет сходимости за 1000 итеpаций";

bool Finite(float value) { return std::isfinite(value); }

bool AboveEps(float p, float q) { return std::fabs(static_cast<Extended>(p) - q) > kEps; }

MethodRun Stopped(MethodRun run, Outcome outcome) {
  run.outcome = outcome;
  return run;
}

Extended Square(float answer, float reference) {
  const Extended d = static_cast<Extended>(answer) - reference;
  return d * d;
}

}  // namespace

bool SameSignAtEnds(const Cubic& cubic, float a, float b) {
  return static_cast<Extended>(F(cubic, a)) * F(cubic, b) > 0;
}

MethodRun Bisection(const Cubic& cubic, float a, float b, int maxIterations) {
  MethodRun run;
  const float fa = F(cubic, a);
  float x = 0;
  while (AboveEps(b, a)) {
    if (run.iterations == maxIterations) return Stopped(run, Outcome::NoConvergence);
    ++run.iterations;
    x = static_cast<float>((static_cast<Extended>(a) + b) / 2);
    const float fx = F(cubic, x);
    if (!Finite(fa) || !Finite(fx)) return Stopped(run, Outcome::Overflow);
    if (static_cast<Extended>(fa) * fx < 0) {
      b = x;
    } else {
      a = x;
    }
    if (run.iterations == 3) {
      run.reachedThird = true;
      run.thirdX = x;
      run.thirdFx = fx;
    }
  }
  run.x = x;
  run.fx = F(cubic, x);
  if (!Finite(run.fx)) return Stopped(run, Outcome::Overflow);
  return run;
}

MethodRun Tangents(const Cubic& cubic, float t0, int maxIterations) {
  MethodRun run;
  float x = t0;
  auto h = static_cast<float>(2 * static_cast<Extended>(kEps));  // so that the loop runs at least once
  while (std::fabs(h) > kEps) {
    if (run.iterations == maxIterations) return Stopped(run, Outcome::NoConvergence);
    ++run.iterations;
    const float fx = F(cubic, x);
    const float d = DF(cubic, x);
    if (!Finite(fx) || !Finite(d)) return Stopped(run, Outcome::Overflow);
    if (d == 0) return Stopped(run, Outcome::ZeroDerivative);
    h = static_cast<float>(-static_cast<Extended>(fx) / d);
    if (run.iterations == 3) {
      run.reachedThird = true;
      run.thirdX = x;
      run.thirdFx = fx;
      run.thirdDfx = d;
    }
    x = static_cast<float>(static_cast<Extended>(x) + h);
    if (!Finite(x)) return Stopped(run, Outcome::Overflow);
  }
  run.x = x;
  run.fx = F(cubic, x);
  if (!Finite(run.fx)) return Stopped(run, Outcome::Overflow);
  return run;
}

MethodRun Secants(const Cubic& cubic, float s1, float s2, int maxIterations) {
  MethodRun run;
  float f1 = F(cubic, s1);
  float f2 = F(cubic, s2);
  float x = 0;
  float fx = 0;
  while (AboveEps(s2, s1)) {
    if (run.iterations == maxIterations) return Stopped(run, Outcome::NoConvergence);
    ++run.iterations;
    if (!Finite(f1) || !Finite(f2)) return Stopped(run, Outcome::Overflow);
    if (f1 == f2) return Stopped(run, Outcome::EqualValues);
    x = static_cast<float>((static_cast<Extended>(s1) * f2 - static_cast<Extended>(s2) * f1) /
                           (static_cast<Extended>(f2) - f1));
    if (!Finite(x)) return Stopped(run, Outcome::Overflow);
    fx = F(cubic, x);
    if (!Finite(fx)) return Stopped(run, Outcome::Overflow);
    if (run.iterations == 3) {
      run.reachedThird = true;
      run.thirdX = x;
      run.thirdFx = fx;
    }
    s1 = s2;
    s2 = x;
    f1 = f2;
    f2 = fx;
  }
  run.x = x;
  run.fx = fx;
  return run;
}

std::string_view OutcomeRemark(Outcome outcome) {
  switch (outcome) {
    case Outcome::Converged:
      break;
    case Outcome::ZeroDerivative:
      return "не вычисляется: f '(x) = 0";
    case Outcome::EqualValues:
      return "не вычисляется: f(X0) = f(X1)";
    case Outcome::Overflow:
      return "не вычисляется: пеpеполнение";
    case Outcome::NoConvergence:
      return kNoConvergenceRemark;
  }
  return {};
}

frame::Residual MethodResidual(const MethodRun& run, const MethodAnswers& a, const Weights& w) {
  if (run.outcome != Outcome::Converged) return frame::Residual::WithRemark(OutcomeRemark(run.outcome));
  float r = 0;
  if (run.reachedThird) {
    r = static_cast<float>(w.thirdX * Square(a.thirdX, run.thirdX) + w.thirdFx * Square(a.thirdFx, run.thirdFx));
    if (w.thirdDfx != 0) r = static_cast<float>(w.thirdDfx * Square(a.thirdDfx, run.thirdDfx) + r);
  }
  r = static_cast<float>(w.finalX * Square(a.finalX, run.x) + r + w.finalFx * Square(a.finalFx, run.fx));
  return frame::Residual::OfSingle(r);
}

}  // namespace rootfind

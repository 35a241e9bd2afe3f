/*
 * Draws a quadratic with a known minimum, computes that minimum and scores an answer against it.
 * DrawTwoVariableProblem repeats four draws until IsUsable accepts the coefficients, and
 * ReferenceMinimum relies on that acceptance when it divides by a and c. Arithmetic runs in
 * Extended and is rounded to float where a value is stored, so the places of the casts affect the
 * results.
 */
#include "two_variable_problem.h"
#include "arithmetic.h"

#include <cmath>

namespace extremum {
namespace {

using frame::Extended;

float Drawn(frame::VariantRandom& random) {
  return static_cast<float>(Extended{5} * random() - Extended{2.5});
}

Extended Square(Extended x) { return x * x; }

}  // namespace

// Multiplies out the three squares. a, b and c each occur in two of them, hence the factors of 2
// on the squared terms; a = 1, b = 2, c = -1, d = 0.5 gives k0 = 8.5, k1 = -4, k2 = 4 and k12 =
// k11 = k22 = 2.
Coefficients CoefficientsOf(float a, float b, float c, float d) {
  const Extended ea = a, eb = b, ec = c;
  Coefficients k;
  k.k0 = static_cast<float>(2 * Square(eb) + d);
  k.k1 = static_cast<float>(-2 * ea * eb);
  k.k2 = static_cast<float>(-2 * ec * eb);
  k.k12 = static_cast<float>(-2 * ea * ec);
  k.k11 = static_cast<float>(2 * Square(ea));
  k.k22 = static_cast<float>(2 * Square(ec));
  return k;
}

bool IsUsable(const Coefficients& k) {
  for (float value : {k.k0, k.k1, k.k2, k.k12, k.k11, k.k22}) {
    // Since k11 is 2*a*a, this also bounds a: a = 0.4 gives 0.32 and is rejected, while a = 0.5
    // gives exactly 0.5 and passes.
    if (std::fabs(value) < 0.5f) return false;
  }
  return true;
}

TwoVariableProblem DrawTwoVariableProblem(frame::VariantRandom& random) {
  TwoVariableProblem problem;
  // Every draw steps the generator and its period is 2^24, so a usable set comes.
  do {
    ++problem.attempts;
    // Separate statements fix which draw becomes which number; as arguments of one call their
    // order of evaluation would be unspecified.
    problem.a = Drawn(random);
    problem.b = Drawn(random);
    problem.c = Drawn(random);
    problem.d = Drawn(random);
    problem.k = CoefficientsOf(problem.a, problem.b, problem.c, problem.d);
  } while (!IsUsable(problem.k));
  return problem;
}

Minimum ReferenceMinimum(const TwoVariableProblem& problem) {
  const Coefficients& k = problem.k;
  Minimum m;
  // |a| and |c| are at least 0.5 in a usable problem.
  m.x1 = static_cast<float>(static_cast<Extended>(problem.b) / problem.a);
  m.x2 = static_cast<float>(static_cast<Extended>(problem.b) / problem.c);
  // Reads back the rounded coordinates, so f belongs to the stored point and may differ slightly
  // from d.
  const Extended x1 = m.x1, x2 = m.x2;
  // Summed in this order and stored once.
  m.f = static_cast<float>(((((k.k1 * x1 + k.k0) + k.k2 * x2) + k.k12 * x1 * x2) + Square(x1) * k.k11) +
                           Square(x2) * k.k22);
  return m;
}

frame::Residual MinimumResidual(const Minimum& reference, const Minimum& answer) {
  const Extended dx1 = static_cast<Extended>(reference.x1) - answer.x1;
  const Extended dx2 = static_cast<Extended>(reference.x2) - answer.x2;
  const Extended df = static_cast<Extended>(reference.f) - answer.f;
  // An error of 0.1 in x1 alone gives about 2.5, and the same error in x2 about 5.
  return frame::Residual::Of(50 * ((5 * Square(dx1) + 10 * Square(dx2)) + Square(df)));
}

}  // namespace extremum

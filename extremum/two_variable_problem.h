// The assignment's function of two variables, built from four drawn numbers a, b, c, d as
// (a*X1 - b)^2 + (c*X2 - b)^2 + (a*X1 - c*X2)^2 + d, so that its minimum is known exactly:
// X1 = b/a, X2 = b/c, value d.
#pragma once
#include <optional>

#include "residual.h"
#include "variant_random.h"

namespace extremum {

// f(X1, X2) = k11*X1*X1 + k22*X2*X2 + k12*X1*X2 + k1*X1 + k2*X2 + k0.
struct Coefficients {
  float k0 = 0, k1 = 0, k2 = 0, k12 = 0, k11 = 0, k22 = 0;
};

struct TwoVariableProblem {
  float a = 0, b = 0, c = 0, d = 0;
  Coefficients k;
  int attempts = 0;  // sets of four draws, the accepted one included
};

Coefficients CoefficientsOf(float a, float b, float c, float d);
// Every printed coefficient must be at least 0.5 in magnitude.
bool IsUsable(const Coefficients& k);

// Draws a, b, c, d as 5r - 2.5 from the generator's following values, again while the
// coefficients are not usable.
TwoVariableProblem DrawTwoVariableProblem(frame::VariantRandom& random);

struct Minimum {
  float x1 = 0, x2 = 0, f = 0;
};

// The exact minimum point, and the function evaluated there from the stored coefficients.
Minimum ReferenceMinimum(const TwoVariableProblem& problem);

// The residual 50*(5*dx1^2 + 10*dx2^2 + df^2) of a student's minimum; too large when it lies
// beyond the single-precision range (answers far from the minimum).
frame::Residual MinimumResidual(const Minimum& reference, const Minimum& answer);

}  // namespace extremum

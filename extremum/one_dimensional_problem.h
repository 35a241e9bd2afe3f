// The one-dimensional problem A*X^2 + B*X + C on an interval. It is never shown, but it is
// drawn from the variant's sequence before the two-variable problem, so the draws it takes
// decide every coefficient that follows.
#pragma once
#include "variant_random.h"

namespace extremum {

struct OneDimensionalProblem {
  float p = 0, q = 0;            // the roots as drawn
  float a = 0, b = 0, c = 0;     // a < 0 makes the extremum a maximum
  float x1 = 0, x2 = 0;          // the roots from the coefficients, x1 <= x2
  float left = 0, right = 0;     // interval ends, rounded down to one decimal
  float vertex = 0;
  int attempts = 0;              // attempts drawn, the accepted one included
  int draws = 0;                 // values taken from the generator
};

// Draws attempts from the generator's following values until one is accepted: an attempt
// is rejected when a coefficient is 0 (after four draws) or when the interval is centred on
// the vertex (after six).
OneDimensionalProblem DrawOneDimensionalProblem(frame::VariantRandom& random);

}  // namespace extremum

// The differential equation of an odesolve variant: its data, their generation and the
// right-hand side f(x, y) as every Euler run evaluates it.
#pragma once
#include <optional>

#include "variant_random.h"

namespace odesolve {

// dy/dx = a1*y + a2*x/y + a3*x + a4 on [x0, xn], with y(x0) = y0.
struct Equation {
  float a1 = 0, a2 = 0, a3 = 0, a4 = 0, y0 = 0, x0 = 0, xn = 0;
};

// Draws the equation of variant v from the freshly reseeded generator: seven values
// 10r - 5, then both interval ends again while they are less than 1 apart.
Equation GenerateEquation(frame::VariantRandom& random, float v);

// Variant v as the program draws it, from the generator each cycle starts with.
Equation VariantOf(float v);

// The equation as the assignment screen prints it, which is what a student computes from: the
// interval ends with two decimals, the coefficients and y0 with three, each held as the single
// nearest the printed decimal.
Equation PrintedEquation(const Equation& equation);

// f(x, y) in the order a1*y, + (a2*x)/y, + a3*x, + a4, rounded once to single; nothing when
// y is 0, since f divides by y.
std::optional<float> Slope(const Equation& equation, float x, float y);

}  // namespace odesolve

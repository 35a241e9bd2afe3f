// The differential equation of an odesolve variant and its reference Euler solutions.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "residual.h"
#include "variant_random.h"

namespace odesolve {

// dy/dx = a1*y + a2*x/y + a3*x + a4 on [x0, xn], with y(x0) = y0.
struct Equation {
  float a1 = 0, a2 = 0, a3 = 0, a4 = 0, y0 = 0, x0 = 0, xn = 0;
};

// Draws the equation of variant v from the freshly reseeded generator: seven values
// 10r - 5, then both interval ends again while they are less than 1 apart.
Equation GenerateEquation(frame::VariantRandom& random, float v);

// The last y of an Euler run, or nothing when the run cannot be carried out: y became 0
// (f divides by y) or a value left the single range.
using EulerResult = std::optional<float>;

EulerResult SimpleEuler(const Equation& equation, int steps);
EulerResult ModifiedEuler(const Equation& equation, int steps);

// The student's last y values, in the order they are asked.
struct Answers {
  float simple4 = 0, simple20 = 0, modified4 = 0, modified20 = 0;
};

using frame::Residual;

// The remark in place of a residual whose Euler runs cannot both be carried out.
inline constexpr std::string_view kRunUndefined = "не вычисляется: y=0 или пеpеполнение";

Residual SimpleEulerResidual(const Equation& equation, const Answers& answers);
Residual ModifiedEulerResidual(const Equation& equation, const Answers& answers);

}  // namespace odesolve

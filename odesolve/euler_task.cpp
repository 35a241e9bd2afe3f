#include "euler_task.h"
#include "arithmetic.h"

#include <cmath>

namespace odesolve {
namespace {

using frame::Extended;

float DrawQuantity(frame::VariantRandom& random, float v) {
  const float r = random(v);
  return static_cast<float>(10 * static_cast<Extended>(r) - 5);
}

// f(x, y) in the order a1*y, + (a2*x)/y, + a3*x, + a4; nothing when y is 0.
std::optional<float> Slope(const Equation& e, float x, float y) {
  if (y == 0) return std::nullopt;
  return static_cast<float>(static_cast<Extended>(e.a1) * y + static_cast<Extended>(e.a2) * x / y +
                            static_cast<Extended>(e.a3) * x + e.a4);
}

bool Finite(float value) { return std::isfinite(value); }

Residual Weighted(EulerResult reference4, float answer4, Extended weight4, EulerResult reference20,
                  float answer20, Extended weight20) {
  if (!reference4 || !reference20) return Residual::WithRemark(kRunUndefined);
  const Extended d4 = static_cast<Extended>(*reference4) - answer4;
  const Extended d20 = static_cast<Extended>(answer20) - *reference20;
  return Residual::Of(weight4 * (d4 * d4) + weight20 * (d20 * d20));
}

}  // namespace

Equation GenerateEquation(frame::VariantRandom& random, float v) {
  Equation e;
  e.a1 = DrawQuantity(random, v);
  e.a2 = DrawQuantity(random, v);
  e.a3 = DrawQuantity(random, v);
  e.a4 = DrawQuantity(random, v);
  e.y0 = DrawQuantity(random, v);
  e.x0 = DrawQuantity(random, v);
  e.xn = DrawQuantity(random, v);
  while (static_cast<Extended>(e.xn) - e.x0 < 1) {
    e.x0 = DrawQuantity(random, v);
    e.xn = DrawQuantity(random, v);
  }
  return e;
}

EulerResult SimpleEuler(const Equation& e, int steps) {
  const auto h = static_cast<float>((static_cast<Extended>(e.xn) - e.x0) / steps);
  float x = e.x0;
  float y = e.y0;
  for (int i = 0; i < steps; ++i) {
    const auto k = Slope(e, x, y);
    if (!k) return std::nullopt;
    y = static_cast<float>(static_cast<Extended>(h) * *k + y);
    x = static_cast<float>(static_cast<Extended>(x) + h);
    if (!Finite(y)) return std::nullopt;
  }
  return y;
}

EulerResult ModifiedEuler(const Equation& e, int steps) {
  const auto h = static_cast<float>((static_cast<Extended>(e.xn) - e.x0) / steps);
  float x = e.x0;
  float y = e.y0;
  for (int i = 0; i < steps; ++i) {
    const auto x1 = static_cast<float>(static_cast<Extended>(h) / 2 + x);
    const auto k1 = Slope(e, x, y);
    if (!k1) return std::nullopt;
    const auto y1 = static_cast<float>(static_cast<Extended>(h) * *k1 / 2 + y);
    const auto k2 = Slope(e, x1, y1);
    if (!k2) return std::nullopt;
    y = static_cast<float>(static_cast<Extended>(h) * *k2 + y);
    x = static_cast<float>(static_cast<Extended>(x) + h);
    if (!Finite(y) || !Finite(y1)) return std::nullopt;
  }
  return y;
}

Residual SimpleEulerResidual(const Equation& e, const Answers& a) {
  return Weighted(SimpleEuler(e, 4), a.simple4, 10, SimpleEuler(e, 20), a.simple20, 50);
}

Residual ModifiedEulerResidual(const Equation& e, const Answers& a) {
  return Weighted(ModifiedEuler(e, 4), a.modified4, 50, ModifiedEuler(e, 20), a.modified20, 10);
}

}  // namespace odesolve

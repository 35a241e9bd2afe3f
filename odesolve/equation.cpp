/*
 * Draws a variant's equation from the seeded generator, rounds it to its printed decimals and
 * evaluates its right-hand side. Draws and slopes are computed in Ext and rounded to single once.
 */
#include "equation.h"

#include "arithmetic.h"
#include "shown_value.h"

namespace odesolve {
namespace {

using frame::Ext;

float DrawQuantity(frame::VariantRandom& random, float v) { return frame::Single(10 * Ext(random(v)) - 5); }

}  // namespace

Equation GenerateEquation(frame::VariantRandom& random, float v) {
  Equation e;
  // The order of the draws decides which number each field gets, so reordering these lines changes
  // a variant's equation.
  e.a1 = DrawQuantity(random, v);
  e.a2 = DrawQuantity(random, v);
  e.a3 = DrawQuantity(random, v);
  e.a4 = DrawQuantity(random, v);
  e.y0 = DrawQuantity(random, v);
  e.x0 = DrawQuantity(random, v);
  e.xn = DrawQuantity(random, v);
  // The difference is signed, so reversed ends are rejected too: x0 = 3 and xn = -1 give -4, and
  // both are drawn again.
  while (Ext(e.xn) - e.x0 < 1) {
    e.x0 = DrawQuantity(random, v);
    e.xn = DrawQuantity(random, v);
  }
  return e;
}

std::optional<float> Slope(const Equation& e, float x, float y) {
  if (y == 0) return std::nullopt;
  return frame::Single(Ext(e.a1) * y + Ext(e.a2) * x / y + Ext(e.a3) * x + e.a4);
}

Equation VariantOf(float v) {
  frame::VariantRandom random = frame::VariantRandom::ForVariant(v);
  return GenerateEquation(random, v);
}

Equation PrintedEquation(const Equation& e) {
  const auto shown = [](float x, int decimals) { return static_cast<float>(frame::ShownValue(x, decimals)); };
  return {shown(e.a1, 3), shown(e.a2, 3), shown(e.a3, 3), shown(e.a4, 3),
          shown(e.y0, 3), shown(e.x0, 2), shown(e.xn, 2)};
}

}  // namespace odesolve

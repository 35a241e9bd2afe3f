/*
 * Builds a variant's cubic from its roots and evaluates the cubic and its slope. VariantOf sets up
 * the generator and hands it to GenerateCubic; F and DF take whichever coefficients they are
 * given, as drawn or as printed. Each formula is computed in extended precision and rounded to
 * single once, at its end.
 */
#include "cubic_task.h"
#include "arithmetic.h"
#include "shown_value.h"

#include <cmath>

namespace rootfind {
namespace {

using frame::Extended;

constexpr Extended kMinimumDistance = 0.25L;

float DrawRoot(frame::VariantRandom& random, float v) {
  const float r = random(v);
  return static_cast<float>(10 * static_cast<Extended>(r) - 5);
}

// The comparison is strict, so roots exactly 0.25 apart are accepted.
bool TooClose(float p, float q) { return std::fabs(static_cast<Extended>(p) - q) < kMinimumDistance; }

}  // namespace

CubicTask GenerateCubic(frame::VariantRandom& random, float v) {
  CubicTask task;
  auto& [r1, r2, r3] = task.roots;
  do {
    r1 = DrawRoot(random, v);
    r2 = DrawRoot(random, v);
    r3 = DrawRoot(random, v);
  } while (TooClose(r1, r2) || TooClose(r1, r3) || TooClose(r2, r3));
  // Expands (x - r1)(x - r2)(x - r3): roots 1, 2 and 3 give c3 = -6, c2 = 11 and c1 = -6.
  task.cubic.c3 = static_cast<float>(-static_cast<Extended>(r1) - r2 - r3);
  task.cubic.c2 = static_cast<float>(static_cast<Extended>(r1) * r2 + static_cast<Extended>(r1) * r3 +
                                     static_cast<Extended>(r2) * r3);
  task.cubic.c1 = static_cast<float>(-static_cast<Extended>(r1) * r2 * r3);
  return task;
}

float F(const Cubic& c, float x) {
  const Extended ex = x;
  // Reordering the terms can change the last bit of the rounded result.
  return static_cast<float>(c.c2 * ex + c.c1 + c.c3 * (ex * ex) + ex * ex * ex);
}

float DF(const Cubic& c, float x) {
  const Extended ex = x;
  return static_cast<float>(c.c3 * ex * 2 + c.c2 + ex * ex * 3);
}

CubicTask VariantOf(float v) {
  frame::VariantRandom random = frame::VariantRandom::ForVariant(v);
  return GenerateCubic(random, v);
}

Cubic PrintedCubic(const Cubic& c) {
  constexpr int kPrintedDecimals = 3;
  const auto shown = [](float x) { return static_cast<float>(frame::ShownValue(x, kPrintedDecimals)); };
  return {shown(c.c1), shown(c.c2), shown(c.c3)};
}

}  // namespace rootfind

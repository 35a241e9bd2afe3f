// The cubic equation of a rootfind variant: three roots drawn apart, the monic cubic through
// them, and its value and slope as the checks evaluate them.
#pragma once
#include <array>

#include "variant_random.h"

namespace rootfind {

// The accuracy of all three methods.
inline constexpr float kEps = 0.01f;

// y = c1 + c2*x + c3*x*x + x*x*x.
struct Cubic {
  float c1 = 0, c2 = 0, c3 = 0;
};

struct CubicTask {
  std::array<float, 3> roots{};  // r1, r2, r3
  Cubic cubic;
};

// Draws the variant's roots from the freshly reseeded generator, each 10r - 5, all three
// again while any two lie closer than 0.25, and forms the coefficients from them.
CubicTask GenerateCubic(frame::VariantRandom& random, float v);

// Variant v as the program draws it, from the generator each cycle starts with.
CubicTask VariantOf(float v);

// The coefficients as the assignment screen prints them (three decimals), each held as the
// single nearest the printed decimal: a student's tables are computed from these digits.
Cubic PrintedCubic(const Cubic& cubic);

// f(x) = c2*x + c1 + c3*x^2 + x^3, summed in this order.
float F(const Cubic& cubic, float x);
// f'(x) = (c3*x)*2 + c2 + x^2*3, summed in this order.
float DF(const Cubic& cubic, float x);

}  // namespace rootfind

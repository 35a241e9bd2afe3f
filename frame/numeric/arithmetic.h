// The arithmetic of every program in the suite, stated once.
//
// - Every stored real is a single (`float`).
// - Within one expression the intermediates are `Extended`, with at least 64 mantissa bits
//   (x87 extended on x86-64; a 113-bit quad on arm64 and WebAssembly).
// - A value is rounded once to single where it is stored, printed or passed on: write
//   `Single(expression)` or assign the extended expression to a `float`.
// - Conversions to whole numbers and comparisons inside an expression act on the extended
//   value, before any rounding to single.
// - The build never contracts a*b+c into a fused operation and never uses fast math
//   (-ffp-contract=off, no -ffast-math), so each operation rounds as written.
#pragma once
#include <limits>

namespace frame {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits >= 64,
              "the programs need a long double with at least 64 mantissa bits (x87 extended or "
              "wider); on this compiler long double is narrower, so every screen could differ");
static_assert(std::numeric_limits<float>::digits == 24 && std::numeric_limits<float>::is_iec559,
              "the programs' reals are IEEE single precision");

// Widens a single for an extended expression.
constexpr Extended Ext(float x) { return static_cast<Extended>(x); }

// Rounds an extended intermediate to the single that is stored, printed or passed on.
constexpr float Single(Extended x) { return static_cast<float>(x); }

}  // namespace frame

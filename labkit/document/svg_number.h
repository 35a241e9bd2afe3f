// The numbers of an SVG plot: coordinates to one decimal.
#pragma once
#include <cstddef>
#include <string>

namespace labkit {

// The most WriteOneDecimal writes: a sign, the 309 whole digits of the largest double, the point
// and the decimal.
inline constexpr std::size_t kOneDecimalMost = 312;

// x to one decimal, correctly rounded with ties to even, as "%.1f" writes it ("12.3", "0.2" for
// 0.25, "-0.0"; a large x in full, without an exponent), written at `at`; returns its end.
char* WriteOneDecimal(char* at, double x);
// The same, appended to `out`.
void AppendOneDecimal(std::string& out, double x);

}  // namespace labkit

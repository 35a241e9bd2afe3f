// The numbers of an SVG plot: coordinates to one decimal.
#pragma once
#include <string>

namespace labkit {

// x to one decimal, correctly rounded with ties to even, as "%.1f" writes it ("12.3", "0.2" for
// 0.25, "-0.0"; a large x in full, without an exponent), appended to `out`.
void AppendOneDecimal(std::string& out, double x);

}  // namespace labkit

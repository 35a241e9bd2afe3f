// The plots' coordinates to one decimal: the digits "%.1f" writes, ties to even included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "document/svg_number.h"

namespace labkit {
namespace {

std::string OneDecimal(double x) {
  std::string text;
  AppendOneDecimal(text, x);
  return text;
}

std::string Printed(double x) {
  char text[400];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

TEST(OneDecimal, WritesWhatPrintfWrites) {
  // Ties on either side of even tenths, the sign of a value rounding to zero, the end of the
  // fast range and beyond it.
  for (const double x : {0.0, -0.0, 0.25, 0.75, -0.25, 1.05, 2.5, 0.05, -0.04, 639.95, 1e-300, 5e-324, 123456.75,
                         9.999999999999999e16, 1e17, -1e17, 3.7e200, 1.7976931348623157e308}) {
    EXPECT_EQ(OneDecimal(x), Printed(x)) << x;
  }
  // Values of every magnitude a plot meets, and multiples of 1/40 (the exact ties).
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const double x = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), i % 90 - 30);
    const double tie = static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) / 40;
    ASSERT_EQ(OneDecimal(x), Printed(x)) << x;
    ASSERT_EQ(OneDecimal(tie), Printed(tie)) << tie;
  }
}

}  // namespace
}  // namespace labkit

// The value a field shows: the exact value's 16 digits rounded half up at the field's last place.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "shown_value.h"

namespace frame {
namespace {

void ExpectTheRule(float x, int places) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ShownValue(x, places)),
            std::bit_cast<std::uint64_t>(ShownValueFromDigits(x, places)))
      << std::hexfloat << x << " with " << places << " decimals";
}

TEST(ShownValue, WorkedValues) {
  EXPECT_EQ(ShownValue(1.005f, 2), 1.0);  // the single lies below 1.005
  EXPECT_EQ(ShownValue(0.125f, 2), 0.13);  // an exact tie goes up
  EXPECT_EQ(ShownValue(-0.125f, 2), -0.13);
  EXPECT_EQ(ShownValue(2.5f, 0), 3.0);
  EXPECT_EQ(ShownValue(7.587143f, 2), 7.59);
  EXPECT_EQ(ShownValue(-3536.5396f, 2), -3536.54);
  EXPECT_EQ(ShownValue(0.0f, 2), 0.0);
}

TEST(ShownValue, FollowsTheDigitsEverywhere) {
  // A spread of every magnitude and sign, and the singles next to each tie k + 1/2 of the last
  // place, where the rounding decides.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 65521) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      for (int places = 0; places <= 10; ++places) ExpectTheRule(std::bit_cast<float>(bits | sign), places);
    }
  }
  for (int places = 0; places <= 4; ++places) {
    for (int k = 0; k < 20000; k += 7) {
      const float tie = static_cast<float>((k + 0.5) / std::pow(10.0, places));
      for (const float x : {std::nextafter(tie, 0.0f), tie, std::nextafter(tie, 1e30f)}) {
        ExpectTheRule(x, places);
        ExpectTheRule(-x, places);
      }
    }
  }
  // Beyond 15 whole digits, below one unit of the last place, subnormal and huge singles.
  for (const float x : {1e15f, 3e17f, 0.004f, 0.0004f, 1e-40f, 3e38f}) ExpectTheRule(x, 2);
}

}  // namespace
}  // namespace frame

// The plain number form of a large sample of all single bit patterns, against a slow oracle
// built on the C library's exact decimal expansion.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "number_text.h"
#include "plain_number_oracle.h"

namespace {

TEST(PlainNumberSampleTest, AStrideThroughAllPatternsAgreesWithTheOracle) {
  int checked = 0;
  for (std::uint64_t pattern = 0; pattern <= 0xFFFFFFFFu; pattern += 4093) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(frame::PlainNumber(x), oracle::PlainNumber(x)) << "pattern " << std::hex << pattern;
    ++checked;
  }
  EXPECT_GT(checked, 1000000);
}

TEST(PlainNumberSampleTest, NeighboursOfPowersOfTenAgreeWithTheOracle) {
  // Where digit counts and the fixed/exponent choice change.
  for (int e = -45; e <= 38; ++e) {
    const float p = static_cast<float>(std::pow(10.0L, e));
    float x = p;
    for (int i = 0; i < 64; ++i) x = std::nextafter(x, 0.0f);
    for (int i = 0; i < 128; ++i, x = std::nextafter(x, INFINITY)) {
      if (!std::isfinite(x)) break;
      ASSERT_EQ(frame::PlainNumber(x), oracle::PlainNumber(x)) << x;
      ASSERT_EQ(frame::PlainNumber(-x), oracle::PlainNumber(-x)) << -x;
    }
  }
}

TEST(PlainNumberSampleTest, HalvesOfTheSeventhDigitAndTheirNeighboursAgreeWithTheOracle) {
  // Eight digits ending in 5: exact ties where the single holds them (1234567.5, 123456.75,
  // 12345675), else the singles nearest a tie, on either side.
  for (std::int64_t head = 1000000; head < 10000000; head += 9973) {
    for (int e = -12; e <= 12; ++e) {
      const float x = static_cast<float>(static_cast<long double>(head * 10 + 5) * std::pow(10.0L, e - 1));
      for (const float y : {x, std::nextafter(x, 0.0f), std::nextafter(x, INFINITY)}) {
        ASSERT_EQ(frame::PlainNumber(y), oracle::PlainNumber(y)) << y;
        ASSERT_EQ(frame::PlainNumber(-y), oracle::PlainNumber(-y)) << -y;
      }
    }
  }
}

}  // namespace

/*
 * Checks how singles and integers become decimal text: the sixteen digits of a single, the half-up
 * rounding of a digit string, and the finished form with its sign place. Tables of worked values
 * fix the rules, and a sweep over the finite exponents compares the sixteen digits with the C
 * library's expansion. That sweep cuts its reference with RoundDigitsHalfUp, so it relies on the
 * function whose own cases follow it.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace frame {
namespace {

// The digits are read as a fraction times a power of ten, 0.DIGITS * 10^pointPosition: 1 has
// position 1, and 0.005 has -2 because its digits start 0.004999. The sign is kept apart from
// them.
struct ExactCase {
  float value;
  const char* digits;
  int pointPosition;
};

TEST(ExactDigits16, GivesSixteenDigitsOfTheExactValue) {
  const ExactCase cases[] = {
      {1.0f, "1000000000000000", 1},
      {0.1f, "1000000014901161", 0},          // 0.100000001490116119...
      {2.0f / 3.0f, "6666666865348816", 0},   // ...88159|1 rounds up at the 17th digit
      {0.005f, "4999999888241291", -2},
      {-123456.7f, "1234567031250000", 6},
      {9.999f, "9998999595642090", 1},
      {1e10f, "1000000000000000", 11},
      {std::numeric_limits<float>::max(), "3402823466385289", 39},
      {std::numeric_limits<float>::min(), "1175494350822288", -37},
      {std::numeric_limits<float>::denorm_min(), "1401298464324817", -44},
  };
  for (const ExactCase& c : cases) {
    const DecimalDigits d = ExactDigits16(c.value);
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.pointPosition, c.pointPosition) << c.value;
    EXPECT_EQ(d.negative, c.value < 0) << c.value;
  }
}

// The C library writes the exact expansion of a double when asked for enough digits; a
// single converts to a double exactly. Its digits, cut at the 17th and rounded half up,
// must agree with ours for every binary exponent and a spread of mantissas.
TEST(ExactDigits16, AgreesWithTheFullExpansionForSinglesOfEveryExponent) {
  std::uint32_t state = 12345;
  // Exponent 255 is left out because it encodes infinity and NaN. Exponent 0 brings in the
  // subnormals.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (int sample = 0; sample < 300; ++sample) {
      state = state * 1664525u + 1013904223u;
      // The first two samples pin the smallest nonzero and the largest mantissa; the others take
      // the top 23 bits of the generator state. Odd samples are negative.
      const std::uint32_t mantissa = sample == 0 ? 1 : sample == 1 ? 0x7FFFFF : (state >> 9);
      const std::uint32_t bits = (exponent << 23) | mantissa | (sample % 2 ? 0x80000000u : 0);
      const float x = std::bit_cast<float>(bits);
      // Exponent 0 with mantissa 0 is zero, which ExactDigits16 refuses by throwing.
      if (x == 0) continue;

      char expansion[200];
      // This writes 131 significant digits. No single needs more than 112, so nothing is rounded
      // here and the only rounding is the one below.
      std::snprintf(expansion, sizeof expansion, "%.130e", static_cast<double>(x));
      std::string full;  // all significant digits, then the decimal exponent after 'e'
      const char* p = expansion + (expansion[0] == '-' ? 1 : 0);
      for (; *p != 'e'; ++p)
        if (*p != '.') full += *p;
      // The library puts the point after the first digit, while pointPosition counts from before
      // it, hence the added 1: 1.0 is printed with e+00 and has position 1.
      int pointPosition = std::stoi(p + 1) + 1;
      // A carry out of the first digit leaves 17 digits, a 1 and zeros. Dropping the last zero and
      // moving the point by one keeps both the length and the value.
      if (RoundDigitsHalfUp(full, 16)) {
        full.pop_back();
        ++pointPosition;
      }

      const DecimalDigits d = ExactDigits16(x);
      ASSERT_EQ(d.digits, full) << expansion;
      ASSERT_EQ(d.pointPosition, pointPosition) << expansion;
      ASSERT_EQ(d.negative, x < 0) << expansion;
    }
  }
}

TEST(ExactDigits16, RefusesZeroAndNonFiniteValues) {
  // Zero has no first significant digit, and infinity and NaN have no digits, so the call throws
  // instead of returning a result.
  EXPECT_THROW(ExactDigits16(0.0f), std::domain_error);
  EXPECT_THROW(ExactDigits16(std::numeric_limits<float>::infinity()), std::domain_error);
  EXPECT_THROW(ExactDigits16(std::numeric_limits<float>::quiet_NaN()), std::domain_error);
}

TEST(RoundDigitsHalfUp, RoundsAtTheFirstDroppedDigitAndCarries) {
  std::string digits = "12345";
  EXPECT_FALSE(RoundDigitsHalfUp(digits, 4));
  EXPECT_EQ(digits, "1235");
  // Only the first dropped digit, 4, decides. Rounding step by step from the right would turn 4999
  // into a carry and give 1235.
  digits = "12344999";
  EXPECT_FALSE(RoundDigitsHalfUp(digits, 4));
  EXPECT_EQ(digits, "1234");
  // The carry makes the result one digit longer than asked, and true tells the caller to move the
  // point. Keeping 0 digits of "7" works the same way and leaves just the carried 1.
  digits = "9996";
  EXPECT_TRUE(RoundDigitsHalfUp(digits, 3));
  EXPECT_EQ(digits, "1000");
  digits = "7";
  EXPECT_TRUE(RoundDigitsHalfUp(digits, 0));
  EXPECT_EQ(digits, "1");
  // A string shorter than the wanted length is filled with zeros.
  digits = "12";
  EXPECT_FALSE(RoundDigitsHalfUp(digits, 5));
  EXPECT_EQ(digits, "12000");
}

struct PlainCase {
  float value;
  const char* text;
};

TEST(PlainNumber, WritesTheConsolesNumberForm) {
  // Seven significant digits are kept, and a space stands where a minus would. The pairs show
  // where the exponent form starts: 1234567 stays plain but 10000000 does not, and .0358458 fits
  // in seven decimals while 0.03584582 would need eight.
  const PlainCase cases[] = {
      {1.0f, " 1"},
      {-1.0f, "-1"},
      {0.5f, " .5"},
      {0.1f, " .1"},
      {-0.25f, "-.25"},
      {123.456f, " 123.456"},
      {2.0f / 3.0f, " .6666667"},
      {3.14159265f, " 3.141593"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.001f, " .001"},
      {0.03584582f, " 3.584582E-02"},
      {0.0358458f, " .0358458"},
      {0.0720669f, " .0720669"},
      {0.0000001f, " .0000001"},
      {0.00000012f, " 1.2E-07"},
      {0.00000001f, " 1E-08"},
      {0.005f, " .005"},
      {-123456.7f, "-123456.7"},
      {1e10f, " 1E+10"},
      // Zero, also negative zero.
      {0.0f, " 0"},
      {-0.0f, " 0"},
      // The cut to 7 digits carries out of the first digit: 0.01 is 0.0099999997...
      {0.01f, " .01"},
      {1e11f, " 1E+11"},  // 99999997952
      {9999999.0f, " 9999999"},
      // An exact half at the eighth digit rounds up, never to even.
      {1234568.5f, " 1234569"},
      {-1e-10f, "-1E-10"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(PlainNumber(c.value), c.text) << c.value;
}

TEST(PlainNumber, RefusesNonFiniteValues) {
  EXPECT_THROW(PlainNumber(std::numeric_limits<float>::infinity()), std::domain_error);
  // The minus flips only the sign of the NaN, which must be refused with either sign. Zero, unlike
  // in ExactDigits16, is a valid input here.
  EXPECT_THROW(PlainNumber(-std::numeric_limits<float>::quiet_NaN()), std::domain_error);
}

TEST(PlainInteger, WritesSignAndDigits) {
  EXPECT_EQ(PlainInteger(0), " 0");
  EXPECT_EQ(PlainInteger(12), " 12");
  EXPECT_EQ(PlainInteger(-5), "-5");
  EXPECT_EQ(PlainInteger(32767), " 32767");
  // The low end of the 16-bit range has no positive 16-bit counterpart, so its digits cannot come
  // from a negation done in 16 bits.
  EXPECT_EQ(PlainInteger(-32768), "-32768");
}

}  // namespace
}  // namespace frame

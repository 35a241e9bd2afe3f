// The coefficients of the system and their texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "coefficients.h"

namespace {

using newtonsys::CoefficientText;
using newtonsys::ComputeCoefficients;
using newtonsys::Real48;

// Derives the coefficients of the two equations from three integers and checks them as Real48
// values, as four-decimal texts and inside the finished lines. Expected values are built with
// Real48 arithmetic too, from whole numbers and decimal strings, so they can be compared for
// equality without a tolerance. The text tests then cover rounding and signs separately.
Real48 R(std::int32_t n) { return Real48::FromInt(n); }

struct Assignment {
  std::int16_t KOD, GP, NST;
  const char* first;
  const char* second;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Assignment; a failing case then shows its three inputs.
void PrintTo(const Assignment& a, std::ostream* out) { *out << a.KOD << ", " << a.GP << ", " << a.NST; }

class WorkedAssignmentTest : public ::testing::TestWithParam<Assignment> {};

TEST_P(WorkedAssignmentTest, BothEquationLines) {
  const Assignment& a = GetParam();
  const auto c = ComputeCoefficients(a.KOD, a.GP, a.NST);
  // For 5, 12, 7: A = 1.5 - 12/30 = 1.1, B = 1 + 0.4 - 0.5833 = 0.8167, and D = A * B = 0.8983
  // opens the second line.
  EXPECT_EQ(newtonsys::FirstEquation(c), a.first);
  EXPECT_EQ(newtonsys::SecondEquation(c), a.second);
}

INSTANTIATE_TEST_SUITE_P(
    HandedOut, WorkedAssignmentTest,
    ::testing::Values(
        Assignment{5, 12, 7, "1.1000* x1 ^3 + 0.8167 * x2 = 3.6407", "0.8983* x1  + 1.1633 *  x2 ^3 = 2.7941"},
        Assignment{1, 45, 12, "-0.4000* x1 ^3 + 1.4000 * x2 = 2.7427", "-0.5600* x1  + 1.2800 *  x2 ^3 = 2.5529"},
        Assignment{3, 21, 1, "0.6000* x1 ^3 + 1.1167 * x2 = 3.1626", "0.6700* x1  + 1.2233 *  x2 ^3 = 2.5706"},
        Assignment{9, 99, 30, "-1.4000* x1 ^3 + 0.5000 * x2 = 3.3991", "-0.7000* x1  + 1.1000 *  x2 ^3 = 4.6824"}));

TEST(CoefficientsTest, VariantZeroCountsAsEven) {
  const auto c = ComputeCoefficients(4, 10, 0);
  EXPECT_EQ(c.B, R(1));
  EXPECT_EQ(c.H, R(4) / R(9) + Real48::FromDecimal("3.12"));
  // An even variant adds its thirty-fourth, here 0/34, so K stays at 0.8 + 2.
  EXPECT_EQ(c.K, R(4) / R(5) + R(2));
  EXPECT_EQ(CoefficientText(c.K), "2.8000");
}

TEST(CoefficientsTest, OddVariantSubtractsItsThirtyFourth) {
  const auto c = ComputeCoefficients(5, 12, 17);
  // 17/34 is exactly 0.5, taken from 5/5 + 2 = 3.
  EXPECT_EQ(c.K, R(3) - Real48::FromDecimal("0.5"));
  EXPECT_EQ(CoefficientText(c.K), "2.5000");
  // -3 is odd in two's complement as well: 3 - (-3/34).
  EXPECT_EQ(ComputeCoefficients(5, 12, -3).K, R(3) - R(-3) / R(34));
  // -4 is even: 3 + (-4/34).
  EXPECT_EQ(ComputeCoefficients(5, 12, -4).K, R(3) + R(-4) / R(34));
}

TEST(CoefficientsTest, MultiplesOfSixtyGiveBOne) {
  // A multiple of 60 divides by both 5 and 12, so both fractions vanish and B is 1. 32760 is the
  // largest such multiple in 16 bits.
  for (std::int16_t nst : {60, 120, 600, -60, 32760}) {
    const auto c = ComputeCoefficients(2, 20, nst);
    EXPECT_EQ(c.B, R(1)) << nst;
    EXPECT_EQ(c.D, c.A) << nst;
    EXPECT_EQ(CoefficientText(c.G), "1.2000") << nst;
  }
}

TEST(CoefficientsTest, NegativeVariantKeepsTheSignOfItsFractions) {
  // Frac(-7/5) = -0.4 and Frac(-7/12) = -0.5833..., so B = 0.6 + 0.5833... = 1.1833.
  const auto c = ComputeCoefficients(5, 12, -7);
  EXPECT_EQ(CoefficientText(c.B), "1.1833");
  // -7 is odd, so its negative thirty-fourth is subtracted and K rises above 3: 3 + 0.2059.
  EXPECT_EQ(c.K, R(3) - R(-7) / R(34));
  EXPECT_EQ(CoefficientText(c.K), "3.2059");
}

TEST(CoefficientsTest, LargeGroupMakesAAndDNegative) {
  const auto c = ComputeCoefficients(1, 45, 7);
  // 1/10 + 1 - 45/30 = -0.4, and D = -0.4 * 0.8167 = -0.3267.
  EXPECT_EQ(CoefficientText(c.A), "-0.4000");
  EXPECT_EQ(CoefficientText(c.D), "-0.3267");
  // Nothing pads the coefficient: the minus sign makes the line exactly one character longer, the
  // other numbers having equal widths.
  EXPECT_EQ(newtonsys::FirstEquation(c).size(), newtonsys::FirstEquation(ComputeCoefficients(5, 12, 7)).size() + 1);
}

TEST(CoefficientsTest, ZeroCoefficientsHaveNoSign) {
  // A = (0/10 + 1) - 30/30 = 0 exactly, and so D = 0 * B.
  const auto c = ComputeCoefficients(0, 30, 7);
  EXPECT_TRUE(c.A.IsZero());
  EXPECT_EQ(CoefficientText(c.A), "0.0000");
  EXPECT_EQ(CoefficientText(c.D), "0.0000");
}

// Rounding works on the magnitude, and a carry may lengthen the whole part, as 9999.99995 shows. A
// nonzero negative value keeps its minus even when all its shown digits become 0, unlike a true
// zero.
TEST(CoefficientTextTest, FourDecimalsRoundedHalfUp) {
  struct Case {
    const char* value;
    const char* text;
  };
  const Case cases[] = {
      {"0.99996", "1.0000"},    {"0.99994", "0.9999"},     {"-0.4", "-0.4000"},      {"12.3456", "12.3456"},
      {"-0.00004", "-0.0000"},  {"0.00005", "0.0001"},     {"0.000049", "0.0000"},   {"9999.99995", "10000.0000"},
      {"1234.56785", "1234.5679"}, {"0.5", "0.5000"},      {"3", "3.0000"},          {"-12345.6789", "-12345.6789"},
      // The 12 significant digits come first: ...4999999 becomes ...5000000 and then rounds up.
      {"0.12344999999999", "0.1235"}, {"0.1234499999", "0.1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(CoefficientText(Real48::FromDecimal(c.value)), c.text) << c.value;
  EXPECT_EQ(CoefficientText(Real48()), "0.0000");
  // -2^15 * 2^15 = -2^30 has ten digits, within the 12 significant ones, so it is shown exactly.
  EXPECT_EQ(CoefficientText(R(-32768) * R(32768)), "-1073741824.0000");
}

}  // namespace

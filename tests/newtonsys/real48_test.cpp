// The 6-byte real: exact conversions, nearest-even rounding of every operation, Trunc and Frac.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

#include "real48.h"

namespace newtonsys {
// Failure messages show the exact value.
void PrintTo(const Real48& x, std::ostream* out);
}  // namespace newtonsys

namespace {

using newtonsys::Real48;
using newtonsys::UnsignedWide;
__extension__ typedef __int128 SignedWide;

constexpr std::uint64_t kHidden = std::uint64_t{1} << 39;

// The exact decimal value as plain text, e.g. "0.2000000000000454747...", "-3", "0".
std::string Exact(Real48 x) {
  const Real48::Decimal d = x.ExactDecimal();
  if (d.digits.empty()) return "0";
  std::string text = x.negative() ? "-" : "";
  if (d.point <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  } else if (d.point >= static_cast<int>(d.digits.size())) {
    text += d.digits + std::string(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
  } else {
    text += d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." + d.digits.substr(static_cast<std::size_t>(d.point));
  }
  return text;
}

// The whole number 2^39 + n (exponent 168 puts the unit in the mantissa's last place).
Real48 Big(std::uint64_t n) { return Real48::FromFields(false, 168, n); }

TEST(Real48Test, DecimalConstantsAreTheNearestValues) {
  struct Case {
    const char* text;
    std::uint8_t exponent;
    std::uint64_t fraction;
    const char* exact;
  };
  const Case cases[] = {
      {"0.2", 126, 0x4CCCCCCCCD, "0.200000000000045474735088646411895751953125"},
      {"3.12", 130, 0x47AE147AE1, "3.11999999999898136593401432037353515625"},
      {"3.44", 130, 0x5C28F5C28F, "3.43999999999869032762944698333740234375"},
  };
  for (const Case& c : cases) {
    const Real48 x = Real48::FromDecimal(c.text);
    EXPECT_EQ(x.exponent(), c.exponent) << c.text;
    EXPECT_EQ(x.fraction(), c.fraction) << c.text;
    EXPECT_EQ(Exact(x), c.exact) << c.text;
  }
  // 0.2 x 2^42 = 879609302220.8 rounds up, 3.12 x 2^38 = 857619069665.28 down.
  EXPECT_EQ(Exact(Real48::FromDecimal("-0.2")), "-0.200000000000045474735088646411895751953125");
  EXPECT_EQ(Real48::FromDecimal("0.5"), Real48::FromInt(1) / Real48::FromInt(2));
  EXPECT_EQ(Real48::FromDecimal("0.0"), Real48());
  EXPECT_THROW(Real48::FromDecimal("1e5"), std::invalid_argument);
  EXPECT_THROW(Real48::FromDecimal("."), std::invalid_argument);
}

TEST(Real48Test, WholeNumbersAreExact) {
  for (std::int32_t n : {1, 2, 5, 9, 10, 12, 30, 34, -7, 32767, -32768, 2147483647, -2147483647 - 1}) {
    EXPECT_EQ(Exact(Real48::FromInt(n)), std::to_string(n));
  }
  EXPECT_TRUE(Real48::FromInt(0).IsZero());
  const Real48 one = Real48::FromInt(1);
  EXPECT_EQ(one.exponent(), 129);
  EXPECT_EQ(one.fraction(), 0u);
}

TEST(Real48Test, HalfwayResultsGoToTheEvenMantissa) {
  const Real48 half = Real48::FromDecimal("0.5");
  // (2^39 + 1) + 0.5 lies halfway between 2^39 + 1 and 2^39 + 2.
  EXPECT_EQ(Big(1) + half, Big(2));
  EXPECT_EQ(Big(2) + half, Big(2));
  EXPECT_EQ(Big(3) + half, Big(4));
  // Just above halfway rounds up.
  EXPECT_EQ(Big(2) + Real48::FromDecimal("0.5000001"), Big(3));
  // 2^40 + 1 lies halfway between 2^40 and 2^40 + 2 (mantissas 2^39 and 2^39 + 1).
  const Real48 twoTo40Plus2 = Real48::FromFields(false, 169, 1);
  EXPECT_EQ(twoTo40Plus2 - Real48::FromInt(1), Real48::FromFields(false, 169, 0));
  // (2^39 + 1) x 3 = 3 x 2^39 + 3 lies halfway between 3 x 2^39 + 2 and + 4.
  EXPECT_EQ(Big(1) * Real48::FromInt(3), Real48::FromFields(false, 169, (kHidden >> 1) + 2));
  // A carry out of the mantissa raises the exponent: (2^40 - 1) + 0.5 becomes 2^40.
  EXPECT_EQ(Big(kHidden - 1) + half, Real48::FromFields(false, 169, 0));
}

TEST(Real48Test, ZeroAndSigns) {
  const Real48 x = Real48::FromDecimal("3.44");
  EXPECT_EQ(x - x, Real48());
  EXPECT_FALSE((x - x).negative());
  EXPECT_FALSE((-Real48()).negative());
  EXPECT_EQ(Real48() * -x, Real48());
  EXPECT_EQ(-x * -x, x * x);
  EXPECT_TRUE((x / -x).negative());
  EXPECT_THROW(x / Real48(), std::domain_error);
  EXPECT_EQ(Real48::FromFields(true, 0, 123), Real48());
}

TEST(Real48Test, RangeEnds) {
  const Real48 tiny = Real48::FromFields(false, 1, 0);
  EXPECT_EQ(tiny / Real48::FromInt(4), Real48());  // underflow gives zero
  const Real48 huge = Real48::FromFields(false, 255, 0);
  EXPECT_THROW(huge * Real48::FromInt(2), std::overflow_error);
}

TEST(Real48Test, TruncAndFracKeepTheSign) {
  const Real48 five = Real48::FromInt(5), twelve = Real48::FromInt(12);
  const Real48 x = Real48::FromInt(12) / five, y = Real48::FromInt(-7) / five;
  EXPECT_EQ(x.Trunc(), Real48::FromInt(2));
  EXPECT_EQ(x.Frac(), x - Real48::FromInt(2));
  EXPECT_EQ(y.Trunc(), Real48::FromInt(-1));
  EXPECT_EQ(y.Frac(), y + Real48::FromInt(1));
  // The fraction keeps the rounding of the whole quotient, not that of 2/5.
  EXPECT_EQ(Exact(x.Frac()), "0.4000000000014551915228366851806640625");
  EXPECT_NE(x.Frac(), Real48::FromInt(2) / five);
  EXPECT_EQ((Real48::FromInt(-7) / twelve).Frac(), Real48::FromInt(-7) / twelve);
  EXPECT_EQ(Real48::FromInt(60).Frac(), Real48());
  EXPECT_EQ(Real48::FromInt(-60).Trunc(), Real48::FromInt(-60));
  EXPECT_EQ(Real48().Frac(), Real48());
  // 2^39 + 1 is a whole number; 2^38 + 0.5 keeps its half.
  EXPECT_EQ(Big(1).Frac(), Real48());
  EXPECT_EQ(Exact(Real48::FromFields(false, 167, 1).Frac()), "0.5");
}

// Independent check of an arithmetic result: `r` is the nearest value of the type to the exact
// value `num / den` (den > 0), halfway cases to the even mantissa. All three are taken at the
// scale 2^unit: num is an integer count of such units.
class NearestOracle : public ::testing::Test {
 protected:
  struct Parts {
    bool negative;
    SignedWide mantissa;  // with the hidden bit
    int lsb;              // value = mantissa x 2^lsb
  };
  static Parts Split(Real48 x) {
    return {x.negative(), static_cast<SignedWide>(kHidden | x.fraction()), x.exponent() - 168};
  }
  static SignedWide Scaled(SignedWide mantissa, int shift) { return shift >= 0 ? mantissa << shift : mantissa >> -shift; }

  // Checks |num/den - r| against the distance to both neighbours of r, in units of 2^unit.
  static void ExpectNearest(SignedWide num, SignedWide den, int unit, Real48 r, const std::string& what) {
    const Parts p = Split(r);
    if (p.lsb < unit) {  // an exact result after cancellation has its last place lower down
      num <<= unit - p.lsb;
      unit = p.lsb;
    }
    const SignedWide value = p.negative ? -num : num;  // |exact| x den
    ASSERT_GE(value, 0) << what << ": wrong sign";
    const SignedWide ulp = SignedWide{1} << (p.lsb - unit);
    const SignedWide rr = Scaled(p.mantissa, p.lsb - unit);
    // 2 |v - r| <= ulp  (and <= ulp/2 below a power of two, where the step below is half).
    const SignedWide twice = 2 * (value - rr * den);
    const SignedWide distance = twice < 0 ? -twice : twice;
    const bool below = twice < 0;
    const SignedWide step = (below && p.mantissa == static_cast<SignedWide>(kHidden)) ? ulp / 2 : ulp;
    EXPECT_LE(distance, step * den) << what;
    if (distance == step * den && step == ulp) {
      EXPECT_EQ(p.mantissa % 2, 0) << what << ": tie not to even";
    }
  }
};

TEST_F(NearestOracle, RandomOperationsRoundToNearestEven) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> exponent(124, 134);
  std::uniform_int_distribution<std::uint64_t> fraction(0, kHidden - 1);
  std::bernoulli_distribution coin;
  auto draw = [&] {
    // Short fractions now and then, so that exact and halfway results occur.
    std::uint64_t f = fraction(random);
    if (coin(random)) f &= ~((std::uint64_t{1} << 30) - 1);
    return Real48::FromFields(coin(random), static_cast<std::uint8_t>(exponent(random)), f);
  };
  for (int i = 0; i < 20000; ++i) {
    const Real48 a = draw(), b = draw();
    const Parts pa = Split(a), pb = Split(b);
    const SignedWide sa = pa.negative ? -pa.mantissa : pa.mantissa;
    const SignedWide sb = pb.negative ? -pb.mantissa : pb.mantissa;
    const std::string what = "a=" + Exact(a) + " b=" + Exact(b);
    // a + b and a - b in units of the smaller last place (exponents differ by at most 10).
    const int low = std::min(pa.lsb, pb.lsb);
    const SignedWide wa = sa << (pa.lsb - low), wb = sb << (pb.lsb - low);
    if (wa + wb != 0) ExpectNearest(wa + wb, 1, low, a + b, what + " +");
    if (wa - wb != 0) ExpectNearest(wa - wb, 1, low, a - b, what + " -");
    // a x b exactly in units of 2^(lsb a + lsb b).
    ExpectNearest(sa * sb, 1, pa.lsb + pb.lsb, a * b, what + " *");
    // a / b: compare a with r x b, in units of 2^(lsb r + lsb b - 45).
    const Real48 q = a / b;
    const Parts pq = Split(q);
    const int unit = pq.lsb + pb.lsb - 45;
    const SignedWide scaledA = Scaled(sa, pa.lsb - unit);
    ASSERT_EQ(Scaled(scaledA, unit - pa.lsb), sa) << what << " / scale too coarse";
    // |a/b - q| compared in units of q's place: multiply through by |b|.
    ExpectNearest(pb.negative ? -scaledA : scaledA, pb.mantissa, unit - pb.lsb, q, what + " /");
  }
}

}  // namespace

void newtonsys::PrintTo(const Real48& x, std::ostream* out) { *out << Exact(x); }

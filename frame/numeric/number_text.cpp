#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "bit_cast.h"

namespace frame {
namespace {

constexpr std::size_t kExactDigits = 16;

// "E", the exponent's sign and at least two digits, written at `out`; returns the end.
char* WriteExponent(char* out, int exponent) {
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 4, magnitude).ptr;
}

// Whole numbers in base 10^9, least significant limb first: 2^24 * 5^149 (the exact value of
// the smallest singles as a whole number, about 10^112) takes 13 limbs.
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
constexpr int kMostLimbs = 13;
struct Limbs {
  std::array<std::uint32_t, kMostLimbs> limbs{};
  int size = 0;
};

// The powers base^0 ... base^(count - 1), formed once when the program is built.
template <std::uint32_t base, std::size_t count>
constexpr std::array<Limbs, count> PowersOf() {
  std::array<Limbs, count> powers{};
  powers[0].limbs[0] = 1;
  powers[0].size = 1;
  for (std::size_t k = 1; k < count; ++k) {
    Limbs& power = powers[k];
    power = powers[k - 1];
    std::uint64_t carry = 0;
    for (int i = 0; i < power.size; ++i) {
      const std::uint64_t product = std::uint64_t{power.limbs[i]} * base + carry;
      power.limbs[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    if (carry != 0) power.limbs[power.size++] = static_cast<std::uint32_t>(carry);
  }
  return powers;
}
// |x| is its mantissa times 2^e (e from 0 to 104) or times 5^-e / 10^-e (e from -149 to -1).
constexpr auto kPowersOfTwo = PowersOf<2, 105>();
constexpr auto kPowersOfFive = PowersOf<5, 150>();

// The first `count` decimal digits of mantissa * power (zeros past its last), written at `out`;
// returns how many digits the product has in all. One pass: a limb times a mantissa below 2^24
// and a carry stay within 64 bits.
int LeadingDigitsOfProduct(std::uint32_t mantissa, const Limbs& power, char* out, int count) {
  Limbs product;
  std::uint64_t carry = 0;
  for (int i = 0; i < power.size; ++i) {
    const std::uint64_t part = std::uint64_t{power.limbs[i]} * mantissa + carry;
    product.limbs[i] = static_cast<std::uint32_t>(part % kLimbBase);
    carry = part / kLimbBase;
  }
  product.size = power.size;
  for (; carry != 0; carry /= kLimbBase) product.limbs[product.size++] = static_cast<std::uint32_t>(carry % kLimbBase);

  char* const end = out + count;
  char* at = std::to_chars(out, end, product.limbs[product.size - 1]).ptr;  // the top limb fits: count > 9
  const int topDigits = static_cast<int>(at - out);
  for (int limb = product.size - 2; limb >= 0 && at < end; --limb) {
    char part[kLimbDigits];
    std::uint32_t value = product.limbs[limb];
    for (int i = kLimbDigits - 1; i >= 0; --i, value /= 10) part[i] = static_cast<char>('0' + value % 10);
    at = std::copy_n(part, std::min<std::ptrdiff_t>(kLimbDigits, end - at), at);
  }
  std::fill(at, end, '0');
  return topDigits + (product.size - 1) * kLimbDigits;
}

// The exact value of |x| (finite, non-zero) to 16 significant digits, rounded half up at the
// 17th, written into `digits`; returns the number of digits before the decimal point.
int ExactDigitsOf(float x, char* digits) {
  // |x| = mantissa * 2^exponent with mantissa < 2^24 and exponent in [-149, 104].
  const std::uint32_t bits = BitCast<std::uint32_t>(x);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t mantissa = biased == 0 ? fraction : fraction | 0x800000;
  const int exponent = biased == 0 ? -149 : biased - 150;

  // For a negative exponent m * 2^e = (m * 5^-e) * 10^e, so the value is a whole number
  // times a power of ten either way.
  char leading[kExactDigits + 1];
  const Limbs& power = exponent >= 0 ? kPowersOfTwo[static_cast<std::size_t>(exponent)]
                                     : kPowersOfFive[static_cast<std::size_t>(-exponent)];
  int pointPosition = LeadingDigitsOfProduct(mantissa, power, leading, kExactDigits + 1) + std::min(exponent, 0);
  std::copy(leading, leading + kExactDigits, digits);
  if (leading[kExactDigits] >= '5' && CarryDigitsUp(digits, kExactDigits)) {
    digits[0] = '1';  // 1 and fifteen zeros, one place further up
    ++pointPosition;
  }
  return pointPosition;
}

constexpr std::size_t kPlainDigits = 7;
// Beyond these the plain form switches to the exponent form.
constexpr int kPlainMaxPower = 7;

}  // namespace

bool RoundDigitsHalfUp(std::string& digits, std::size_t count) {
  const bool up = count < digits.size() && digits[count] >= '5';
  digits.resize(count, '0');
  if (!up || !CarryDigitsUp(digits.data(), count)) return false;
  digits.insert(digits.begin(), '1');
  return true;
}

char* ExponentText(char* out, int exponent) { return WriteExponent(out, exponent); }

bool CarryDigitsUp(char* digits, std::size_t count) {
  for (std::size_t at = count; at-- > 0;) {
    if (digits[at] != '9') {
      ++digits[at];
      return false;
    }
    digits[at] = '0';
  }
  return true;
}

DigitString::DigitString(std::string_view digits) : size_(digits.size()) {
  if (size_ > kCapacity) throw std::length_error("more than 16 digits for a digit string");
  std::copy_n(digits.data(), size_, text_.data());
}

DecimalDigits ExactDigits16(float x) {
  if (x == 0 || !std::isfinite(x)) throw std::domain_error("exact digits asked for zero, an infinity or NaN");
  char digits[kExactDigits];
  DecimalDigits result;
  result.negative = std::signbit(x);
  result.pointPosition = ExactDigitsOf(x, digits);
  result.digits = DigitString({digits, kExactDigits});
  return result;
}

namespace {

// The plain form of the rounded value 0.d1d2...d7 x 10^before (d1 not zero).
std::string PlainLayout(bool negative, const char* digits, int before) {
  int count = static_cast<int>(kPlainDigits);
  while (count > 1 && digits[count - 1] == '0') --count;
  const int lastPower = before - count;  // power of ten of the last kept digit

  // At most a sign, 7 digits, a point and "E+dd", or a sign, a point, 7 zeros and a digit.
  char text[16];
  char* out = text;
  const auto put = [&out](const char* from, int n) { out = std::copy(from, from + n, out); };
  const auto zeros = [&out](int n) { out = std::fill_n(out, n, '0'); };
  *out++ = negative ? '-' : ' ';
  if (std::abs(lastPower) > kPlainMaxPower || before > kPlainMaxPower) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      put(digits + 1, count - 1);
    }
    out = WriteExponent(out, before - 1);
  } else if (before <= 0) {
    *out++ = '.';
    zeros(-before);
    put(digits, count);
  } else if (before >= count) {
    put(digits, count);
    zeros(before - count);
  } else {
    put(digits, before);
    *out++ = '.';
    put(digits + before, count - before);
  }
  return std::string(text, out);
}

}  // namespace

namespace {

constexpr int kExactPowers = 22;
// 10^0 ... 10^22, each exact in double (5^22 < 2^53).
constexpr auto kPowersOfTen = [] {
  std::array<double, kExactPowers + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// The seven digits of |x| correctly rounded, and the power of ten of the first, where double
// settles them: |x| times or divided by a power of ten that double holds exactly is rounded
// once, within 2^-53 of its exact value, 2E-9 below 10^7; so its nearest whole number is the
// exact one's unless it lies next to a half. Nothing where it does, for magnitudes beyond the
// exact powers, or for subnormals.
bool SevenDigitsQuickly(double magnitude, char* digits, int& power) {
  constexpr double kSmallest = 1000000, kLargest = 10000000;  // seven digits
  const int biased = static_cast<int>((BitCast<std::uint64_t>(magnitude) >> 52) & 0x7FF);
  if (biased == 0) return false;
  // 2^e <= magnitude < 2^(e+1): its power of ten is floor(e log10 2) or one more
  // (78913 / 2^18 is log10 2 closely enough for every exponent of a double).
  const int e = biased - 1023;
  for (power = (e * 78913) >> 18;; ++power) {
    const int shift = static_cast<int>(kPlainDigits) - 1 - power;
    if (std::abs(shift) > kExactPowers) return false;
    const double scale = kPowersOfTen[static_cast<std::size_t>(std::abs(shift))];
    const double scaled = shift >= 0 ? magnitude * scale : magnitude / scale;
    if (scaled >= kLargest) continue;  // the next power up (or, next to 10^7, none)
    if (scaled < kSmallest) return false;
    const auto whole = static_cast<long long>(scaled);  // its floor, and the fraction exact
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < 1e-6) return false;  // next to a half
    const long long rounded = whole + (fraction > 0.5 ? 1 : 0);
    if (rounded >= static_cast<long long>(kLargest)) return false;
    std::to_chars(digits, digits + kPlainDigits, rounded);
    return true;
  }
}

}  // namespace

std::string PlainNumber(float x) {
  if (x == 0) return " 0";
  if (!std::isfinite(x)) throw std::domain_error("no plain form of an infinity or NaN");
  char digits[kExactDigits];
  int power = 0;
  // Rounding the exact value to 16 digits and then to 7 gives its correctly rounded 7 digits
  // except where the digits after the seventh lie within 5E-10 of a half, a band the quick
  // digits leave to the exact ones.
  if (SevenDigitsQuickly(std::fabs(static_cast<double>(x)), digits, power)) {
    return PlainLayout(std::signbit(x), digits, power + 1);
  }
  int before = ExactDigitsOf(x, digits);  // digits before the decimal point
  if (digits[kPlainDigits] >= '5' && CarryDigitsUp(digits, kPlainDigits)) {
    digits[0] = '1';
    ++before;
  }
  return PlainLayout(std::signbit(x), digits, before);
}

std::string PlainDouble(double x) {
  if (x == 0) return " 0";
  if (!std::isfinite(x)) throw std::domain_error("no plain form of an infinity or NaN");
  char digits[kPlainDigits];
  int power = 0;
  if (!SevenDigitsQuickly(std::fabs(x), digits, power)) {
    // d.dddddde+XXX: the seven digits correctly rounded, then the exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", static_cast<int>(kPlainDigits) - 1, std::fabs(x));
    digits[0] = text[0];
    std::copy(text + 2, text + 1 + kPlainDigits, digits + 1);
    power = std::atoi(text + kPlainDigits + 2);
  }
  return PlainLayout(std::signbit(x), digits, power + 1);
}

std::string PlainInteger(std::int16_t n) {
  const int value = n;  // widened so that -32768 has a magnitude
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(value));
}

}  // namespace frame

/*
 * Does 40-bit floating-point arithmetic with 128-bit integers and one final rounding. Sums,
 * products, quotients and conversions from integers or decimals are reduced to an integer
 * magnitude, a binary exponent and a flag for a lost remainder; Round then normalises, rounds and
 * checks the exponent range. Negation, Trunc and FromFields edit the fields directly, as they need
 * no rounding. ExactDecimal expands a value into its full decimal digits.
 */
#include "real48.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>

namespace newtonsys {
namespace {

__extension__ typedef __int128 SignedWide;

constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << Real48::kFractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
// Beyond this exponent difference the smaller addend lies far below half a unit of the larger
// one's last place, so the sum rounds to the larger addend.
constexpr int kNegligibleShift = 64;

int BitLength(UnsignedWide value) {
  // The upper half decides when it is nonzero; a value of 0 has length 0, because countl_zero of a
  // 64-bit zero is 64.
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// Decimal digits, least significant first, of a number built by doubling or quintupling.
void MultiplyDigits(std::string& reversedDigits, int factor) {
  // 12 is held as "21"; times 5, the 2 gives 10, so 0 with carry 1, and the 1 gives 5 + 1 = 6:
  // "06", which reads 60.
  int carry = 0;
  for (char& digit : reversedDigits) {
    const int product = (digit - '0') * factor + carry;
    digit = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  for (; carry != 0; carry /= 10) reversedDigits += static_cast<char>('0' + carry % 10);
}

}  // namespace

Real48 Real48::Round(bool negative, UnsignedWide magnitude, int binaryExponent, bool inexact) {
  if (magnitude == 0) return Real48();
  const int length = BitLength(magnitude);
  std::uint64_t mantissa;
  if (length > kSignificantBits) {
    const int shift = length - kSignificantBits;
    mantissa = static_cast<std::uint64_t>(magnitude >> shift);
    const UnsignedWide rest = magnitude & ((UnsignedWide{1} << shift) - 1);
    const UnsignedWide half = UnsignedWide{1} << (shift - 1);
    // An exact half goes to the even neighbour, so mantissa 5 becomes 6 and 4 stays 4. With
    // inexact set the true value is above the half, so it goes up in either case.
    const bool up = rest > half || (rest == half && (inexact || (mantissa & 1) != 0));
    binaryExponent += shift;
    // Rounding up 2^40 - 1 gives 2^40, one bit too long. Its low bit is 0, so halving it loses
    // nothing.
    if (up && ++mantissa == (kHiddenBit << 1)) {
      mantissa >>= 1;
      ++binaryExponent;
    }
  } else {
    // A short magnitude is shifted up exactly: 1 becomes 2^39 with binary exponent -39, stored as
    // -39 + 168 = 129.
    mantissa = static_cast<std::uint64_t>(magnitude) << (kSignificantBits - length);
    binaryExponent -= kSignificantBits - length;
  }
  const int exponent = binaryExponent + kMantissaScale;
  // Stored exponent 0 is reserved for zero, so 1 is the smallest a nonzero value can have.
  if (exponent < 1) return Real48();
  if (exponent > 255) throw std::overflow_error("6-byte real overflow");
  Real48 result;
  result.negative_ = negative;
  result.exponent_ = static_cast<std::uint8_t>(exponent);
  result.mantissa_ = mantissa;
  return result;
}

Real48 Real48::FromInt(std::int32_t value) {
  // Widened before negating, because -2^31 has no positive counterpart in 32 bits.
  const auto magnitude = value < 0 ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  return Round(value < 0, static_cast<UnsignedWide>(magnitude), 0, false);
}

Real48 Real48::FromDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::uint64_t numerator = 0;
  UnsignedWide denominator = 1;
  int digits = 0;
  bool seenPoint = false;
  for (char c : text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c >= '0' && c <= '9' && digits < 18) {
      // The limit of 18 digits, leading zeros included, keeps the numerator below 10^18 and so
      // within 64 bits.
      numerator = numerator * 10 + static_cast<std::uint64_t>(c - '0');
      if (seenPoint) denominator *= 10;
      ++digits;
    } else {
      throw std::invalid_argument("not a decimal constant: " + std::string(text));
    }
  }
  if (digits == 0) throw std::invalid_argument("not a decimal constant: " + std::string(text));
  // Scale the numerator so that the quotient carries at least two bits beyond the type's 40.
  const int shift = std::max(0, kSignificantBits + 2 + BitLength(denominator) - BitLength(numerator));
  // For 0.5 the numerator 5 has 3 bits and the denominator 10 has 4, so the shift is 43 and the
  // quotient exactly 2^42.
  const UnsignedWide scaled = UnsignedWide{numerator} << shift;
  return Round(negative, scaled / denominator, -shift, scaled % denominator != 0);
}

Real48 Real48::FromFields(bool negative, std::uint8_t exponent, std::uint64_t fraction) {
  if (exponent == 0) return Real48();
  Real48 result;
  result.negative_ = negative;
  result.exponent_ = exponent;
  result.mantissa_ = kHiddenBit | (fraction & kFractionMask);
  return result;
}

std::uint64_t Real48::fraction() const { return mantissa_ & kFractionMask; }

Real48 operator+(Real48 a, Real48 b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  // Makes the shift non-negative. With equal exponents a may still be the smaller magnitude; the
  // sign of the sum settles that.
  if (a.exponent_ < b.exponent_) std::swap(a, b);
  const int shift = a.exponent_ - b.exponent_;
  if (shift > kNegligibleShift) return a;
  // Both addends as exact integers in units of b's last place.
  const auto larger = static_cast<SignedWide>(UnsignedWide{a.mantissa_} << shift);
  const auto smaller = static_cast<SignedWide>(b.mantissa_);
  const SignedWide sum = (a.negative_ ? -larger : larger) + (b.negative_ ? -smaller : smaller);
  const UnsignedWide magnitude = static_cast<UnsignedWide>(sum < 0 ? -sum : sum);
  // At most 40 + 64 bits plus a carry were needed, so the sum is exact and nothing is flagged as
  // lost. Equal values of opposite sign give magnitude 0, which Round turns into plain zero.
  return Real48::Round(sum < 0, magnitude, b.exponent_ - Real48::kMantissaScale, false);
}

Real48 operator-(Real48 a, Real48 b) { return a + (-b); }

Real48 operator*(Real48 a, Real48 b) {
  if (a.IsZero() || b.IsZero()) return Real48();
  return Real48::Round(a.negative_ != b.negative_, UnsignedWide{a.mantissa_} * b.mantissa_,
                       a.exponent_ + b.exponent_ - 2 * Real48::kMantissaScale, false);
}

Real48 operator/(Real48 a, Real48 b) {
  if (b.IsZero()) throw std::domain_error("6-byte real division by zero");
  if (a.IsZero()) return Real48();
  // A quotient of 41 or 42 bits, the remainder telling whether anything lies below it.
  constexpr int kShift = Real48::kSignificantBits + 1;
  const UnsignedWide dividend = UnsignedWide{a.mantissa_} << kShift;
  return Real48::Round(a.negative_ != b.negative_, dividend / b.mantissa_, a.exponent_ - b.exponent_ - kShift,
                       dividend % b.mantissa_ != 0);
}

Real48 Real48::operator-() const {
  Real48 result = *this;
  // Zero keeps its sign flag clear, so that the memberwise == sees a single zero.
  if (!IsZero()) result.negative_ = !negative_;
  return result;
}

Real48 Real48::Trunc() const {
  const int fractionBits = kMantissaScale - exponent_;  // bits of the mantissa below the point
  if (IsZero() || fractionBits <= 0) return *this;
  // No mantissa bit lies above the point here, so |x| < 1.
  if (fractionBits >= kSignificantBits) return Real48();
  Real48 result = *this;
  // 2.5 has exponent 130 and thus 38 fraction bits; clearing them leaves 2^39, which is 2.
  result.mantissa_ &= ~((std::uint64_t{1} << fractionBits) - 1);
  return result;
}

Real48 Real48::Frac() const { return *this - Trunc(); }

Real48::Decimal Real48::ExactDecimal() const {
  Decimal decimal;
  if (IsZero()) return decimal;
  std::string reversed = std::to_string(mantissa_);
  std::reverse(reversed.begin(), reversed.end());
  const int binaryExponent = exponent_ - kMantissaScale;
  // m x 2^e is m x 2^e digits for e >= 0, and m x 5^-e shifted -e places right for e < 0.
  for (int i = 0; i < std::abs(binaryExponent); ++i) MultiplyDigits(reversed, binaryExponent >= 0 ? 2 : 5);
  const int placesRight = std::max(0, -binaryExponent);
  // Counted before trailing zeros are dropped. For 0.5, 2^39 x 5^40 is a 5 and 39 zeros: 40 digits
  // less 40 places gives point 0 and digits "5".
  decimal.point = static_cast<int>(reversed.size()) - placesRight;
  std::reverse(reversed.begin(), reversed.end());
  const auto last = reversed.find_last_not_of('0');
  decimal.digits = reversed.substr(0, last + 1);
  return decimal;
}

}  // namespace newtonsys

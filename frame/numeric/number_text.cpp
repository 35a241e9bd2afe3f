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

// A non-negative integer in base 10^9, least significant limb first, with room for the exact
// value of any single (up to 2^24 * 5^149, about 10^112), kept on the stack.
class DecimalNatural {
 public:
  explicit DecimalNatural(std::uint32_t value) {
    for (; value != 0; value /= kLimbBase) limbs_[size_++] = value % kLimbBase;
  }
  // times 2^count (count >= 0) or 5^count, in as few passes as the limbs allow.
  void MultiplyByPowerOfTwo(int count) {
    for (; count > 0; count -= kTwoBatch) MultiplyBy(std::uint32_t{1} << std::min(count, kTwoBatch));
  }
  void MultiplyByPowerOfFive(int count) {
    for (; count > 0; count -= kFiveBatch) MultiplyBy(kPowersOfFive[std::min(count, kFiveBatch)]);
  }
  // Its decimal digits from the most significant: writes the first `count` of them (zeros past
  // its last) and returns how many it has in all.
  int LeadingDigits(char* out, int count) const {
    char top[kLimbDigits] = {};  // zeroed: GCC at -O3 warns wrongly that to_chars may leave it unwritten
    const int topCount = static_cast<int>(std::to_chars(top, top + kLimbDigits, limbs_[size_ - 1]).ptr - top);
    int written = 0;
    const auto put = [&](char digit) {
      if (written < count) out[written++] = digit;
    };
    for (int i = 0; i < topCount; ++i) put(top[i]);
    for (int limb = size_ - 2; limb >= 0 && written < count; --limb) {
      std::uint32_t value = limbs_[limb];
      char part[kLimbDigits];
      for (int i = kLimbDigits - 1; i >= 0; --i, value /= 10) part[i] = static_cast<char>('0' + value % 10);
      for (char digit : part) put(digit);
    }
    while (written < count) out[written++] = '0';
    return topCount + (size_ - 1) * kLimbDigits;
  }

 private:
  static constexpr std::uint32_t kLimbBase = 1'000'000'000;
  static constexpr int kLimbDigits = 9;
  static constexpr int kTwoBatch = 32 - 1;  // a limb times 2^31 and a carry stay within 64 bits
  static constexpr int kFiveBatch = 13;     // 5^13 < 2^31
  static constexpr std::uint32_t kPowersOfFive[kFiveBatch + 1] = {
      1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    for (; carry != 0; carry /= kLimbBase) limbs_[size_++] = static_cast<std::uint32_t>(carry % kLimbBase);
  }

  std::array<std::uint32_t, 14> limbs_{};
  int size_ = 0;
};

constexpr std::size_t kExactDigits = 16;

// Adds one unit to the last of `count` digits. Returns true when the carry ran out of the first
// one: the digits are then all zeros, and the value is 1 followed by them.
bool CarryUp(char* digits, std::size_t count) {
  for (std::size_t at = count; at-- > 0;) {
    if (digits[at] != '9') {
      ++digits[at];
      return false;
    }
    digits[at] = '0';
  }
  return true;
}

// "E", the exponent's sign and at least two digits, written at `out`; returns the end.
char* WriteExponent(char* out, int exponent) {
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 4, magnitude).ptr;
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

  // For a negative exponent m * 2^e = (m * 5^-e) * 10^e, so the value is an integer
  // times a power of ten either way.
  DecimalNatural number(mantissa);
  if (exponent > 0) {
    number.MultiplyByPowerOfTwo(exponent);
  } else {
    number.MultiplyByPowerOfFive(-exponent);
  }
  char leading[kExactDigits + 1];
  int pointPosition = number.LeadingDigits(leading, kExactDigits + 1) + std::min(exponent, 0);
  std::copy(leading, leading + kExactDigits, digits);
  if (leading[kExactDigits] >= '5' && CarryUp(digits, kExactDigits)) {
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
  if (!up || !CarryUp(digits.data(), count)) return false;
  digits.insert(digits.begin(), '1');
  return true;
}

std::string ExponentText(int exponent) {
  char text[8];
  return std::string(text, WriteExponent(text, exponent));
}

DecimalDigits ExactDigits16(float x) {
  if (x == 0 || !std::isfinite(x)) throw std::domain_error("exact digits asked for zero, an infinity or NaN");
  char digits[kExactDigits];
  DecimalDigits result;
  result.negative = std::signbit(x);
  result.pointPosition = ExactDigitsOf(x, digits);
  result.digits.assign(digits, kExactDigits);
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

std::string PlainNumber(float x) {
  if (x == 0) return " 0";
  if (!std::isfinite(x)) throw std::domain_error("no plain form of an infinity or NaN");
  char digits[kExactDigits];
  int before = ExactDigitsOf(x, digits);  // digits before the decimal point
  if (digits[kPlainDigits] >= '5' && CarryUp(digits, kPlainDigits)) {
    digits[0] = '1';
    ++before;
  }
  return PlainLayout(std::signbit(x), digits, before);
}

std::string PlainDouble(double x) {
  if (x == 0) return " 0";
  if (!std::isfinite(x)) throw std::domain_error("no plain form of an infinity or NaN");
  // d.dddddde+XXX: the seven digits correctly rounded, then the exponent.
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", static_cast<int>(kPlainDigits) - 1, std::fabs(x));
  char digits[kPlainDigits];
  digits[0] = text[0];
  std::copy(text + 2, text + 1 + kPlainDigits, digits + 1);
  return PlainLayout(std::signbit(x), digits, std::atoi(text + kPlainDigits + 2) + 1);
}

std::string PlainInteger(std::int16_t n) {
  const int value = n;  // widened so that -32768 has a magnitude
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(value));
}

}  // namespace frame

#include "number_text.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "bit_cast.h"

namespace frame {
namespace {

// A non-negative integer in base 10^9, least significant limb first: wide enough for the
// exact value of any single (up to 2^24 * 5^149, about 10^112).
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

void MultiplyBy(Limbs& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  for (; carry != 0; carry /= kLimbBase) number.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

std::string DecimalText(const Limbs& number) {
  std::string text = std::to_string(number.back());
  for (auto limb = number.rbegin() + 1; limb != number.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    text.append(kLimbDigits - part.size(), '0');
    text += part;
  }
  return text;
}

constexpr std::size_t kPlainDigits = 7;
// Beyond these the plain form switches to the exponent form.
constexpr int kPlainMaxPower = 7;

}  // namespace

bool RoundDigitsHalfUp(std::string& digits, std::size_t count) {
  const bool up = count < digits.size() && digits[count] >= '5';
  digits.resize(count, '0');
  if (!up) return false;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

std::string ExponentText(int exponent) {
  const std::string magnitude = std::to_string(std::abs(exponent));
  std::string text = exponent < 0 ? "E-" : "E+";
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

DecimalDigits ExactDigits16(float x) {
  if (x == 0 || !std::isfinite(x)) throw std::domain_error("exact digits asked for zero, an infinity or NaN");
  // |x| = mantissa * 2^exponent with mantissa < 2^24 and exponent in [-149, 104].
  const std::uint32_t bits = BitCast<std::uint32_t>(x);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t mantissa = biased == 0 ? fraction : fraction | 0x800000;
  const int exponent = biased == 0 ? -149 : biased - 150;

  // For a negative exponent m * 2^e = (m * 5^-e) * 10^e, so the value is an integer
  // times a power of ten either way.
  Limbs number{mantissa};
  for (int i = 0; i < std::abs(exponent); ++i) MultiplyBy(number, exponent > 0 ? 2 : 5);
  const int powerOfTen = exponent < 0 ? exponent : 0;

  DecimalDigits result;
  result.negative = std::signbit(x);
  result.digits = DecimalText(number);
  result.pointPosition = static_cast<int>(result.digits.size()) + powerOfTen;
  if (RoundDigitsHalfUp(result.digits, 16)) {
    result.digits.pop_back();
    ++result.pointPosition;
  }
  return result;
}

std::string PlainNumber(float x) {
  if (x == 0) return " 0";
  const DecimalDigits exact = ExactDigits16(x);
  std::string digits = exact.digits;
  int before = exact.pointPosition;  // digits before the decimal point
  if (RoundDigitsHalfUp(digits, kPlainDigits)) {
    digits.pop_back();
    ++before;
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  const int count = static_cast<int>(digits.size());
  const int lastPower = before - count;  // power of ten of the last kept digit

  std::string text(1, exact.negative ? '-' : ' ');
  if (std::abs(lastPower) > kPlainMaxPower || before > kPlainMaxPower) {
    text += digits[0];
    if (count > 1) text += '.' + digits.substr(1);
    text += ExponentText(before - 1);
  } else if (before <= 0) {
    text += '.' + std::string(-before, '0') + digits;
  } else if (before >= count) {
    text += digits + std::string(before - count, '0');
  } else {
    text += digits.substr(0, before) + '.' + digits.substr(before);
  }
  return text;
}

std::string PlainInteger(std::int16_t n) {
  const int value = n;  // widened so that -32768 has a magnitude
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(value));
}

}  // namespace frame

/*
 * Computes doubles from exact digit strings in whole-number arithmetic, so the one rounding
 * happens in Rounded. Text is first split into digits and a decimal power. A power of zero or more
 * gives a whole number directly, as hexadecimal digits do, while a negative power calls for a long
 * division that yields a binary quotient and a flag for a non-zero remainder. Both routes end in
 * Rounded, which picks the 53-bit mantissa and reports results that become zero or infinity. No
 * state is kept between calls.
 */
#include "nearest_double.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace frame {
namespace {

// A non-negative integer in base 2^32, least significant limb first, without leading zero limbs.
class Natural {
 public:
  // Zero is stored as no limbs at all, the form that IsZero, BitLength and the comparison rely on.
  explicit Natural(std::uint64_t value = 0) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }
  // From decimal digits, most significant first.
  static Natural OfDecimal(std::string_view digits) {
    Natural number;
    for (char c : digits) {
      number.MultiplyBy(10);
      number.Add(static_cast<std::uint32_t>(c - '0'));
    }
    return number;
  }
  // From hexadecimal digits, most significant first.
  static Natural OfHex(std::string_view digits) {
    Natural number;
    int shift = 0;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
      // Eight hex digits fill a limb, so a new one starts whenever shift is back at 0; leading
      // zero digits can leave empty top limbs, hence the Trim below.
      if (shift == 0) number.limbs_.push_back(0);
      number.limbs_.back() |= static_cast<std::uint32_t>(HexValue(*c)) << shift;
      shift = (shift + 4) % 32;
    }
    number.Trim();
    return number;
  }

  // Needs a non-zero top limb, otherwise the scan for its highest set bit would not stop.
  int BitLength() const {
    if (limbs_.empty()) return 0;
    int top = 32;
    while ((limbs_.back() >> (top - 1)) == 0) --top;
    return static_cast<int>(limbs_.size() - 1) * 32 + top;
  }
  // Positions outside the number read as 0, so BitsFrom and Rounded may ask beyond the top bit.
  bool Bit(int index) const {
    const auto limb = static_cast<std::size_t>(index / 32);
    return index >= 0 && limb < limbs_.size() && (limbs_[limb] >> (index % 32) & 1) != 0;
  }
  // Whether any bit below `index` is set.
  bool AnyBelow(int index) const {
    for (int i = 0; i < std::min(index, BitLength()); ++i)
      if (Bit(i)) return true;
    return false;
  }
  // Bits index .. index+63 as a number.
  std::uint64_t BitsFrom(int index) const {
    std::uint64_t bits = 0;
    for (int i = 63; i >= 0; --i) bits = bits << 1 | (Bit(index + i) ? 1 : 0);
    return bits;
  }
  bool IsZero() const { return limbs_.empty(); }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void Add(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
  }
  Natural ShiftedLeft(int bits) const {
    Natural shifted;
    if (IsZero()) return shifted;
    shifted.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
    const int part = bits % 32;
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs_) {
      // A shift by whole limbs is handled apart, because shifting a 32-bit value by 32 is
      // undefined.
      shifted.limbs_.push_back(part == 0 ? limb : limb << part | carry);
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) shifted.limbs_.push_back(carry);
    return shifted;
  }
  friend bool operator<(const Natural& a, const Natural& b) {
    // More limbs means a larger number only because leading zero limbs are never kept.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(), b.limbs_.rend());
  }
  // *this -= smaller (smaller <= *this).
  void Subtract(const Natural& smaller) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

 private:
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
  }
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

constexpr int kMantissaBits = 53;
constexpr int kLowestBitPower = -1074;  // of the smallest subnormal

// The nearest double of number x 2^power, where `inexact` tells that a nonzero remainder lies
// below the number's last bit.
NearestDouble Rounded(const Natural& number, int power, bool inexact) {
  if (number.IsZero()) return NearestDouble{};
  const int length = number.BitLength();
  // The last kept bit is 53 bits below the top, but never under the smallest subnormal's bit, so
  // subnormals get fewer mantissa bits here and are not rounded a second time by ldexp.
  const int lastPower = std::max(length - kMantissaBits + power, kLowestBitPower);
  const int dropped = lastPower - power;
  std::uint64_t mantissa = number.BitsFrom(std::max(dropped, 0));
  if (dropped > 0) {
    const bool half = number.Bit(dropped - 1);
    const bool beyondHalf = inexact || number.AnyBelow(dropped - 1);
    // 2^53 + 1 has 54 bits, so one is dropped: it is exactly half and the mantissa 2^52 is even,
    // so the result is 2^53. A carry up to 2^53 still converts to double exactly.
    if (half && (beyondHalf || (mantissa & 1) != 0)) ++mantissa;
  }
  const double value = std::ldexp(static_cast<double>(mantissa), dropped > 0 ? lastPower : power);
  // The input is non-zero here, so a zero mantissa means it was too small.
  if (mantissa == 0 || std::isinf(value)) return NearestDouble{0, true};
  return NearestDouble{value, false};
}

}  // namespace

NearestDouble NearestDoubleOfDecimal(std::string_view digits, int power) {
  Natural number = Natural::OfDecimal(digits);
  if (number.IsZero()) return NearestDouble{};
  if (power >= 0) {
    for (int i = 0; i < power; ++i) number.MultiplyBy(10);
    return Rounded(number, 0, false);
  }
  Natural divisor(1);
  for (int i = 0; i < -power; ++i) divisor.MultiplyBy(10);
  // Scaled (the number up, or the divisor up) so that the quotient has 55 or 56 bits: two or
  // more beyond the mantissa's.
  const int scale = divisor.BitLength() - number.BitLength() + kMantissaBits + 2;
  // For 1 x 10^-1 the divisor 10 has 4 bits and the number 1, so scale is 58 and 2^58 / 10 gives a
  // 55-bit quotient with remainder 4.
  Natural remainder = number.ShiftedLeft(std::max(scale, 0));
  if (scale < 0) divisor = divisor.ShiftedLeft(-scale);
  std::uint64_t quotient = 0;
  // Binary long division from the top; starting at bit 57 covers the longest quotient, 56 bits.
  for (int bit = 57; bit >= 0; --bit) {
    const Natural part = divisor.ShiftedLeft(bit);
    if (remainder < part) continue;
    remainder.Subtract(part);
    quotient |= std::uint64_t{1} << bit;
  }
  // The remainder only matters as a flag: it turns an apparent half into more than half. With at
  // least two bits dropped, the flag is always taken into account.
  return Rounded(Natural(quotient), -scale, !remainder.IsZero());
}

NearestDouble NearestDoubleOfHex(std::string_view hexDigits) {
  return Rounded(Natural::OfHex(hexDigits), 0, false);
}

NearestDouble NearestDoubleOfText(std::string_view text) {
  constexpr NearestDouble kNotANumber{0, true};
  constexpr int kExponentBound = 100000;  // beyond every range; keeps the sum from overflowing
  std::size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  std::string digits;
  int power = 0;
  bool point = false;
  // A second point ends the loop and is then refused by the check for leftover text.
  for (; at < text.size() && ((text[at] >= '0' && text[at] <= '9') || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
    } else {
      digits += text[at];
      if (point) --power;
    }
  }
  if (digits.empty()) return kNotANumber;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negativeExponent = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    // Refuses "1e" and "1e+"; a wrong character after the mark is caught by the leftover check.
    if (at == text.size()) return kNotANumber;
    int exponent = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
      exponent = std::min(exponent * 10 + (text[at] - '0'), kExponentBound);
    power += negativeExponent ? -exponent : exponent;
  }
  if (at != text.size()) return kNotANumber;
  // For "0.00123" this leaves "123" with power -5, so the leading digit stands at 10^-3. All zeros
  // leave an empty string.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  // Far beyond double's range either way (its largest value is below 10^309, its smallest above
  // 10^-325), so no huge power is ever formed.
  const int leadingPower = power + static_cast<int>(digits.size()) - 1;
  // Zero is exempt, so "0e999" remains a value; its power is never used.
  if (!digits.empty() && (leadingPower > 310 || leadingPower < -330)) return kNotANumber;
  NearestDouble nearest = NearestDoubleOfDecimal(digits, power);
  // Rounding works on the magnitude and is symmetric, so the sign goes on last; "-0" gives
  // negative zero.
  if (negative && !nearest.outOfRange) nearest.value = -nearest.value;
  return nearest;
}

}  // namespace frame

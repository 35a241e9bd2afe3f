#include "nearest_double.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

namespace frame {
namespace {

constexpr NearestDouble kOutOfRange{0, true};

// fast_float rounds correctly, but it answers a value beyond double's range with an infinity and
// one below it with zero, not with an error; `nonzero` tells the second from a true zero.
NearestDouble ReadDecimalText(const char* first, const char* last, bool nonzero) {
  double value = 0;
  const fast_float::from_chars_result result = fast_float::from_chars(first, last, value);
  if (result.ec != std::errc{} || result.ptr != last) return kOutOfRange;
  if (std::isinf(value) || (value == 0 && nonzero)) return kOutOfRange;
  return NearestDouble{value, false};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::uint64_t DigitValue(char c) {
  if (IsDigit(c)) return static_cast<std::uint64_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint64_t>(c - 'a' + 10);
  return static_cast<std::uint64_t>(c - 'A' + 10);
}

constexpr int kMantissaBits = 53;
// Bits below the leading 64 beyond which any value is far above double's largest (2^1024).
constexpr long kDroppedBitsBeyondRange = 1100;

// A whole number in digits of `bitsPerDigit` bits each. Its leading 64 bits and whether any bit
// below them is set are all that rounding to 53 bits needs, so no wide integer is formed.
NearestDouble NearestDoubleOfBits(std::string_view digits, int bitsPerDigit) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return NearestDouble{};
  std::uint64_t top = 0;
  int topBits = 0;
  long droppedBits = 0;
  bool droppedNonzero = false;
  for (const char c : digits.substr(first)) {
    const std::uint64_t digit = DigitValue(c);
    const int room = topBits == 0 ? bitsPerDigit : std::min(64 - topBits, bitsPerDigit);
    const int rest = bitsPerDigit - room;
    if (room > 0) top = top << room | digit >> rest;
    topBits = std::bit_width(top);
    droppedBits += rest;
    droppedNonzero = droppedNonzero || (digit & ((std::uint64_t{1} << rest) - 1)) != 0;
    if (droppedBits > kDroppedBitsBeyondRange) return kOutOfRange;
  }
  std::uint64_t mantissa = top;
  long power = droppedBits;
  if (topBits > kMantissaBits) {
    const int cut = topBits - kMantissaBits;
    mantissa = top >> cut;
    const std::uint64_t remainder = top & ((std::uint64_t{1} << cut) - 1);
    const std::uint64_t half = std::uint64_t{1} << (cut - 1);
    if (remainder > half || (remainder == half && (droppedNonzero || (mantissa & 1) != 0))) ++mantissa;
    power += cut;
  }
  const double value = std::ldexp(static_cast<double>(mantissa), static_cast<int>(power));
  if (std::isinf(value)) return kOutOfRange;
  return NearestDouble{value, false};
}

}  // namespace

NearestDouble NearestDoubleOfDecimal(std::uint64_t significand, int power) {
  if (significand == 0) return NearestDouble{};
  // A significand below 2^53 and a power of ten up to 10^22 are both exact in double, so one
  // multiplication or division rounds the value correctly, as a typed number of a few digits is.
  constexpr std::uint64_t kExactWholes = std::uint64_t{1} << kMantissaBits;
  constexpr int kExactPowers = 22;
  constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (significand <= kExactWholes && power >= -kExactPowers && power <= kExactPowers) {
    const auto whole = static_cast<double>(significand);
    return NearestDouble{power >= 0 ? whole * kPowersOfTen[power] : whole / kPowersOfTen[-power], false};
  }
  char text[40];  // at most 20 digits, then "e", a sign and 10 digits
  char* end = std::to_chars(text, text + 20, significand).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, power).ptr;
  return ReadDecimalText(text, end, true);
}

NearestDouble NearestDoubleOfHex(std::string_view hexDigits) { return NearestDoubleOfBits(hexDigits, 4); }

NearestDouble NearestDoubleOfOctal(std::string_view octalDigits) { return NearestDoubleOfBits(octalDigits, 3); }

NearestDouble NearestDoubleOfText(std::string_view text) {
  // The form is checked here: fast_float would also take "inf", "nan" and the like.
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  bool digit = false;
  bool nonzero = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      digit = true;
      nonzero = nonzero || text[at] != '0';
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return kOutOfRange;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t exponentDigits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == exponentDigits) return kOutOfRange;
  }
  if (at != text.size()) return kOutOfRange;
  return ReadDecimalText(text.data(), text.data() + text.size(), nonzero);
}

}  // namespace frame

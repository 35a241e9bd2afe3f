#include "shown_value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "bit_cast.h"
#include "nearest_double.h"
#include "number_text.h"

namespace frame {

namespace {

constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000;

// The shown significand straight from the binary value, for the values tables mostly hold.
// With v = |x| * 10^decimalPlaces exactly and u the unit of the 16th significant digit in v's
// scale (10^(kept - 16) for `kept` whole digits), rounding the 16 digits half up and then v half
// up at the point gives floor(v + u/2 + 1/2): u divides 1/2, so the two roundings fold into one
// (a carry of the 16 digits into a further place, 9...9 to 10...0, gives the same whole number).
// Nothing where v is below 1, has more than 15 whole digits, or its fraction has more than 63
// bits; the decimal digits decide there.
std::optional<std::uint64_t> ShownSignificand(float x, int decimalPlaces) {
  if (decimalPlaces < 0 || decimalPlaces > 9) return std::nullopt;
  const std::uint32_t bits = BitCast<std::uint32_t>(x);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  if (biased == 0 || biased == 0xFF) return std::nullopt;
  std::uint64_t scaled = fraction | 0x800000;  // |x| = scaled * 2^exponent, then times 10^places
  for (int i = 0; i < decimalPlaces; ++i) scaled *= 10;
  const int exponent = biased - 150;
  if (exponent >= 0) {  // v is whole: nothing to round
    if (exponent > 50 || scaled > (kTenTo15 >> exponent)) return std::nullopt;
    const std::uint64_t whole = scaled << exponent;
    if (whole >= kTenTo15) return std::nullopt;
    return whole;
  }
  const int shift = -exponent;
  if (shift > 63) return std::nullopt;
  const std::uint64_t whole = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);  // v = whole + rest / 2^shift
  if (whole == 0 || whole >= kTenTo15) return std::nullopt;
  int kept = 1;
  for (std::uint64_t power = 10; power <= whole; power *= 10) ++kept;
  std::uint64_t unitsPerOne = 1;  // 1/u = 10^(16 - kept)
  for (int i = kept; i < 16; ++i) unitsPerOne *= 10;
  // Up when rest / 2^shift >= 1/2 - u/2, that is when 2^shift - 2 rest <= 2^shift * u.
  const std::uint64_t one = std::uint64_t{1} << shift;
  const bool up = 2 * rest >= one || one - 2 * rest <= one / unitsPerOne;
  return whole + (up ? 1 : 0);
}

}  // namespace

double ShownValue(float x, int decimalPlaces) {
  if (x == 0) return 0;
  if (const auto significand = ShownSignificand(x, decimalPlaces)) {
    const double magnitude = NearestDoubleOfDecimal(*significand, -decimalPlaces).value;
    return std::signbit(x) ? -magnitude : magnitude;
  }
  return ShownValueFromDigits(x, decimalPlaces);
}

double ShownValueFromDigits(float x, int decimalPlaces) {
  if (x == 0) return 0;
  const DecimalDigits exact = ExactDigits16(x);
  const int kept = exact.pointPosition + decimalPlaces;
  if (kept < 0) return 0;
  // The shown value is the whole number x * 10^decimalPlaces rounded half up, times
  // 10^-decimalPlaces: its digits are the first `kept` exact ones (zeros past the 16th).
  const std::string_view digits = exact.digits.View();
  const std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(kept), digits.size());
  std::uint64_t significand = 0;
  for (std::size_t i = 0; i < used; ++i) significand = significand * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  if (used < digits.size() && digits[used] >= '5') ++significand;
  const int power = kept - static_cast<int>(used) - decimalPlaces;
  const double magnitude = NearestDoubleOfDecimal(significand, power).value;
  return exact.negative ? -magnitude : magnitude;
}

}  // namespace frame

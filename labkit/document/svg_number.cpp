#include "document/svg_number.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace labkit {
namespace {

// |x| * 10 rounded to a whole number, ties to even, for |x| < 2^57: x is m * 2^e exactly, so
// ten times it is 10m * 2^e with 10m below 2^57, and the rounding is a shift and a look at the
// bits shifted out. Whole-number arithmetic alone: a plot writes thousands of coordinates, and
// rounding and converting in long double costs several times as much.
std::uint64_t TenthsOf(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int field = static_cast<int>(bits >> 52 & 0x7ff);
  constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
  const std::uint64_t m = (bits & (kHidden - 1)) | (field != 0 ? kHidden : 0);
  const int e = (field != 0 ? field : 1) - 1075;
  const std::uint64_t ten = m * 10;
  if (e >= 0) return ten << e;
  if (e < -63) return 0;  // below 2^-7, nearer 0 than a half
  const int shift = -e;
  const std::uint64_t whole = ten >> shift, rest = ten & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return whole + (rest > half || (rest == half && (whole & 1) != 0));
}

}  // namespace

char* WriteOneDecimal(char* at, double x) {
  // Below 1E17 the tenths fit a whole number and are written from it; beyond, the digits are
  // the full fixed form.
  constexpr double kLargest = 1e17;
  if (!(std::fabs(x) < kLargest)) {
    return std::to_chars(at, at + kOneDecimalMost, x, std::chars_format::fixed, 1).ptr;
  }
  const std::uint64_t tenths = TenthsOf(x);
  if (std::signbit(x)) *at++ = '-';
  constexpr std::size_t kWholeDigitsMost = 20;  // of any 64-bit whole number
  at = std::to_chars(at, at + kWholeDigitsMost, tenths / 10).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + tenths % 10);
  return at;
}

void AppendOneDecimal(std::string& out, double x) {
  char text[kOneDecimalMost];
  out.append(text, static_cast<std::size_t>(WriteOneDecimal(text, x) - text));
}

}  // namespace labkit

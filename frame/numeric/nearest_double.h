// The double nearest to an exact value given in digits, rounded once (halfway cases to the even
// neighbour), independent of the locale and of the rounding mode.
#pragma once
#include <cstdint>
#include <string_view>

namespace frame {

// A value out of double's range is not a value: it rounds to an infinity (too large) or to
// zero (too small). A result in the subnormal range is a value.
struct NearestDouble {
  double value = 0;  // +0 when out of range
  bool outOfRange = false;
};

// significand x 10^power.
NearestDouble NearestDoubleOfDecimal(std::uint64_t significand, int power);
// A whole number in hexadecimal digits (0-9, a-f, A-F), as many as given.
NearestDouble NearestDoubleOfHex(std::string_view hexDigits);
// A whole number in octal digits (0-7), as many as given.
NearestDouble NearestDoubleOfOctal(std::string_view octalDigits);
// A decimal text as the programs write them: an optional "-", digits with at most one point,
// then an optional exponent ("e" or "E", an optional sign, digits). A text of another form is
// out of range.
NearestDouble NearestDoubleOfText(std::string_view text);

}  // namespace frame

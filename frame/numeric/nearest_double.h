// The double nearest to an exact value given in digits, rounded once (halfway cases to the even
// neighbour), independent of the locale and of the standard library's number reading.
#pragma once
#include <string_view>

namespace frame {

// A value out of double's range is not a value: it rounds to an infinity (too large) or to
// zero (too small). A result in the subnormal range is a value.
struct NearestDouble {
  double value = 0;  // +0 when out of range
  bool outOfRange = false;
};

// digits x 10^power, the digits (0-9) as many as given.
NearestDouble NearestDoubleOfDecimal(std::string_view digits, int power);
// A whole number in hexadecimal digits (0-9, a-f, A-F), as many as given.
NearestDouble NearestDoubleOfHex(std::string_view hexDigits);
// A decimal text as the programs write them: an optional "-", digits with at most one point,
// then an optional exponent ("e" or "E", an optional sign, digits). A text of another form is
// out of range.
NearestDouble NearestDoubleOfText(std::string_view text);

}  // namespace frame

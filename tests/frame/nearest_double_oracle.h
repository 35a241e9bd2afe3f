// The standard library's exact reading of a number: the reference for the suite's own reading
// (native builds only).
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "nearest_double.h"

namespace testing_support {

// A whole text read as the standard library reads it (general format); an error leaves 0. The
// library also reads the words "inf", "infinity" and "nan", which no typed number is: refused.
inline frame::NearestDouble FromCharsText(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return frame::NearestDouble{0, true};
  return frame::NearestDouble{value, false};
}

inline frame::NearestDouble FromCharsDecimal(std::uint64_t significand, int power) {
  return FromCharsText(std::to_string(significand) + 'e' + std::to_string(power));
}

inline frame::NearestDouble FromCharsHex(const std::string& digits) {
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
  if (result.ec == std::errc::result_out_of_range) return frame::NearestDouble{0, true};
  return frame::NearestDouble{value, false};
}

}  // namespace testing_support

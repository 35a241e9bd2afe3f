// The standard library's exact reading of a number, as the number input used it before it had
// its own: the reference for the portable reading (native builds only).
#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "nearest_double.h"

namespace testing_support {

inline frame::NearestDouble FromCharsDecimal(std::uint64_t digits, int power) {
  const std::string text = std::to_string(digits) + 'e' + std::to_string(power);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (result.ec == std::errc::result_out_of_range) return frame::NearestDouble{0, true};
  return frame::NearestDouble{value, false};
}

inline frame::NearestDouble FromCharsHex(const std::string& digits) {
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
  if (result.ec == std::errc::result_out_of_range) return frame::NearestDouble{0, true};
  return frame::NearestDouble{value, false};
}

}  // namespace testing_support

#include "shown_value.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "nearest_double.h"
#include "number_text.h"

namespace frame {

double ShownValue(float x, int decimalPlaces) {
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

#include "shown_value.h"

#include <string>

#include "nearest_double.h"
#include "number_text.h"

namespace frame {

double ShownValue(float x, int decimalPlaces) {
  if (x == 0) return 0;
  const DecimalDigits exact = ExactDigits16(x);
  const int kept = exact.pointPosition + decimalPlaces;
  if (kept < 0) return 0;
  std::string digits(exact.digits.View());
  RoundDigitsHalfUp(digits, static_cast<std::size_t>(kept));
  // digits now hold x * 10^decimalPlaces, a carry out of the first digit included.
  const std::string text = (exact.negative ? "-" : "") + (digits.empty() ? "0" : digits) + "e" +
                           std::to_string(-decimalPlaces);
  return NearestDoubleOfText(text).value;
}

}  // namespace frame

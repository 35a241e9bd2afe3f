// Decimal texts of numbers: exact digits of a single, and the console's plain number form.
#pragma once
#include <cstdint>
#include <string>

namespace frame {

// The exact value of |x| (x finite, non-zero) written with 16 significant digits, rounded
// half up at the 17th: digits holds exactly 16 digits, value = 0.d1d2...d16 x 10^pointPosition.
struct DecimalDigits {
  bool negative = false;
  std::string digits;     // 16 decimal digits, first one non-zero
  int pointPosition = 0;  // digits before the decimal point (may be <= 0)
};
DecimalDigits ExactDigits16(float x);

// Plain number form without the trailing blank: " 1", "-.25", " 1.234568E+07", " 0".
std::string PlainNumber(float x);
// A 16-bit integer as the console prints it, without the trailing blank: " 12", "-5".
std::string PlainInteger(std::int16_t n);

}  // namespace frame

// Decimal texts of numbers: exact digits of a single, and the console's plain number form.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {

// At most 16 decimal digits, held in place (a value's digits are formed without allocating).
class DigitString {
 public:
  static constexpr std::size_t kCapacity = 16;
  DigitString() = default;
  explicit DigitString(std::string_view digits);  // at most kCapacity of them
  std::string_view View() const { return {text_.data(), size_}; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  friend bool operator==(const DigitString& a, std::string_view b) { return a.View() == b; }

 private:
  std::array<char, kCapacity> text_{};
  std::size_t size_ = 0;
};

// The exact value of |x| (x finite, non-zero) written with 16 significant digits, rounded
// half up at the 17th: digits holds exactly 16 digits, value = 0.d1d2...d16 x 10^pointPosition.
struct DecimalDigits {
  bool negative = false;
  DigitString digits;     // 16 decimal digits, first one non-zero (an integer's own digits, none for 0)
  int pointPosition = 0;  // digits before the decimal point (may be <= 0)
};
// Throws std::domain_error for zero, infinities and NaN.
DecimalDigits ExactDigits16(float x);

// Plain number form without the trailing blank: " 1", "-.25", " 1.234568E+07", " 0".
// Throws std::domain_error for infinities and NaN, which no program may print.
std::string PlainNumber(float x);
// The same form of a double, to the same 7 significant digits: " 6.926198E-05", "-.625".
std::string PlainDouble(double x);
// A 16-bit integer as the console prints it, without the trailing blank: " 12", "-5".
std::string PlainInteger(std::int16_t n);

// Building blocks shared with the field patterns.

// Keeps the first `count` digits (padding with zeros) and adds one unit to the last kept one
// when the first dropped digit is 5 or more. Returns true when the carry ran out of the
// first digit: the digits are then "1" and `count` zeros, one more than asked for.
bool RoundDigitsHalfUp(std::string& digits, std::size_t count);

// Adds one unit to the last of `count` digits. Returns true when the carry ran out of the first
// one: the digits are then all zeros, and the value is 1 followed by them.
bool CarryDigitsUp(char* digits, std::size_t count);

// "E", the exponent's sign and at least two digits ("E+07", "E-45"), written at `out` (room for
// 8); returns the end.
char* ExponentText(char* out, int exponent);

}  // namespace frame

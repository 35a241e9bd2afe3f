// The 6-byte real of the assignment arithmetic: a sign bit, an 8-bit exponent with bias 129
// (exponent 0 is zero) and a 39-bit fraction below a hidden leading 1, so 40 significant bits.
// Every operation and every conversion rounds its exact result to the nearest value of the type,
// halfway cases to the even mantissa.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace newtonsys {

// Exact integer arithmetic for the mantissas.
__extension__ typedef unsigned __int128 UnsignedWide;

class Real48 {
 public:
  static constexpr int kSignificantBits = 40;
  static constexpr int kFractionBits = kSignificantBits - 1;
  static constexpr int kBias = 129;

  Real48() = default;  // zero

  static Real48 FromInt(std::int32_t value);
  // The nearest value to a decimal constant written [-]digits[.digits] (at most 18 digits).
  static Real48 FromDecimal(std::string_view text);
  // The value with these fields; exponent 0 gives zero whatever the other fields hold.
  static Real48 FromFields(bool negative, std::uint8_t exponent, std::uint64_t fraction);

  bool negative() const { return negative_; }
  std::uint8_t exponent() const { return exponent_; }
  // The 39 stored fraction bits (the hidden bit removed).
  std::uint64_t fraction() const;

  bool IsZero() const { return exponent_ == 0; }

  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  // Throws std::domain_error on division by zero.
  friend Real48 operator/(Real48 a, Real48 b);
  Real48 operator-() const;
  bool operator==(const Real48&) const = default;

  // x truncated toward zero (exact).
  Real48 Trunc() const;
  // x minus x truncated toward zero: it keeps the sign of x.
  Real48 Frac() const;

  // The exact value of |x| in decimal: |x| = 0.d1 d2 d3 ... x 10^point, with `digits` holding
  // d1 d2 ... without leading or trailing zeros (empty for zero).
  struct Decimal {
    std::string digits;
    int point = 0;
  };
  Decimal ExactDecimal() const;

 private:
  // Rounds magnitude x 2^binaryExponent (plus something below its last bit when `inexact`, which
  // callers pass only with more than 40 bits) to the type. Underflow gives zero; overflow throws
  // std::overflow_error.
  static Real48 Round(bool negative, UnsignedWide magnitude, int binaryExponent, bool inexact);
  // The value is mantissa_ x 2^(exponent_ - kMantissaScale).
  static constexpr int kMantissaScale = kBias + kFractionBits;

  bool negative_ = false;
  std::uint8_t exponent_ = 0;
  std::uint64_t mantissa_ = 0;  // with the hidden bit: 2^39 <= mantissa_ < 2^40, or 0 for zero
};

}  // namespace newtonsys

#include "coefficients.h"

namespace newtonsys {
namespace {

Real48 Whole(std::int32_t n) { return Real48::FromInt(n); }

// Keeps the first `keep` digits of |x| = 0.d1 d2 ... x 10^point, adding one unit to the last
// kept digit when the next one is 5 or more. `keep` may be 0 or less: then only a carry is left.
Real48::Decimal RoundHalfUp(Real48::Decimal x, int keep) {
  if (keep >= static_cast<int>(x.digits.size())) return x;
  if (keep < 0) return {};
  const bool up = x.digits[static_cast<std::size_t>(keep)] >= '5';
  x.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int at = keep - 1;
    while (at >= 0 && x.digits[static_cast<std::size_t>(at)] == '9') x.digits[static_cast<std::size_t>(at--)] = '0';
    if (at >= 0) {
      ++x.digits[static_cast<std::size_t>(at)];
    } else {
      x.digits.insert(x.digits.begin(), '1');
      ++x.point;
    }
  }
  while (!x.digits.empty() && x.digits.back() == '0') x.digits.pop_back();
  if (x.digits.empty()) x.point = 0;
  return x;
}

// The digit of |x| at the given place: place 1 is the first digit before the point, place 0
// the first after it, and so on.
char DigitAt(const Real48::Decimal& x, int place) {
  const int index = x.point - place;
  return index >= 0 && index < static_cast<int>(x.digits.size()) ? x.digits[static_cast<std::size_t>(index)] : '0';
}

}  // namespace

Coefficients ComputeCoefficients(std::int16_t KOD, std::int16_t GP, std::int16_t NST) {
  static const Real48 one = Whole(1), two = Whole(2), five = Whole(5), nine = Whole(9), ten = Whole(10),
                      twelve = Whole(12), thirty = Whole(30), thirtyFour = Whole(34);
  static const Real48 c0_2 = Real48::FromDecimal("0.2"), c3_12 = Real48::FromDecimal("3.12"),
                      c3_44 = Real48::FromDecimal("3.44");
  const Real48 kod = Whole(KOD), gp = Whole(GP), nst = Whole(NST);
  Coefficients c;
  c.A = (kod / ten + one) - gp / thirty;
  c.B = ((nst / five).Frac() + one) - (nst / twelve).Frac();
  c.D = c.A * c.B;
  c.G = c0_2 * c.B + one;
  c.H = (kod / nine + c3_12) - (nst / c3_44).Frac();
  // Oddness of the two's-complement value: -3 is odd, 0 and -4 are even.
  const bool odd = (NST & 1) != 0;
  c.K = odd ? (kod / five + two) - nst / thirtyFour : (kod / five + two) + nst / thirtyFour;
  return c;
}

std::string CoefficientText(Real48 x) {
  Real48::Decimal digits = RoundHalfUp(x.ExactDecimal(), 12);
  digits = RoundHalfUp(digits, digits.point + 4);
  std::string text = x.negative() ? "-" : "";
  if (digits.point <= 0) text += '0';
  for (int place = digits.point; place >= 1; --place) text += DigitAt(digits, place);
  text += '.';
  for (int place = 0; place >= -3; --place) text += DigitAt(digits, place);
  return text;
}

std::string FirstEquation(const Coefficients& c) {
  return CoefficientText(c.A) + "* x1 ^3 + " + CoefficientText(c.B) + " * x2 = " + CoefficientText(c.H);
}

std::string SecondEquation(const Coefficients& c) {
  return CoefficientText(c.D) + "* x1  + " + CoefficientText(c.G) + " *  x2 ^3 = " + CoefficientText(c.K);
}

}  // namespace newtonsys

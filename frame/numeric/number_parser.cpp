// Turning one typed line into one number.
//
// Grammar: blanks, then either a decimal number (optional sign, digits with at most one
// point, optional exponent E/D with optional sign and digits; blanks between its characters
// are ignored) or "&H" hex / "&O" or "&" octal digits (no blanks inside), then at most one
// type mark directly after the number, then blanks. Blanks are space, Tab and line feed.
// Nothing but blanks, or a sign alone, is the number 0; otherwise the mantissa needs a digit,
// and an exponent mark needs a digit after it.
//
// The value is formed in double from at most 18 significant digits (exactly rounded, without
// the locale), then rounded to the target. Every zero result is +0.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "nearest_double.h"
#include "number_parser.h"

namespace frame {
namespace {

using Status = ParsedNumber::Status;

constexpr int kSignificantDigits = 18;
// A typed exponent may have any number of digits; past this bound the value is out of every
// range anyway, so the accumulator stops growing instead of overflowing.
constexpr int kExponentBound = 100000;
// Decimal powers beyond these are certainly beyond / below double's range.
constexpr int kLargestDecimalPower = 400;
constexpr int kSmallestDecimalPower = -400;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentMark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// The number part of the line: its value in double, or why there is none.
struct Number {
  Status status = Status::Ok;  // Ok, RedoFromStart (not a number) or Overflow (beyond double)
  double value = 0;
  std::size_t end = 0;  // just after the number's last character
};

// A value out of double's range is an overflow when it is too large, else 0.
Number FromNearest(const NearestDouble& nearest, bool tooLarge) {
  Number number;
  if (nearest.outOfRange) {
    if (tooLarge) number.status = Status::Overflow;
  } else {
    number.value = nearest.value;
  }
  return number;
}

// The mantissa as the number input keeps it: its first significant digits (at most
// kSignificantDigits, the rest dropped, not rounded), and the power of ten of the last kept one.
struct Mantissa {
  std::uint64_t significand = 0;
  int kept = 0;        // significant digits in `significand`
  long scale = 0;      // value = significand x 10^scale
  bool digit = false;  // any digit, a zero included
};

Number DecimalValue(const Mantissa& mantissa, bool negative) {
  if (mantissa.significand == 0) return Number{};
  const long leadingPower = mantissa.scale + mantissa.kept - 1;
  Number number;
  if (leadingPower > kLargestDecimalPower) {
    number.status = Status::Overflow;
  } else if (leadingPower >= kSmallestDecimalPower) {
    number = FromNearest(NearestDoubleOfDecimal(mantissa.significand, static_cast<int>(mantissa.scale)),
                         leadingPower > 0);
  }
  if (negative && number.value != 0) number.value = -number.value;
  return number;
}

Number ReadDecimal(std::string_view line, std::size_t at) {
  Number number;
  number.end = at;
  // Blanks between the characters of the number are ignored: take() peeks at the next
  // character that is not a blank, consume() makes it part of the number.
  std::size_t next = at;
  const auto take = [&](std::size_t from) {
    next = SkipBlanks(line, from);
    return next < line.size() ? line[next] : '\0';
  };
  const auto consume = [&] { number.end = next + 1; };

  bool negative = false;
  char c = take(at);
  if (c == '+' || c == '-') {
    negative = c == '-';
    consume();
    c = take(number.end);
  }

  Mantissa mantissa;
  bool point = false;
  for (;; c = take(number.end)) {
    if (IsDigit(c)) {
      mantissa.digit = true;
      if (point) --mantissa.scale;
      if (mantissa.kept < kSignificantDigits && (mantissa.kept > 0 || c != '0')) {
        mantissa.significand = mantissa.significand * 10 + static_cast<std::uint64_t>(c - '0');
        ++mantissa.kept;
      } else if (mantissa.kept > 0) {
        ++mantissa.scale;  // a dropped digit
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    consume();
  }
  if (!mantissa.digit) {
    // A sign alone (or nothing) is 0; a lone point or an exponent without a mantissa is not.
    if (point || IsExponentMark(c)) number.status = Status::RedoFromStart;
    return number;
  }

  long exponent = 0;
  if (IsExponentMark(c)) {
    consume();
    bool negativeExponent = false;
    c = take(number.end);
    if (c == '+' || c == '-') {
      negativeExponent = c == '-';
      consume();
      c = take(number.end);
    }
    if (!IsDigit(c)) {
      number.status = Status::RedoFromStart;
      return number;
    }
    for (; IsDigit(c); c = take(number.end)) {
      exponent = std::min<long>(exponent * 10 + (c - '0'), kExponentBound);
      consume();
    }
    if (negativeExponent) exponent = -exponent;
  }

  const std::size_t end = number.end;
  mantissa.scale += exponent;
  number = DecimalValue(mantissa, negative);
  number.end = end;
  return number;
}

// "&H" hex, "&O" or "&" octal; `at` is at the "&".
Number ReadRadix(std::string_view line, std::size_t at) {
  std::size_t i = at + 1;
  bool hex = false;
  if (i < line.size() && (line[i] == 'H' || line[i] == 'h')) {
    hex = true;
    ++i;
  } else if (i < line.size() && (line[i] == 'O' || line[i] == 'o')) {
    ++i;
  }
  const std::size_t first = i;
  while (i < line.size() && (hex ? IsHexDigit(line[i]) : IsOctalDigit(line[i]))) ++i;
  const std::string_view digits = line.substr(first, i - first);
  if (digits.empty()) return Number{Status::RedoFromStart, 0, i};
  Number number = FromNearest(hex ? NearestDoubleOfHex(digits) : NearestDoubleOfOctal(digits), true);
  number.end = i;
  return number;
}

ParsedNumber WithStatus(Status status) {
  ParsedNumber parsed;
  parsed.status = status;
  return parsed;
}

// Nearest single; ties of the halfway point above FLT_MAX go to infinity, which is Overflow.
ParsedNumber ToSingle(double value) {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  const double overflowFrom = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (std::fabs(value) >= overflowFrom) return WithStatus(Status::Overflow);
  ParsedNumber parsed;
  if (std::fabs(value) > kFloatMax) {
    parsed.single = static_cast<float>(std::copysign(kFloatMax, value));
  } else {
    parsed.single = static_cast<float>(value);
    if (parsed.single == 0) parsed.single = 0;  // a negative value too small for a single
  }
  return parsed;
}

// Nearest integer, halves to the even neighbour; outside -32768..32767 is Overflow.
ParsedNumber ToInteger16(double value) {
  if (!(value >= -32768.5 && value <= 32767.5)) return WithStatus(Status::Overflow);
  double rounded = std::floor(value);
  const double fraction = value - rounded;  // exact
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0)) rounded += 1;
  if (rounded > 32767) return WithStatus(Status::Overflow);
  ParsedNumber parsed;
  parsed.integer = static_cast<std::int16_t>(rounded);
  return parsed;
}

}  // namespace

ParsedNumber ParseNumberLine(std::string_view line, Target target) {
  const std::size_t start = SkipBlanks(line, 0);
  const Number number = start < line.size() && line[start] == '&' ? ReadRadix(line, start) : ReadDecimal(line, start);
  if (number.status == Status::RedoFromStart) return WithStatus(Status::RedoFromStart);

  std::size_t at = number.end;
  bool wholeOnly = false;
  if (at < line.size()) {
    const char mark = line[at];
    if (mark == '!' || mark == '#') {
      ++at;
    } else if (mark == '%' || mark == '&') {
      wholeOnly = true;
      ++at;
    }
  }
  if (SkipBlanks(line, at) != line.size()) return WithStatus(Status::RedoFromStart);

  if (number.status == Status::Overflow) return WithStatus(Status::Overflow);
  if (wholeOnly && number.value != std::trunc(number.value)) return WithStatus(Status::TypeMismatch);
  return target == Target::Single ? ToSingle(number.value) : ToInteger16(number.value);
}

}  // namespace frame

#include "document/single_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "bit_cast.h"
#include "document/kept_forms.h"
#include "number_parser.h"
#include "number_text.h"

namespace labkit {
namespace {

// A decimal d1.d2...dn x 10^exponent, its digits as one whole number.
struct Decimal {
  std::uint64_t digits = 0;
  int exponent = 0;
};

int DigitCount(std::uint64_t n) {
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

// The digits and the exponent of to_chars' scientific form ("7.038531e-26", "1e+02").
Decimal OfScientific(const char* first, const char* last) {
  Decimal decimal;
  const char* at = first;
  for (; at != last && *at != 'e'; ++at)
    if (*at != '.') decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(*at - '0');
  ++at;  // the 'e'
  const bool negative = *at == '-';
  std::from_chars(at + 1, last, decimal.exponent);
  if (negative) decimal.exponent = -decimal.exponent;
  return decimal;
}

#if defined(__EMSCRIPTEN__)
// The WebAssembly build's C++ library has no floating-point to_chars. Its printf is exact as
// to_chars is, so it gives the same nearest digits; the shortest digits are the fewest of
// those that read back to the single.
Decimal NearestDigits(double magnitude, int precision) {
  char text[48];
  const int length = std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
  return OfScientific(text, text + length);
}

Decimal ShortestDigits(float magnitude) {
  constexpr int kSingleDigits = 9;  // always enough to read back
  char text[32];
  int length = 0;
  for (int precision = 1; precision <= kSingleDigits; ++precision) {
    length = std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
    if (std::strtof(text, nullptr) == magnitude) break;
  }
  return OfScientific(text, text + length);
}
#else
// The shortest digits that read back to the single in float.
Decimal ShortestDigits(float magnitude) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
  return OfScientific(text, end);
}

// The nearest decimal of `precision` digits to the exact value.
Decimal NearestDigits(double magnitude, int precision) {
  char text[48];
  const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision - 1).ptr;
  return OfScientific(text, end);
}
#endif

// The largest form: a sign, "0.", four zeros and 17 digits.
constexpr std::size_t kLongestForm = 24;

// The form of the decimal, positional for moderate magnitudes, else with an exponent; its
// trailing zeros dropped. Returns the end of the text written into `out` (kLongestForm chars).
char* Written(char* out, bool negative, Decimal decimal) {
  while (decimal.digits % 10 == 0) decimal.digits /= 10;
  char digits[20];
  const auto count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, decimal.digits).ptr - digits);
  const auto put = [&out](const char* from, int n) {
    for (int i = 0; i < n; ++i) *out++ = from[i];
  };
  const auto zeros = [&out](int n) {
    for (int i = 0; i < n; ++i) *out++ = '0';
  };
  const int exponent = decimal.exponent;
  if (negative) *out++ = '-';
  if (exponent >= -5 && exponent < 10) {
    if (exponent < 0) {
      put("0.", 2);
      zeros(-exponent - 1);
      put(digits, count);
    } else if (count <= exponent + 1) {
      put(digits, count);
      zeros(exponent + 1 - count);
    } else {
      put(digits, exponent + 1);
      *out++ = '.';
      put(digits + exponent + 1, count - exponent - 1);
    }
    return out;
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    put(digits + 1, count - 1);
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, exponent).ptr;
}

bool ReadsBackTo(std::string_view text, float x) {
  const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Single);
  return parsed.status == frame::ParsedNumber::Status::Ok && parsed.single == x;
}

}  // namespace

void AppendPlainText(std::string& out, float x) {
  // A table repeats its values from row to row (bisection's ends, the secants' three points).
  // The longest form: "-1.234568E-45", "-.00000001".
  thread_local KeptForms<15> kept;
  const auto bits = frame::BitCast<std::uint32_t>(x);
  if (const auto text = kept.Find(bits)) return void(out += *text);
  const std::string text = frame::PlainNumber(x);  // short enough to need no allocation
  const std::string_view form = std::string_view(text).substr(text.front() == ' ' ? 1 : 0);
  kept.Keep(bits, form);
  out += form;
}

void AppendDoubleText(std::string& out, double x) {
  const std::string text = frame::PlainDouble(x);
  out.append(text, text.front() == ' ' ? 1 : 0);
}

std::string PlainText(float x) {
  std::string text;
  AppendPlainText(text, x);
  return text;
}

std::string DoubleText(double x) {
  std::string text;
  AppendDoubleText(text, x);
  return text;
}

namespace {

// The exact form, found afresh.
std::string FindExactText(float x) {
  const bool negative = std::signbit(x);
  char text[kLongestForm + 8];
  // The shortest round trip in float nearly always reads back through the number input too.
  const Decimal shortest = ShortestDigits(std::fabs(x));
  char* end = Written(text, negative, shortest);
  if (ReadsBackTo({text, static_cast<std::size_t>(end - text)}, x)) return std::string(text, end);
  // Where the input's path through double rounds it to a neighbour: from that length on, the
  // nearest decimal of each length and its two neighbours, the first that reads back.
  const double magnitude = std::fabs(static_cast<double>(x));
  for (int precision = DigitCount(shortest.digits); precision <= 17; ++precision) {
    const Decimal nearest = NearestDigits(magnitude, precision);
    for (const std::uint64_t candidate : {nearest.digits, nearest.digits - 1, nearest.digits + 1}) {
      if (candidate == 0) continue;
      // candidate x 10^(nearest.exponent - precision + 1)
      const Decimal decimal{candidate, nearest.exponent - precision + DigitCount(candidate)};
      end = Written(text, negative, decimal);
      if (ReadsBackTo({text, static_cast<std::size_t>(end - text)}, x)) return std::string(text, end);
    }
  }
  throw std::logic_error("no decimal reads back to this single");
}

}  // namespace

void AppendExactText(std::string& out, float x) {
  if (!std::isfinite(x)) throw std::domain_error("no exact form of an infinity or NaN");
  if (x == 0) return void(out += '0');
  thread_local KeptForms<kLongestForm> kept;
  const auto bits = frame::BitCast<std::uint32_t>(x);
  if (const auto text = kept.Find(bits)) return void(out += *text);
  const std::string text = FindExactText(x);
  kept.Keep(bits, text);
  out += text;
}

std::string ExactText(float x) {
  std::string text;
  AppendExactText(text, x);
  return text;
}

std::string VariantText(float variant) { return ExactText(variant); }

}  // namespace labkit

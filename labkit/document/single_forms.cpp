#include "document/single_forms.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "number_parser.h"
#include "number_text.h"

namespace labkit {
namespace {

bool ReadsBackTo(const std::string& text, float x) {
  const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Single);
  return parsed.status == frame::ParsedNumber::Status::Ok && parsed.single == x;
}

// Digits d1 d2 ... dp and a decimal exponent: value = d1.d2...dp x 10^exponent.
std::string Written(bool negative, const std::string& digits, int exponent) {
  std::string text = negative ? "-" : "";
  if (exponent >= -5 && exponent < 10) {
    if (exponent < 0) {
      text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
      text += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
  }
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  return text + "E" + std::to_string(exponent);
}

// Removes trailing zeros (keeping the first digit).
std::string Trimmed(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

}  // namespace

std::string PlainText(float x) {
  std::string text = frame::PlainNumber(x);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string ExactText(float x) {
  if (!std::isfinite(x)) throw std::domain_error("no exact form of an infinity or NaN");
  if (x == 0) return "0";
  const bool negative = std::signbit(x);
  const double magnitude = std::fabs(static_cast<double>(x));
  // For each length, the nearest decimal of that many digits and its two neighbours: the first
  // one that reads back is the shortest.
  for (int precision = 1; precision <= 17; ++precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    const std::string digits = text.substr(0, 1) + (precision > 1 ? text.substr(2, e - 2) : "");
    const int exponent = std::stoi(text.substr(e + 1));
    const long long nearest = std::stoll(digits);
    for (long long candidate : {nearest, nearest - 1, nearest + 1}) {
      if (candidate <= 0) continue;
      // value = candidate x 10^(exponent - precision + 1)
      const std::string d = std::to_string(candidate);
      const int leading = exponent - precision + static_cast<int>(d.size());
      const std::string written = Written(negative, Trimmed(d), leading);
      if (ReadsBackTo(written, x)) return written;
    }
  }
  throw std::logic_error("no decimal reads back to this single");
}

}  // namespace labkit

/*
 * Reads a cell in one pass from left to right: sign, digits with their mark, then the exponent. A
 * normalised copy is built along the way for strtod, while the count of decimals and the exponent
 * give the rounding. A character that fits nowhere ends the reading with no result.
 */
#include "trace/trace_written.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace labkit {
namespace {

// The cast matters: isdigit is undefined for a negative char, such as a byte of a UTF-8 character.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<WrittenNumber> ReadWritten(std::string_view text, bool decimalComma) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const char mark = decimalComma ? ',' : '.';
  std::string plain;  // the text for strtod: the point as the decimal mark, E for the exponent
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
  int digits = 0, decimals = 0;
  bool afterMark = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      ++digits;
      if (afterMark) ++decimals;
      plain += c;
    } else if (c == mark && !afterMark) {
      afterMark = true;
      plain += '.';
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (i < text.size()) {
    const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    if (e != 'E' && e != 'D') return std::nullopt;
    std::size_t j = i + 1;
    std::string power;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) power += text[j++];
    const std::size_t powerDigits = j;
    for (; j < text.size() && IsDigit(text[j]); ++j) power += text[j];
    // At least one exponent digit, at most four, and nothing after them.
    if (j == powerDigits || j != text.size() || j - powerDigits > 4) return std::nullopt;
    exponent = std::strtol(power.c_str(), nullptr, 10);
    plain += 'E' + power;
  }
  WrittenNumber number;
  number.value = std::strtod(plain.c_str(), nullptr);
  // An overflow such as "1E999" becomes infinite and is refused here.
  if (!std::isfinite(number.value)) return std::nullopt;
  // "12.50E2" has exponent 2 and two decimals: 0.5 * 10^0 = 0.5.
  number.halfUnit = 0.5 * std::pow(10.0, static_cast<double>(exponent - decimals));
  number.whole = !afterMark && i == text.size();
  return number;
}

}  // namespace labkit

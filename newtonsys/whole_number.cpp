/*
 * Parses a typed line in a single pass from left to right. The index at which the pass stops
 * becomes the position reported for a refusal; a line read to its end yields the low 16 bits of
 * its value.
 */
#include "whole_number.h"

#include <cstddef>
#include <optional>

namespace newtonsys {
namespace {

std::optional<int> DigitValue(char c, int base) {
  int digit;
  if (c >= '0' && c <= '9') digit = c - '0';
  else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  else return std::nullopt;
  if (digit >= base) return std::nullopt;
  return digit;
}

// The added 1 keeps a refusal at index 0 distinct from 0, which means accepted.
WholeNumber RefusedAt(std::size_t index) { return {0, static_cast<int>(index) + 1}; }

}  // namespace

WholeNumber ConvertWholeNumber(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  bool negative = false;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) negative = line[at++] == '-';
  int base = 10;
  if (at < line.size() && line[at] == '$') {
    base = 16;
    ++at;
  }
  // Decimal magnitudes must fit the signed 32-bit range with their sign; hexadecimal digits
  // fill all 32 bits ($FFFFFFFF is -1).
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint64_t magnitude = 0;
  const std::size_t firstDigit = at;
  for (; at < line.size(); ++at) {
    const auto digit = DigitValue(line[at], base);
    if (!digit) return RefusedAt(at);
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(*digit);
    // Checked after each digit, so the 64-bit magnitude cannot wrap on a long line.
    if (magnitude > limit) return RefusedAt(at);
  }
  if (at == firstDigit) return RefusedAt(at);
  // Negation wraps modulo 2^32. Larger values lose their upper bits: 40000 is $9C40 and comes out
  // as -25536.
  const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
  return {static_cast<std::int16_t>(static_cast<std::uint16_t>(bits)), 0};
}

}  // namespace newtonsys

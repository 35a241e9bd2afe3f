/*
 * Builds a fixed set of input lines and judges from a page's rows how a program answered one. The
 * session tests type a line's bytes and an Enter at a prompt, then pass the last page and that
 * line's overflow flag to the check. It returns the first mismatch as text, so an empty string
 * means success.
 */
#include "hostile_lines.h"

#include <cctype>
#include <cstdint>

namespace hardening {

std::string BinaryJunk(std::size_t length) {
  std::string junk;
  std::uint32_t state = 12345;
  while (junk.size() < length) {
    state = state * 1103515245u + 12345u;
    // Unsigned arithmetic wraps modulo 2^32, so the sequence repeats exactly; bits 16 to 23 are
    // taken because this generator's low bits have short periods.
    const auto byte = static_cast<unsigned char>(state >> 16);
    // The state has already advanced, so a skipped byte cannot stall the loop, and the length
    // counts kept bytes.
    if (byte == 0x03 || byte == 0x1C || byte == '\r' || byte == '\n' || byte == 0x1B || byte == 0x08 ||
        byte == 0x7F)
      continue;
    junk += static_cast<char>(byte);
  }
  return junk;
}

const std::vector<HostileLine>& HostileLines() {
  static const std::vector<HostileLine> lines = [] {
    std::string digits;
    while (digits.size() < 5000) digits += "1234567890";
    std::string controls;
    // Keeps 26 of the 32 values, NUL among them, so the bytes must stay in a std::string.
    for (int byte = 0; byte < 0x20; ++byte)
      if (byte != 0x03 && byte != 0x1C && byte != '\r' && byte != '\n' && byte != 0x1B && byte != 0x08)
        controls += static_cast<char>(byte);
    return std::vector<HostileLine>{
        {"digits_5000", digits, true},
        {"letters_5000", std::string(5000, 'x')},
        {"binary_junk", "x" + BinaryJunk(5000)},
        {"invalid_utf8", "\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x90\x28\xbc\xed\xa0\x80\xc0\xaf" "x"},
        {"utf8_outside_cp866", "\xf0\x9f\x98\x80\xe4\xb8\xad\xe2\x82\xac" "x"},
        {"control_bytes", controls + "x"},
        {"lone_esc", "\x1b" "xyz"},
        {"esc_bracket", "\x1b[" "xyz"},
        {"esc_ss3", "\x1bO" "xyz"},
        {"esc_bracket_9999", "\x1b[" + std::string(5000, '9') + "xyz"},
        {"esc_huge_parameters", "\x1b[99999999999999999999;99999999999999999999Hxyz\x1b[4294967297~xyz"},
        {"cyrillic_word", "ноль"},
        {"comma_decimal", "1,5"},
        {"single_overflow", "1E39", true},
    };
  }();
  return lines;
}

std::string RefusalProblem(const ProgramCase& program, const std::vector<std::string>& rows,
                           const std::string& reprompt, bool overflow) {
  if (rows.size() != 25) return "the page has " + std::to_string(rows.size()) + " rows";
  if (program.refusal == Refusal::FieldMessage) {
    const std::string message = std::string(9, ' ') + "Введен неверный символ";
    return rows[24].starts_with(message) ? "" : "row 25 does not show the message: [" + rows[24] + "]";
  }
  int last = 24;
  while (last >= 0 && rows[last].empty()) --last;
  // The prompt shown again is the last row with text, unless it is empty.
  int at = reprompt.empty() ? last : last - 1;
  if (!reprompt.empty() && (last < 0 || rows[last] != reprompt))
    return "the last row is not the prompt [" + reprompt + "]";
  // With the prompt at index 10, at is 9; for an overflow it drops to 8 and the empty row must be
  // 7. Requiring 2 keeps at - 1 from going negative, on a blank page too.
  if (at < 2 || rows[at] != "Redo from start") return "no \"Redo from start\" above the prompt";
  if (overflow && rows[--at] != "Overflow") return "no \"Overflow\" above \"Redo from start\"";
  if (!rows[at - 1].empty()) return "no empty row below the refused line";
  return "";
}

// Matches inside longer words too.
bool ShowsNonNumber(const std::string& text) {
  std::string lower;
  for (unsigned char c : text) lower += static_cast<char>(std::tolower(c));
  return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

}  // namespace hardening

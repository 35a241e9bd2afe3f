/*
 * Makes untrusted text showable and fits it to a width. The escaping decodes one UTF-8 sequence at
 * a time and copies, escapes or rejects it; counting and shortening only look for bytes that start
 * a character, so they expect valid UTF-8.
 */
#include "io/visible_text.h"

#include <cstdio>

namespace labkit {
namespace {

// The length of the UTF-8 sequence at the start of `text` and its code point, or 0 when the
// bytes there are not one.
std::size_t DecodeOne(std::string_view text, char32_t& code) {
  // The text must not be empty, as its first byte is read unchecked.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  // The mask drops the length bits of the lead byte: for three bytes 0x7F >> 3 is 0x0F, so 0xE2
  // leaves 2.
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The smallest code point each length may carry, indexed by length. A longer form than needed is
  // refused: C0 80 decodes to 0, below 0x80.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string Escape(const char* format, unsigned value) {
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = DecodeOne(text, code);
    if (length == 0) {
      shown += Escape("\\x%02X", static_cast<unsigned char>(text.front()));
      // Only one byte is skipped, so that a valid character right after a broken lead byte is
      // still found.
      text.remove_prefix(1);
      continue;
    }
    if (IsControl(code)) {
      shown += Escape("\\x%02X", static_cast<unsigned>(code));
    } else if (IsBidiControl(code)) {
      shown += Escape("\\u%04X", static_cast<unsigned>(code));
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return shown;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t characters = 0;
  for (const char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return characters;
}

std::string Shortened(std::string_view text, std::size_t columns) {
  // Where each character starts: a byte that does not continue a UTF-8 sequence.
  std::size_t characters = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The last column is kept for the "…", so the cut falls where character number `columns`
    // starts: "abcdef" in 4 columns is cut at 3 and gives "abc…".
    if (characters + 1 == columns) cut = i;
    ++characters;
  }
  if (characters <= columns) return std::string(text);
  if (columns == 0) return "";
  return std::string(text.substr(0, cut)) + "…";
}

}  // namespace labkit

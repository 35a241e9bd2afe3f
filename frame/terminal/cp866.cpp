/*
 * Translates between CP866 bytes, Unicode code points and UTF-8, with one 128-entry table for the
 * upper half, as the lower half maps to itself. Cp866 decodes UTF-8 and looks each code point up
 * in that table; Utf8 goes the other way, one byte at a time.
 */
#include "cp866.h"

#include <array>
#include <stdexcept>

namespace frame {
namespace {

constexpr std::array<char32_t, 128> kHighHalf = {
#include "cp866_table.inc"
};

}  // namespace

char32_t UnicodeOfCp866(std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : kHighHalf[byte - 0x80];
}

std::optional<std::uint8_t> Cp866OfUnicode(char32_t code) {
  if (code < 0x80) return static_cast<std::uint8_t>(code);
  // The index is the byte less 0x80, so a match at entry 5 gives 0x85.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == code) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // U+0416 gives 0xC0 | 0x10 = 0xD0 here, then 0x80 | 0x16 = 0x96.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Cp866(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    // The lead byte's top bits give the number of bytes that follow; a continuation byte in lead
    // position gives -1 and is refused.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= utf8.size()))
      throw std::invalid_argument("invalid UTF-8 in program text");
    // The mask drops the length bits: with one byte to follow it is 0x1F, so 0xD0 leaves 0x10, and
    // adding 0x96 makes 0x416.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) throw std::invalid_argument("invalid UTF-8 in program text");
      code = (code << 6) | (next & 0x3F);
    }
    const auto byte = Cp866OfUnicode(code);
    if (!byte) throw std::invalid_argument("character outside CP866 in program text");
    out += static_cast<char>(*byte);
    i += extra + 1;
  }
  return out;
}

std::string Utf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char c : cp866) AppendUtf8(out, UnicodeOfCp866(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace frame

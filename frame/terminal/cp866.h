// The suite's character set: every screen cell and every program text is one CP866 byte.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frame {

// Unicode code point shown for a CP866 byte (bytes below 0x80 are ASCII).
char32_t UnicodeOfCp866(std::uint8_t byte);

// CP866 byte for a code point, if the character set has one.
std::optional<std::uint8_t> Cp866OfUnicode(char32_t code);

// Converts UTF-8 source text (program literals) to CP866; throws std::invalid_argument
// on invalid UTF-8 or a character CP866 lacks, so a mistyped literal fails loudly at start.
std::string Cp866(std::string_view utf8);

// Converts CP866 bytes to UTF-8 for the terminal and for text pages.
std::string Utf8(std::string_view cp866);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace frame

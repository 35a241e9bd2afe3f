// Text that came from a user (a roster's names, a file's cells, an argument) made safe to show:
// on a terminal, where control characters would act, and in a line of fixed width.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace labkit {

// The text with every control character (U+0000 to U+001F, U+007F to U+009F) and every
// bidirectional control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) shown as an
// escape ("\x1B", "\u202E"), and each byte that is not part of UTF-8 as "\xFF"; the rest as it is.
std::string VisibleText(std::string_view text);

// The characters of UTF-8 text (each a column of the screen's font).
std::size_t CharacterCount(std::string_view text);

// The text in at most `columns` characters: a longer one is cut and ends in "…".
std::string Shortened(std::string_view text, std::size_t columns);

}  // namespace labkit

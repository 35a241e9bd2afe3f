// Text for a terminal: its width in columns and paragraphs broken into lines that fit.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace labkit {

// Columns on a terminal: one per code point of the UTF-8 text.
std::size_t Width(std::string_view text);

// A paragraph broken at blanks into lines of at most `width` columns, each ended by "\n" (a
// word longer than the width stands alone on its line); a line break in the text stays one.
// With an indent, the lines a line of the text is broken into after its first begin with that
// many blanks, so that an item of a list stands out as one block.
std::string Wrapped(const std::string& text, std::size_t width);
void AppendWrapped(std::string& out, std::string_view text, std::size_t width, std::size_t indent = 0);

}  // namespace labkit

#include "document/wrapped_text.h"

namespace labkit {

std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

namespace {

// One line of the text (it holds no line break) broken at blanks.
void AppendWrappedLine(std::string& out, std::string_view text, std::size_t width, std::size_t indent) {
  std::size_t lineStart = out.size(), lineWidth = 0;  // the line being filled: out from lineStart
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    const std::size_t wordWidth = Width(word);
    if (out.size() != lineStart && lineWidth + 1 + wordWidth > width) {
      out += '\n';
      out.append(indent, ' ');
      lineStart = out.size();
      lineWidth = indent;
    }
    if (out.size() != lineStart) {
      out += ' ';
      ++lineWidth;
    }
    out += word;
    lineWidth += wordWidth;
    start = end + 1;
  }
  out += '\n';
}

}  // namespace

// The text's own line breaks stay, each of its lines wrapped alone.
void AppendWrapped(std::string& out, std::string_view text, std::size_t width, std::size_t indent) {
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    AppendWrappedLine(out, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                      width, indent);
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out;
  AppendWrapped(out, text, width);
  return out;
}

}  // namespace labkit

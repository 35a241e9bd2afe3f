#include "document/html_escaped.h"

namespace labkit {

namespace {

// A character that stands for itself in HTML text and attribute values.
bool Plain(char c) { return c != '&' && c != '<' && c != '>' && c != '"'; }

}  // namespace

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  // One pass over the text; find_first_of would search the set of four again at every character.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t special = at;
    while (special < text.size() && Plain(text[special])) ++special;
    out.append(text, at, special - at);
    if (special == text.size()) return;
    switch (text[special]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += "&quot;"; break;
    }
    at = special + 1;
  }
}

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  AppendHtmlEscaped(escaped, text);
  return escaped;
}

}  // namespace labkit

#include "document/html_escaped.h"

namespace labkit {

// A byte at a time: most texts hold no special character at all, and a search for any of four
// characters would look each byte up in the set.
void AppendHtmlEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;  // the start of the bytes not yet appended
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string_view entity;
    switch (text[at]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = "&quot;"; break;
      default: continue;
    }
    out.append(text.substr(plain, at - plain));
    out += entity;
    plain = at + 1;
  }
  out.append(text.substr(plain));
}

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  AppendHtmlEscaped(escaped, text);
  return escaped;
}

}  // namespace labkit

// Text made safe for HTML and SVG, for the keys, the sheets and the plots alike.
#pragma once
#include <string>
#include <string_view>

namespace labkit {

// Text escaped for HTML element content and attribute values.
std::string HtmlEscaped(std::string_view text);
void AppendHtmlEscaped(std::string& out, std::string_view text);

}  // namespace labkit

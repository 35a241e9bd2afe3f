// Text made safe for HTML: each of the four special characters, wherever it stands, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "document/html_escaped.h"

namespace labkit {
namespace {

TEST(HtmlEscaped, ReplacesTheFourSpecialCharactersAndKeepsTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text, ÿ and \xD0\x96", "plain text, ÿ and \xD0\x96"},
      {"&", "&amp;"},
      {"a<b>c", "a&lt;b&gt;c"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"&&<<", "&amp;&amp;&lt;&lt;"},
      {"ends with &", "ends with &amp;"},
      {"<starts", "&lt;starts"},
      {"'single' stays", "'single' stays"},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(HtmlEscaped(text), escaped) << text;
    std::string out = "kept:";
    AppendHtmlEscaped(out, text);
    EXPECT_EQ(out, "kept:" + escaped);
  }
}

}  // namespace
}  // namespace labkit

// labkit's texts in the page: translated by the page's own catalogues (selfCheckTranslation in
// self_check.js, from the same po/*.po as the tool's), their places filled as the tool fills them.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "language/texts.h"

// The translation of `english` in the page's language, or `english` itself; a text of malloc's.
EM_JS(char*, PageTranslation, (const char* english), {
  const text = selfCheckTranslation(UTF8ToString(english));
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

namespace {

std::string Translation(std::string_view english) {
  const std::unique_ptr<char, decltype(&std::free)> text(PageTranslation(std::string(english).c_str()), &std::free);
  return text.get();
}

}  // namespace

namespace labkit {

std::string Translated(std::string_view english, const std::vector<std::string>& arguments) {
  return FillPlaces(Translation(english), arguments);
}

// The page's catalogues hold no plural forms: the English ones are shown.
std::string TranslatedPlural(std::string_view singular, std::string_view plural, long n,
                             const std::vector<std::string>& arguments) {
  return FillPlaces(n == 1 ? singular : plural, arguments);
}

}  // namespace labkit

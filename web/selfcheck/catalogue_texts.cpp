// labkit's texts in the page: translated by the page's own catalogues (selfCheckTranslation and
// selfCheckPluralTranslation in self_check_page.js, from the same po/*.po as the tool's), their
// places filled as the tool fills them.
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

// The form for the count n of a text with a count, in the page's language; a text of malloc's.
EM_JS(char*, PagePluralTranslation, (const char* singular, const char* plural, double n), {
  const text = selfCheckPluralTranslation(UTF8ToString(singular), UTF8ToString(plural), n);
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

namespace {

std::string Owned(char* text) {
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return owned.get();
}

}  // namespace

namespace labkit {

std::string Translated(std::string_view english, std::span<const std::string_view> arguments) {
  return FillPlaces(Owned(PageTranslation(std::string(english).c_str())), arguments);
}

std::string TranslatedPlural(std::string_view singular, std::string_view plural, long n,
                             std::span<const std::string_view> arguments) {
  return FillPlaces(Owned(PagePluralTranslation(std::string(singular).c_str(), std::string(plural).c_str(),
                                                static_cast<double>(n))),
                    arguments);
}

}  // namespace labkit

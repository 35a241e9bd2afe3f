// The texts labkit writes for people, in the language chosen for the run. A text is written in
// English where it is used and marked for the catalogues with Tr or TrPlural (`./dev po` collects
// the marked texts into po/*.po). Arguments fill its places {1}, {2}, ... as FillPlaces does (a
// literal brace is doubled), so that a translation may put them in another order. Numbers come
// as the texts of their number forms, whole numbers as they are.
#pragma once
#include <array>
#include <charconv>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "language/place_filler.h"

namespace labkit {

// The languages with a catalogue, by code ("en", "ru"); English is always one.
std::vector<std::string> CatalogueLanguages();

// Chooses the language of every text from now on: one of CatalogueLanguages(). Called before
// any work starts (the texts are read from many threads).
void UseLanguage(std::string_view language);
const std::string& CurrentLanguage();

// The translation of `english`, else `english` itself; its places filled.
std::string Translated(std::string_view english, std::span<const std::string_view> arguments = {});
// The plural form for the count `n`, by the catalogue's plural rule; its places filled.
std::string TranslatedPlural(std::string_view singular, std::string_view plural, long n,
                             std::span<const std::string_view> arguments = {});
// Whether the catalogue of `language` translates `english` (the catalogues' completeness).
bool HasTranslation(std::string_view language, std::string_view english);

namespace detail {
// An argument as a text: a view of the text given, or of a whole number's digits kept here. A
// text is filled at every row of a key: its arguments are neither copied nor allocated.
struct ArgumentText {
  ArgumentText(std::string_view text) : view(text) {}
  ArgumentText(const std::string& text) : view(text) {}
  ArgumentText(const char* text) : view(text) {}
  ArgumentText(std::integral auto n)
      : view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits)) {}
  ArgumentText(const ArgumentText&) = delete;
  ArgumentText& operator=(const ArgumentText&) = delete;

  char digits[24];  // a whole number's sign and digits
  std::string_view view;
};

// The views of the arguments' texts, each alive while `texts` is.
template <std::size_t N>
std::array<std::string_view, N> Views(const ArgumentText (&texts)[N]) {
  std::array<std::string_view, N> views;
  for (std::size_t i = 0; i < N; ++i) views[i] = texts[i].view;
  return views;
}
}  // namespace detail

// The marks of a text for the catalogues: Tr("row {1}: no variant", row).
template <typename... Arguments>
std::string Tr(std::string_view english, const Arguments&... arguments) {
  if constexpr (sizeof...(Arguments) == 0) {
    return Translated(english);
  } else {
    const detail::ArgumentText texts[] = {arguments...};
    return Translated(english, detail::Views(texts));
  }
}
// The translation of `english` with its places and braces as written, for FillPlaces to fill:
// a text used once a row is translated once. TrPattern("line {1}  {2}  refused").
std::string TrPattern(std::string_view english);

// TrPlural("{1} row refused", "{1} rows refused", n, n).
template <typename... Arguments>
std::string TrPlural(std::string_view singular, std::string_view plural, long n, const Arguments&... arguments) {
  if constexpr (sizeof...(Arguments) == 0) {
    return TranslatedPlural(singular, plural, n);
  } else {
    const detail::ArgumentText texts[] = {arguments...};
    return TranslatedPlural(singular, plural, n, detail::Views(texts));
  }
}

}  // namespace labkit

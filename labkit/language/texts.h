// The texts labkit writes for people, in the language chosen for the run. A text is written in
// English where it is used and marked for the catalogues with Tr or TrPlural (`./dev po` collects
// the marked texts into po/*.po). Arguments fill its places {1}, {2}, ... as FillPlaces does (a
// literal brace is doubled), so that a translation may put them in another order. Numbers come
// as the texts of their number forms, whole numbers as they are.
#pragma once
#include <concepts>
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
std::string Translated(std::string_view english, const std::vector<std::string>& arguments = {});
// The plural form for the count `n`, by the catalogue's plural rule; its places filled.
std::string TranslatedPlural(std::string_view singular, std::string_view plural, long n,
                             const std::vector<std::string>& arguments = {});
// Whether the catalogue of `language` translates `english` (the catalogues' completeness).
bool HasTranslation(std::string_view language, std::string_view english);

namespace detail {
inline std::string ArgumentText(std::string_view text) { return std::string(text); }
inline std::string ArgumentText(const std::string& text) { return text; }
inline std::string ArgumentText(const char* text) { return text; }
inline std::string ArgumentText(std::integral auto n) { return std::to_string(n); }
}  // namespace detail

// The marks of a text for the catalogues: Tr("row {1}: no variant", row).
template <typename... Arguments>
std::string Tr(std::string_view english, const Arguments&... arguments) {
  return Translated(english, {detail::ArgumentText(arguments)...});
}
// The translation of `english` with its places and braces as written, for FillPlaces to fill:
// a text used once a row is translated once. TrPattern("line {1}  {2}  refused").
std::string TrPattern(std::string_view english);

// TrPlural("{1} row refused", "{1} rows refused", n, n).
template <typename... Arguments>
std::string TrPlural(std::string_view singular, std::string_view plural, long n, const Arguments&... arguments) {
  return TranslatedPlural(singular, plural, n, {detail::ArgumentText(arguments)...});
}

}  // namespace labkit

#include "language/texts.h"

#include <algorithm>
#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>
#include <locale>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "built_in_catalogues.h"

namespace labkit {
namespace {

constexpr std::string_view kDomain = "labkit";

// A locale whose only addition to the classic one is the catalogue of `language`: nothing of
// the system's locales is used, the numbers are formed by the tool itself.
std::locale CatalogueLocale(const BuiltInCatalogue& catalogue) {
  boost::locale::gnu_gettext::messages_info info;
  info.language = std::string(catalogue.language);
  info.encoding = "UTF-8";
  info.domains.emplace_back(std::string(kDomain));
  info.paths.emplace_back("");
  const std::string wanted = "/" + info.language + "/" + info.locale_category + "/" + std::string(kDomain) + ".mo";
  info.callback = [bytes = catalogue.bytes, wanted](const std::string& file, const std::string&) {
    return file == wanted ? std::vector<char>(bytes.begin(), bytes.end()) : std::vector<char>{};
  };
  return std::locale(std::locale::classic(), boost::locale::gnu_gettext::create_messages_facet<char>(info));
}

const std::map<std::string, std::locale, std::less<>>& Catalogues() {
  static const std::map<std::string, std::locale, std::less<>> catalogues = [] {
    std::map<std::string, std::locale, std::less<>> made;
    for (const BuiltInCatalogue& catalogue : BuiltInCatalogues()) {
      made.emplace(std::string(catalogue.language), CatalogueLocale(catalogue));
    }
    return made;
  }();
  return catalogues;
}

using Catalogue = boost::locale::message_format<char>;

// The language of the texts and its catalogue's messages (none: the English texts as written),
// found once when the language is chosen rather than at every text.
struct Choice {
  std::string language;
  const Catalogue* catalogue = nullptr;
};

const Catalogue* CatalogueOf(std::string_view language) {
  const auto found = Catalogues().find(language);
  return found == Catalogues().end() || !std::has_facet<Catalogue>(found->second)
             ? nullptr
             : &std::use_facet<Catalogue>(found->second);
}

Choice& Current() {
  static Choice choice{"en", CatalogueOf("en")};
  return choice;
}

// The catalogue's text for `english` (its plural form for n where `plural` is given), else the
// English one for n. `english` is never empty.
std::string Looked(const std::string& english, const std::string* plural, int n) {
  const Catalogue* catalogue = Current().catalogue;
  // Domain 0 is the catalogue's first, the tool's own.
  const char* found = catalogue == nullptr ? nullptr
                      : plural == nullptr  ? catalogue->get(0, nullptr, english.c_str())
                                           : catalogue->get(0, nullptr, english.c_str(), n);
  if (found != nullptr) return found;
  return plural != nullptr && n != 1 ? *plural : english;
}

// Looked for a text without a plural, remembered by each thread: a key looks up its few dozen
// texts at every variant. Kept for the language in use, and a bounded number of texts.
const std::string& LookedOnce(std::string_view english) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Remembered {
    const Catalogue* catalogue = nullptr;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts;
  };
  constexpr std::size_t kMostTexts = 4096;
  thread_local Remembered remembered;
  const Catalogue* catalogue = Current().catalogue;
  if (remembered.catalogue != catalogue || remembered.texts.size() >= kMostTexts) {
    remembered.texts.clear();
    remembered.catalogue = catalogue;
  }
  auto found = remembered.texts.find(english);
  if (found == remembered.texts.end()) {
    std::string text(english);
    std::string looked = Looked(text, nullptr, 0);
    found = remembered.texts.emplace(std::move(text), std::move(looked)).first;
  }
  return found->second;
}

}  // namespace

std::vector<std::string> CatalogueLanguages() {
  std::vector<std::string> languages{"en"};
  for (const auto& [language, locale] : Catalogues()) {
    if (language != "en") languages.push_back(language);
  }
  return languages;
}

void UseLanguage(std::string_view language) {
  const std::vector<std::string> known = CatalogueLanguages();
  if (std::find(known.begin(), known.end(), language) == known.end()) {
    throw std::invalid_argument("no catalogue for the language \"" + std::string(language) + "\"");
  }
  Current() = {std::string(language), CatalogueOf(language)};
}

const std::string& CurrentLanguage() { return Current().language; }

std::string Translated(std::string_view english, std::span<const std::string_view> arguments) {
  if (english.empty()) return "";
  return FillPlaces(LookedOnce(english), arguments);
}

std::string TrPattern(std::string_view english) {
  return english.empty() ? "" : LookedOnce(english);
}

std::string TranslatedPlural(std::string_view singular, std::string_view plural, long n,
                             std::span<const std::string_view> arguments) {
  const auto count = static_cast<int>(std::clamp<long>(n, -1000000000L, 1000000000L));
  if (singular.empty()) return "";
  const std::string pluralText(plural);
  return FillPlaces(Looked(std::string(singular), &pluralText, count), arguments);
}

bool HasTranslation(std::string_view language, std::string_view english) {
  const auto found = Catalogues().find(language);
  if (found == Catalogues().end()) return false;
  const Catalogue& facet = std::use_facet<Catalogue>(found->second);
  return facet.get(facet.domain(std::string(kDomain)), nullptr, std::string(english).c_str()) != nullptr;
}

}  // namespace labkit

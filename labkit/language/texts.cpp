#include "language/texts.h"

#include <boost/locale/format.hpp>
#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>
#include <locale>
#include <map>
#include <stdexcept>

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

std::string& Current() {
  static std::string language = "en";
  return language;
}

const std::locale& CurrentLocale() {
  const auto found = Catalogues().find(Current());
  return found == Catalogues().end() ? std::locale::classic() : found->second;
}

std::string Filled(const std::string& text, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return text;
  boost::locale::format format(text);
  for (const std::string& argument : arguments) format % argument;
  return format.str(std::locale::classic());
}

}  // namespace

std::string FillPlaces(std::string_view text, std::initializer_list<std::string_view> arguments) {
  std::string filled;
  filled.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      filled += '{';
      ++i;
      continue;
    }
    if (text[i] == '{') {
      const std::size_t close = text.find('}', i);
      std::size_t place = 0;
      for (std::size_t k = i + 1; k < close && k < text.size(); ++k) {
        place = text[k] >= '0' && text[k] <= '9' ? place * 10 + static_cast<std::size_t>(text[k] - '0') : 0;
      }
      if (close != std::string_view::npos && place >= 1 && place <= arguments.size()) {
        filled += *(arguments.begin() + (place - 1));
        i = close;
        continue;
      }
    }
    if (text[i] == '}' && i + 1 < text.size() && text[i + 1] == '}') ++i;
    filled += text[i];
  }
  return filled;
}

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
  Current() = std::string(language);
}

const std::string& CurrentLanguage() { return Current(); }

std::string Translated(std::string_view english, const std::vector<std::string>& arguments) {
  return Filled(boost::locale::translate(std::string(english)).str(CurrentLocale()), arguments);
}

std::string TranslatedPlural(std::string_view singular, std::string_view plural, long n,
                             const std::vector<std::string>& arguments) {
  const auto count = static_cast<int>(std::clamp<long>(n, -1000000000L, 1000000000L));
  return Filled(boost::locale::translate(std::string(singular), std::string(plural), count).str(CurrentLocale()),
                arguments);
}

bool HasTranslation(std::string_view language, std::string_view english) {
  const auto found = Catalogues().find(language);
  if (found == Catalogues().end()) return false;
  using Facet = boost::locale::message_format<char>;
  const Facet& facet = std::use_facet<Facet>(found->second);
  return facet.get(facet.domain(std::string(kDomain)), nullptr, std::string(english).c_str()) != nullptr;
}

}  // namespace labkit

/*
 * Picks a catalogue language by matching the start of a locale name, taken from the first
 * non-empty environment variable, with English as the fallback at both stages.
 */
#include "language/language_choice.h"

#include <cstdlib>

#include "language/texts.h"

namespace labkit {

std::string LanguageOfLocale(std::string_view locale_name) {
  for (const std::string& language : CatalogueLanguages()) {
    if (locale_name.starts_with(language)) return language;
  }
  return "en";
}

std::string LanguageOfEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable settles it alone: LC_ALL=C gives English even with
    // LANG=ru_RU.UTF-8.
    if (value && *value) return LanguageOfLocale(value);
  }
  return "en";
}

}  // namespace labkit

// Which language a run speaks: `--lang`, else what the environment's locale asks for.
#pragma once
#include <string>
#include <string_view>

namespace labkit {

// The catalogue language a locale name begins with ("ru_RU.UTF-8": "ru"); English for any other
// name ("C", "de_DE", "").
std::string LanguageOfLocale(std::string_view locale_name);

// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as
// the C library orders them; English when none is.
std::string LanguageOfEnvironment();

}  // namespace labkit

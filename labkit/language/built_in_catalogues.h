// The compiled catalogues built into the tool, one a language (the build makes them from po/).
#pragma once
#include <string_view>
#include <vector>

namespace labkit {

struct BuiltInCatalogue {
  std::string_view language;  // "en", "ru"
  std::string_view bytes;     // the .mo file
};

const std::vector<BuiltInCatalogue>& BuiltInCatalogues();

}  // namespace labkit

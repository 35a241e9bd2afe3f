// The key documents: text for a terminal, one self-contained HTML file for print (each variant
// on a new page), and JSON (schema labkit-key/1, written down in KEY_SCHEMA.md).
#pragma once
#include <string>
#include <vector>

#include "key_model.h"

namespace labkit {

inline constexpr std::string_view kKeySchema = "labkit-key/1";

// The rules a program's key follows, one paragraph each (also in `labkit key --help`).
std::vector<std::string> KeyRules(std::string_view program);

// A paragraph broken at blanks into lines of at most `width` columns, each ended by "\n".
std::string Wrapped(const std::string& text, std::size_t width);

std::string KeyText(const std::vector<VariantKey>& keys);
std::string KeyHtml(const std::vector<VariantKey>& keys);
std::string KeyJson(std::string_view program, const std::vector<VariantKey>& keys);

}  // namespace labkit

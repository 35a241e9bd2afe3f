// JSON written piece by piece, for documents too large to build as one tree first: strings and
// numbers in the forms the JSON library writes them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace labkit {

// A string, quoted and escaped ('"', '\', and each control character); text that is not UTF-8
// must not come here.
void AppendJsonString(std::string& out, std::string_view text);
// A number in its shortest form that reads back the same ("0.5", "2.0", "1e-05"); null when not
// finite.
void AppendJsonNumber(std::string& out, double x);
void AppendJsonNumber(std::string& out, const std::optional<double>& x);
// `"key":`.
void AppendJsonKey(std::string& out, std::string_view key);

}  // namespace labkit

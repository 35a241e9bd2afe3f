#include "language/place_filler.h"

#include <charconv>

namespace labkit {
namespace {

bool IsBrace(char c) { return c == '{' || c == '}'; }

}  // namespace

void AppendFilledPlaces(std::string& filled, std::string_view text, std::span<const std::string_view> arguments) {
  // Two searches for one byte each: one for either of two bytes looks each byte up in the pair.
  if (text.find('{') == std::string_view::npos && text.find('}') == std::string_view::npos) {
    filled += text;
    return;
  }
  if (filled.empty()) filled.reserve(text.size() + 16 * arguments.size());
  for (std::size_t at = 0; at < text.size();) {
    // The words up to the next brace, at once.
    std::size_t brace = at;
    while (brace < text.size() && !IsBrace(text[brace])) ++brace;
    filled.append(text.substr(at, brace - at));
    at = brace;
    if (at == text.size()) break;
    const char c = text[at];
    if (at + 1 < text.size() && text[at + 1] == c) {
      filled += c;
      at += 2;
      continue;
    }
    const std::size_t close = c == '{' ? text.find('}', at + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      // Digits alone between the braces, of a place the arguments fill.
      std::size_t place = 0;
      const char* const first = text.data() + at + 1;
      const char* const last = text.data() + close;
      const auto [end, error] = std::from_chars(first, last, place);
      if (first != last && error == std::errc{} && end == last && place >= 1 && place <= arguments.size()) {
        filled += arguments[place - 1];
        at = close + 1;
        continue;
      }
    }
    filled += c;
    ++at;
  }
}

std::string FillPlaces(std::string_view text, std::span<const std::string_view> arguments) {
  std::string filled;
  AppendFilledPlaces(filled, text, arguments);
  return filled;
}

std::string FillPlaces(std::string_view text, std::initializer_list<std::string_view> arguments) {
  return FillPlaces(text, std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

}  // namespace labkit

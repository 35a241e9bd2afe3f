/*
 * Appends JSON tokens to a string the caller owns, so a document grows in place without a tree.
 * Commas, brackets and the order of keys and values are left to the caller.
 */
#include "io/json_text.h"

#include <charconv>
#include <cmath>

namespace labkit {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // below; unsigned, they are copied unchanged.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, x);
  const std::string_view written(text, static_cast<std::size_t>(end - text));
  out += written;
  // A whole number stays a floating one, as the library writes a double.
  if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendJsonNumber(std::string& out, const std::optional<double>& x) {
  if (x) {
    AppendJsonNumber(out, *x);
  } else {
    out += "null";
  }
}

void AppendJsonKey(std::string& out, std::string_view key) {
  AppendJsonString(out, key);
  out += ':';
}

}  // namespace labkit

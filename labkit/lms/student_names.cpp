#include "lms/student_names.h"

#include <algorithm>
#include <string_view>
#include <boost/locale/generator.hpp>
#include <boost/locale/conversion.hpp>

namespace labkit {
namespace {

// A locale of the ICU backend, which alone normalises; made once.
const std::locale& NormalisingLocale() {
  static const std::locale locale = [] {
    boost::locale::generator generator;
    return generator("en_US.UTF-8");
  }();
  return locale;
}

std::string CollapsedBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool noBreak = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
    if (c == ' ' || c == '\t' || noBreak) {
      blank = true;
      if (noBreak) ++i;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string NormalisedName(const std::string& text) {
  // ASCII text is in NFC already; most identifiers are.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  if (ascii) return CollapsedBlanks(text);
  std::string normal = text;
  try {
    normal = boost::locale::normalize(text, boost::locale::norm_nfc, NormalisingLocale());
  } catch (const std::exception&) {
    // Not UTF-8 (the CSV reader refuses such files; a roster cell can come from elsewhere).
  }
  return CollapsedBlanks(normal);
}

}  // namespace labkit

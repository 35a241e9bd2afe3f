#include "lms/student_names.h"

#include <algorithm>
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

std::string CollapsedBlanks(const std::string& text) {
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool space = text[i] == ' ' || text[i] == '\t';
    const bool noBreak = text.compare(i, 2, "\xC2\xA0") == 0;
    if (space || noBreak) {
      blank = true;
      if (noBreak) ++i;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += text[i];
  }
  return out;
}

}  // namespace

std::string NormalisedName(const std::string& text) {
  std::string normal = text;
  // ASCII text is in NFC already; most identifiers are.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  if (ascii) return CollapsedBlanks(normal);
  try {
    normal = boost::locale::normalize(text, boost::locale::norm_nfc, NormalisingLocale());
  } catch (const std::exception&) {
    // Not UTF-8 (the CSV reader refuses such files; a roster cell can come from elsewhere).
  }
  return CollapsedBlanks(normal);
}

}  // namespace labkit

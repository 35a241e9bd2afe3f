#include "document/svg_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace labkit {

void AppendOneDecimal(std::string& out, double x) {
  // Ten times a double is exact in long double (its 53 bits and the 3 of 5 fit in 64), so the
  // nearest whole number to it, ties to even (the rounding in force), is x rounded to tenths;
  // below 1E17 that number fits a long long. A plot writes thousands of coordinates, nearly all of them small.
  constexpr double kLargest = 1e17;
  if (!(std::fabs(x) < kLargest)) {
    char text[320];  // the widest double in fixed form
    out.append(text, std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 1).ptr);
    return;
  }
  // rint rounds as llrint does and is inlined (one instruction on x87), where llrint is a call.
  const auto tenths = static_cast<std::uint64_t>(std::rint(std::fabs(static_cast<long double>(x) * 10)));
  if (std::signbit(x)) out += '-';
  char text[24];
  char* end = std::to_chars(text, text + sizeof text, tenths / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + tenths % 10);
  out.append(text, end);
}

}  // namespace labkit

// The patterns the programs use, with any value: the text is printable and a value that fits
// its field fills exactly the field's width.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp866.h"
#include "field_format.h"

namespace {

struct PatternUse {
  const char* pattern;
  int numericWidth;  // width of the text when the value fits (0: not checked)
};

const PatternUse kPatterns[] = {
    {"###.##", 6},   {"##.##", 5},     {"##.###", 6},    {"+##.###", 7},   {"#.##", 4},
    {"  ###.##", 0}, {"##.##  ", 0},   {"###", 3},       {"######.##", 9}, {"+##.##", 6},
    {"####.##", 7},  {"####.###", 8},  {"+####.###", 9}, {"f(X) = ##.###*X1*X1", 0},
    {"##.###*X2*X2", 0}, {"##.###*X1*X2", 0}, {"##.###*X1", 0}, {"##.###*X2", 0},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const PatternUse& use = kPatterns[data[0] % (sizeof kPatterns / sizeof kPatterns[0])];
  frame::FieldFormat format(use.pattern);
  float x;
  std::memcpy(&x, data + 1, 4);
  std::int16_t n;
  std::memcpy(&n, data + 4, 2);
  for (int round = 0; round < 2; ++round) {  // the second use restarts the pattern
    std::string text;
    if (data[5] & 1) {
      text = format.Format(n);
    } else {
      if (!std::isfinite(x)) return 0;
      text = format.Format(x);
    }
    for (char c : text)
      if (static_cast<unsigned char>(c) < 0x20) std::abort();
    if (use.numericWidth && text[0] != '%' && static_cast<int>(text.size()) != use.numericWidth) std::abort();
  }
  // Text fields of the statistics listing.
  frame::FieldFormat textField(frame::Cp866("\\    \\##"));
  const std::string shown = textField.Format(std::string_view(reinterpret_cast<const char*>(data), size));
  if (shown.size() != 6) std::abort();
  return 0;
}

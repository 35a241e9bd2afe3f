// Converting a typed line to a whole number: blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits, running to the end of the line.
#pragma once
#include <cstdint>
#include <string_view>

namespace newtonsys {

struct WholeNumber {
  std::int16_t value = 0;  // the low 16 bits of the 32-bit value; 0 when the line is refused
  int errorPosition = 0;   // 1-based position of the refused character, 0 when accepted
};

// A line with no digits is refused just past the last character read (an empty line at 1,
// "-" at 2); a value beyond 32 bits at the digit where it overflows.
WholeNumber ConvertWholeNumber(std::string_view line);

}  // namespace newtonsys

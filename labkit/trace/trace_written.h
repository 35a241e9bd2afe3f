// A number as a student writes it in a table: its value and the rounding its digits carry.
#pragma once
#include <optional>
#include <string_view>

namespace labkit {

struct WrittenNumber {
  double value = 0;
  // Half a unit in the last digit written: 0.0005 for "1.750", 0.5 for "3", 5E-7 for "1.2E-05".
  double halfUnit = 0;
  bool whole = false;  // written without a decimal mark or an exponent: "3"
};

// Blanks around it ignored; an optional sign, digits with at most one decimal mark (the point,
// or the comma where `decimalComma`), and an optional exponent E or D with its whole number.
// Nothing for any other text.
std::optional<WrittenNumber> ReadWritten(std::string_view text, bool decimalComma);

}  // namespace labkit

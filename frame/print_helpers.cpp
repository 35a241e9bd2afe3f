/*
 * Prints fields, text lines and residuals through the console's item calls, where the separator
 * given with an item says whether the line stays open or ends. A residual is sorted by its status
 * first and its value is then tested for being finite, so both ways of being too large end in the
 * same remark.
 */
#include "print_helpers.h"

#include <cmath>
#include <string>

#include "cp866.h"

namespace frame {

void PrintField(Console& console, std::string_view pattern, float value) {
  console.PrintUsing(pattern);
  console.PrintItem(value, Sep::Semicolon);
  console.EndStatement();
}

void PrintText(Console& console, std::string_view text) { console.PrintItem(text, Sep::Semicolon); }

void PrintLine(Console& console, std::string_view text) { console.PrintItem(text, Sep::LineEnd); }

void PrintLineAfterSpaces(Console& console, int spaces, std::string_view text) {
  console.Spaces(spaces);
  PrintLine(console, text);
}

void PrintLineAtColumn(Console& console, int column, std::string_view text) {
  console.TabTo(column);
  PrintLine(console, text);
}

void PrintResidualValue(Console& console, float value) {
  // Tested here too because a caller can pass a bare float: infinity and NaN both give the remark.
  if (std::isfinite(value)) {
    console.PrintItem(value, Sep::LineEnd);
  } else {
    PrintResidualTooLarge(console);
  }
}

void PrintResidual(Console& console, const Residual& residual, std::string_view undefinedRemark) {
  switch (residual.status) {
    case Residual::Status::Value:
      PrintResidualValue(console, residual.value);
      break;
    case Residual::Status::Undefined:
      PrintLine(console, undefinedRemark);
      break;
    case Residual::Status::TooLarge:
      PrintResidualTooLarge(console);
      break;
  }
}

// The remark is converted on the first call and kept for later ones.
void PrintResidualTooLarge(Console& console) {
  // More than the largest single, written as the console writes that number.
  static const std::string remark = Cp866("больше 3.402823E+38");
  PrintLine(console, remark);
}

}  // namespace frame

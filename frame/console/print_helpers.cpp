/*
 * Builds print statements from Console calls in a fixed order: spaces or column moves first, then
 * the item with its separator.
 */
#include "print_helpers.h"

#include <cmath>
#include <string>

#include "cp866.h"

namespace frame {

void PrintField(Console& console, std::string_view pattern, float value) {
  console.PrintUsing(pattern);
  console.PrintItem(value, Sep::Semicolon);
  // The semicolon leaves the pattern set; without this call the next items would be formatted
  // through it too.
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

void PrintResidual(Console& console, const Residual& residual) {
  if (residual.kind == Residual::Kind::Value) {
    console.PrintItem(residual.value, Sep::LineEnd);
  } else {
    // PrintItem takes CP866 bytes, so the remark is converted first.
    PrintLine(console, Cp866(ResidualText(residual)));
  }
}

}  // namespace frame

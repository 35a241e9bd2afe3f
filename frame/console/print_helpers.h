// Small print statements that the task programs' screens are made of: a value through a
// pattern, a text that the line goes on after, a whole line (after spaces or from a column),
// and the value that ends a residual line.
#pragma once
#include <string_view>

#include "console.h"
#include "residual.h"

namespace frame {

// The value through the pattern (CP866 text), in a statement of its own.
void PrintField(Console& console, std::string_view pattern, float value);

// A text; the line goes on after it.
void PrintText(Console& console, std::string_view text);

// A text and the line end.
void PrintLine(Console& console, std::string_view text);
void PrintLineAfterSpaces(Console& console, int spaces, std::string_view text);
void PrintLineAtColumn(Console& console, int column, std::string_view text);

// The value of a residual line and the line end: the plain number form, or the remark (the
// one for a sum beyond the single range, or the program's own).
void PrintResidual(Console& console, const Residual& residual);

}  // namespace frame

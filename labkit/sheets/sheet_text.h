// Sheets as UTF-8 text for a terminal of 80 columns or a text printer: one sheet after the
// other, a form feed between them.
#pragma once
#include <string>
#include <vector>

#include "sheets/sheet.h"

namespace labkit {

// One sheet's lines: the heading, a blank line, each screen's 25 rows (a blank line after
// each), then each blank table under its caption in 80 columns, then the footer.
std::vector<std::string> SheetLines(const Sheet& sheet);

// The first line of the screens in SheetLines (from 0).
inline constexpr int kFirstScreenLine = 2;

std::string SheetsText(const std::vector<Sheet>& sheets);

}  // namespace labkit

// Sheets as one self-contained HTML file for print: A4, the pages of each student laid out here
// (sheet_pages.h), each page with the student's header and the sheet's footer; the screens in
// 80 columns of a local monospace font that has the box-drawing and Cyrillic glyphs; nothing is
// fetched.
#pragma once
#include <string>
#include <vector>

#include "sheets/sheet.h"

namespace labkit {

std::string SheetsHtml(const std::vector<Sheet>& sheets, const std::string& title);

}  // namespace labkit

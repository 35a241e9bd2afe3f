// The HTML sheets printed to PDF by headless Chromium, where it is installed.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheets/sheet.h"

namespace labkit {

// Chromium or pdfunite is not installed: the message says what to install.
struct PdfUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws PdfUnavailable unless Chromium ("chromium" or "chromium-browser") and pdfunite are on PATH.
void RequirePdfPrinting();

// Sheets given to one Chromium run: its memory grows with the pages, so a class is printed in
// batches of this many and the batches' PDFs are joined by pdfunite.
inline constexpr std::size_t kSheetsPerPrint = 50;

// The longest one Chromium run may take (a batch of sheets takes a few seconds; a key of many
// variants is one run); past it Chromium is killed and the print fails.
inline constexpr int kPrintSecondsLimit = 300;

// The bound in force: kPrintSecondsLimit, or fewer seconds where the environment variable
// LABKIT_PRINT_SECONDS asks for them (a whole number from 1 up; the tests set it, so that a hanging
// browser ends within their time). Any other value keeps the full bound.
int PrintSecondsLimit();

// Prints an HTML page (A4 as its print CSS asks, no header or footer of the browser's) and
// returns the PDF's bytes. Chromium runs as a process group of its own, killed when the time
// limit passes or an ending signal comes, in a private temporary folder that is removed in every
// case. Throws PdfUnavailable without the programs, std::runtime_error when the print fails.
std::string PrintPdf(const std::string& html);

// The sheets' page printed so, in batches of kSheetsPerPrint joined into one PDF.
std::string PrintSheetsPdf(const std::vector<Sheet>& sheets, const std::string& title);

}  // namespace labkit

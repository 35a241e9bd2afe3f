// The HTML sheets printed to PDF by headless Chromium, where it is installed.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace labkit {

// The Chromium found on PATH ("chromium", then "chromium-browser"), or nothing.
std::optional<std::string> FindChromium();

// Chromium is not installed: the message says what to install.
struct PdfUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The Chromium found on PATH; throws PdfUnavailable when there is none.
std::string RequireChromium();

// Prints the HTML page (A4 as its print CSS asks, no header or footer of the browser's) and
// returns the PDF's bytes. Throws PdfUnavailable without Chromium, std::runtime_error when
// the print fails. Works in a private temporary folder, removed afterwards.
std::string PrintPdf(const std::string& html);

}  // namespace labkit

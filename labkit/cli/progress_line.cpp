#include "cli/progress_line.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "language/texts.h"

namespace labkit {
namespace {

// Work shorter than this says nothing; a shown line changes at most this often.
constexpr std::chrono::milliseconds kQuiet{1000}, kEvery{100};

}  // namespace

ProgressLine::ProgressLine(std::string command, std::size_t total)
    : command_(std::move(command)),
      total_(total),
      terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()),
      last_(start_) {}

ProgressLine::~ProgressLine() {
  if (shown_) std::cerr << "\r\33[K" << std::flush;  // left unfinished (a failure): the line goes
}

void ProgressLine::Done(std::size_t done) { Show(Tr("{1} of {2}", done, total_), false); }

void ProgressLine::Stage(const std::string& what) { Show(what, true); }

void ProgressLine::Wrote(const std::string& name, std::size_t bytes) {
  if (!shown_) return;
  std::cerr << "\r\33[K" << command_ << ": " << Tr("wrote {1} ({2})", name, SizeText(bytes)) << "\n" << std::flush;
  shown_ = false;
}

// Steps show once the work has gone on for a while; a stage (the PDF print, seconds of a
// browser's work) shows at once.
void ProgressLine::Show(const std::string& text, bool now) {
  if (!terminal_) return;
  const auto time = std::chrono::steady_clock::now();
  if (!now && (time - start_ < kQuiet || time - last_ < kEvery)) return;
  last_ = time;
  shown_ = true;
  std::cerr << "\r\33[K" << command_ << ": " << text << std::flush;
}

std::string SizeText(std::size_t bytes) {
  char text[32];
  if (bytes >= 1000 * 1000) {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  } else if (bytes >= 1000) {
    std::snprintf(text, sizeof text, "%.0f kB", static_cast<double>(bytes) / 1e3);
  } else {
    return Tr("{1} bytes", bytes);
  }
  return text;
}

}  // namespace labkit

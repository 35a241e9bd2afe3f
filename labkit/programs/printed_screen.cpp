#include "programs/printed_screen.h"

#include <sstream>
#include <stdexcept>

#include "headless_backend.h"
#include "program.h"

namespace labkit {

std::vector<ScreenPage> WaitingScreens(void (*run)(frame::Terminal&), std::string_view typed, int screens) {
  std::vector<ScreenPage> shown;
  for (int s = 0; s < screens; ++s) {
    std::istringstream in(std::string(typed) + std::string(static_cast<std::size_t>(s), '\n'));
    std::ostringstream out;
    frame::HeadlessTerminal terminal(in, out);
    const int status = frame::RunOn(terminal, run);
    // The pages: the prompt screen, the screens before this one, and this one as the input ended.
    std::vector<ScreenPage> pages = frame::ReadPages(out.str());
    if (status != frame::kExitEndOfInput || pages.size() != static_cast<std::size_t>(s) + 2) {
      throw std::runtime_error("the program did not wait at screen " + std::to_string(s + 1));
    }
    shown.push_back(std::move(pages.back()));
  }
  return shown;
}

std::string ScreenText(const ScreenPage& screen) {
  std::size_t rows = screen.size();
  while (rows > 0 && screen[rows - 1].empty()) --rows;
  std::string text;
  for (std::size_t r = 0; r < rows; ++r) text += screen[r] + "\n";
  return text;
}

void AddPrintedAssignment(VariantKey& key, const ScreenPage& screen, std::string heading) {
  key.Heading(std::move(heading));
  key.Printed(ScreenText(screen));
}

}  // namespace labkit

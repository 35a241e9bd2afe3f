/*
 * Runs a program body on string streams instead of a real terminal, then collects the final
 * screen, output, cursor and exit status.
 */
#include "screen_text.h"

#include <sstream>

#include "cp866.h"
#include "headless_backend.h"
#include "program.h"

namespace testing_support {

std::vector<std::string> ScreenRows(const frame::Screen& screen) {
  std::vector<std::string> rows;
  // The screen counts rows from 1, so row r lands at index r - 1.
  for (int r = 1; r <= frame::kRows; ++r) rows.push_back(frame::Utf8(screen.RowText(r)));
  return rows;
}

HeadlessRun RunHeadless(const std::function<void(frame::Terminal&)>& body, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  HeadlessRun run;
  run.status = frame::RunOn(terminal, body);
  // Read while the terminal still exists, since it owns the screen.
  run.rows = ScreenRows(terminal.screen());
  run.output = out.str();
  run.cursorRow = terminal.screen().cursorRow;
  run.cursorColumn = terminal.screen().cursorColumn;
  return run;
}

}  // namespace testing_support

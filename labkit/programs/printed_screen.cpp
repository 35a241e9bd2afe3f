#include "programs/printed_screen.h"

#include <sstream>
#include <vector>

#include "cp866.h"
#include "headless_backend.h"
#include "task_loop.h"

namespace labkit {

std::string PrintedAssignment(const std::function<void(frame::Console&)>& print) {
  std::istringstream in;
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  frame::Console console(terminal);
  print(console);
  std::vector<std::string> rows;
  for (int r = 1; r <= frame::kRows; ++r) {
    std::string row = frame::Utf8(terminal.screen().RowText(r));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (row.find("┌") != std::string::npos || row.find(frame::kTag) != std::string::npos) break;
    if (rows.empty() && row.empty()) continue;
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

void AddPrintedAssignment(VariantKey& key, const std::function<void(frame::Console&)>& print, std::string heading) {
  key.Heading(std::move(heading));
  key.Printed(PrintedAssignment(print));
}

frame::VariantRandom ReseededFor(float v) {
  frame::VariantRandom random;
  random(-v);
  return random;
}

}  // namespace labkit

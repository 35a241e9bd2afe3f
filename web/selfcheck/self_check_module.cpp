// The self-check page's WebAssembly: labkit's own trace of a student's table, called from the
// page with JSON texts and answering with JSON texts (trace/trace_self_check.h).
#include <emscripten/bind.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "trace/trace_self_check.h"

namespace {

using nlohmann::json;

std::string Text(const json& request, const char* name) {
  const auto found = request.find(name);
  return found != request.end() && found->is_string() ? found->get<std::string>() : "";
}

// {"program", "variant", "method", "steps", "start": [...], "faculty", "group"}, each a text as
// typed (steps: odesolve's n).
labkit::TraceRequest RequestOf(const json& request) {
  labkit::TraceRequest traced;
  traced.program = Text(request, "program");
  traced.variant = Text(request, "variant");
  traced.method = Text(request, "method");
  traced.faculty = Text(request, "faculty");
  traced.group = Text(request, "group");
  traced.steps = Text(request, "steps");
  if (const auto start = request.find("start"); start != request.end() && start->is_array()) {
    for (const json& value : *start) {
      if (value.is_string()) traced.start.push_back(value.get<std::string>());
    }
  }
  return traced;
}

bool Blank(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string& cell) { return cell.find_first_not_of(' ') == std::string::npos; });
}

// The typed table as a file of it would read: the head's columns as its header, then the rows,
// those left wholly empty at its end no rows of it (the page lays out more than a table may
// hold). A table written with decimal commas (some cell holds a comma, none a point) reads as
// the ";" files of such locales do.
labkit::CsvTable TableOf(const json& request) {
  labkit::CsvTable table;
  table.rows.push_back({1, request.at("columns").get<std::vector<std::string>>()});
  std::vector<std::vector<std::string>> rows = request.at("rows").get<std::vector<std::vector<std::string>>>();
  while (!rows.empty() && Blank(rows.back())) rows.pop_back();
  bool comma = false, point = false;
  for (const std::vector<std::string>& row : rows) {
    labkit::CsvRow cells{static_cast<int>(table.rows.size()) + 1, row};
    for (const std::string& cell : cells.cells) {
      comma = comma || cell.find(',') != std::string::npos;
      point = point || cell.find('.') != std::string::npos;
    }
    table.rows.push_back(std::move(cells));
  }
  if (comma && !point) table.separator = ';';
  return table;
}

std::string Malformed(const std::exception& e) { return json{{"error", e.what()}}.dump(); }

std::string Head(const std::string& request) {
  try {
    return labkit::SelfCheckHeadJson(RequestOf(json::parse(request)));
  } catch (const json::exception& e) {
    return Malformed(e);
  }
}

std::string Check(const std::string& request) {
  try {
    const json parsed = json::parse(request);
    return labkit::SelfCheckJson(RequestOf(parsed), TableOf(parsed));
  } catch (const json::exception& e) {
    return Malformed(e);
  }
}

}  // namespace

EMSCRIPTEN_BINDINGS(self_check) {
  emscripten::function("programs", &labkit::SelfCheckProgramsJson);
  emscripten::function("head", &Head);
  emscripten::function("check", &Check);
}

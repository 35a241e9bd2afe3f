/*
 * Turns the registry of traced programs and the results of the table checker into JSON text. The
 * list of programs comes straight from TracedPrograms(), while the other two answers look their
 * program up by name and hand the request to its build function. The head is built on the printed
 * data; the check leaves the choice between printed and stored data to CheckTable. Both run inside
 * a try block that turns a UsageError into an error document, and the check also turns a
 * TableError into the places of the refused cells.
 */
#include "trace/trace_self_check.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "language/texts.h"
#include "programs/variant_list.h"
#include "trace/trace_table_check.h"

namespace labkit {
namespace {

// Throws for an unknown name, so callers must be inside a try block that catches UsageError. The
// reference is to the entry FindTracedProgram points at, not to a copy.
const TracedProgram& ProgramOf(const TraceRequest& request) {
  const TracedProgram* program = FindTracedProgram(request.program);
  if (!program) throw UsageError(Tr("{1} has no method a student starts from data of his own", request.program));
  return *program;
}

std::string ErrorJson(const std::string& message) { return nlohmann::json{{"error", message}}.dump(); }

// {"unreadable": every cell below the header that the reader refuses, with its reason}, for the
// page to mark each where it stands. A refusal of anything but a cell is the page's error.
std::string UnreadableCellsJson(const CsvTable& table, const TableError& error) {
  nlohmann::json cells = nlohmann::json::array();
  const std::vector<std::string>& header = table.rows.front().cells;
  for (const TableProblem& problem : error.problems) {
    const auto column = std::find(header.begin(), header.end(), problem.column);
    // A problem carries the line of its row, not an index, so the row is searched for by line,
    // starting below the header.
    const auto row = std::find_if(table.rows.begin() + 1, table.rows.end(),
                                  [&problem](const CsvRow& r) { return r.line == problem.line; });
    // One problem that fits no column or row turns the whole answer into an error; the cells
    // gathered so far are dropped.
    if (column == header.end() || row == table.rows.end()) return ErrorJson(problem.why);
    // Less one for the header: rows[3] of the table is row 2 for the page.
    cells.push_back({{"row", row - table.rows.begin() - 1}, {"column", problem.column}, {"reason", problem.why}});
  }
  return nlohmann::json{{"unreadable", cells}}.dump();
}

}  // namespace

std::string SelfCheckProgramsJson() {
  nlohmann::json programs = nlohmann::json::array();
  for (const TracedProgram& program : TracedPrograms()) {
    nlohmann::json methods = nlohmann::json::array();
    for (std::string_view method : Choices(program.methods)) {
      methods.push_back({{"id", std::string(method)}, {"title", MethodTitle(method)}});
    }
    nlohmann::json steps = nlohmann::json::array();
    for (std::string_view n : Choices(program.steps)) steps.push_back(std::string(n));
    programs.push_back({{"name", std::string(program.name)},
                        {"methods", methods},
                        {"steps", steps},
                        {"typed_start", program.start == StartData::Typed},
                        {"faculty_and_group", program.numbering == Numbering::FacultyGroupVariant}});
  }
  return programs.dump();
}

std::string SelfCheckHeadJson(const TraceRequest& request) {
  try {
    TraceRequest printed = request;
    // Overrides whatever data the request names, so the head matches the data CheckTable tries
    // first.
    printed.data = TraceData::Printed;
    const TraceSubject subject = ProgramOf(request).build(printed);
    // An empty method can build several traces, and a head describes one table only.
    if (subject.methods.size() != 1) throw UsageError(Tr("name the method of the table with --method"));
    const MethodTrace& trace = subject.methods.front();
    // A table of a known length (odesolve's n + 1 rows) is laid out whole, its closing row with
    // its closing columns alone; the others grow row by row.
    const TracedMethod& check = trace.check;
    nlohmann::json closing = nlohmann::json::array();
    for (int column : check.closingColumns) closing.push_back(check.columns[static_cast<std::size_t>(column)]);
    // maxRows counts as a length only where closing columns are set. For Gauss-Seidel it is just a
    // limit and closingColumns stays empty, so rows is null.
    return nlohmann::json{{"columns", check.columns},
                          {"first_n", check.firstN},
                          {"rows", check.closingColumns.empty() ? nlohmann::json(nullptr) : nlohmann::json(check.maxRows)},
                          {"closing_columns", closing},
                          {"start", trace.start},
                          {"task", subject.task}}
        .dump();
  } catch (const UsageError& e) {
    return ErrorJson(e.what());
  }
}

std::string SelfCheckJson(const TraceRequest& request, const CsvTable& table) {
  try {
    const TableCheck check = CheckTable(request, table, ProgramOf(request).build);
    const TraceReport& report = check.report;
    const VerdictCounts& counts = report.counts;
    nlohmann::json document = {
        {"data", check.subject.data == TraceData::Printed ? "printed" : "stored"},
        {"first_slip", nullptr},
        {"counts",
         {{"ok", counts.ok},
          {"carried", counts.carried},
          {"slip", counts.slip},
          {"rows_following_after_first_slip", counts.rowsFollowingAfterFirstSlip}}},
        {"ending", report.ending.empty() ? nlohmann::json(nullptr) : nlohmann::json(report.ending)},
        {"correct", report.Correct()}};
    if (report.firstSlip) {
      // firstSlip is an index into report.rows, not the row's n, which is why n is taken from the
      // row itself.
      const RowVerdict& row = report.rows[*report.firstSlip];
      nlohmann::json causes = nlohmann::json::array();
      for (const NamedCause& cause : row.causes) causes.push_back(cause.id);
      // Without a named cause, cause and cause_words are null and causes is an empty array;
      // otherwise the first cause supplies both and causes lists the ids of all.
      const bool named = !row.causes.empty();
      document["first_slip"] = {{"n", row.n},
                                {"column", row.FirstSlip().column},
                                {"cause", named ? nlohmann::json(row.causes.front().id) : nlohmann::json(nullptr)},
                                {"causes", causes},
                                {"cause_words", named ? nlohmann::json(row.causes.front().words) : nlohmann::json(nullptr)}};
    }
    return document.dump();
  } catch (const TableError& e) {
    return UnreadableCellsJson(table, e);
  } catch (const UsageError& e) {
    return ErrorJson(e.what());
  }
}

}  // namespace labkit

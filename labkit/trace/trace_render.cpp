#include "trace/trace_render.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "document/method_tables.h"
#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {
namespace {

constexpr std::string_view kSchema = "labkit-trace/2";

// A value as the student wrote it, with the decimal point of every other number shown.
std::string Written(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The method's name for people; its id (the --method value, the JSON's "method") stays as it is.
std::string MethodName(const std::string& id) {
  if (id == "bisection") return Tr("bisection");
  if (id == "tangents") return Tr("tangents");
  if (id == "secants") return Tr("secants");
  if (id == "simple") return Tr("simple Euler method");
  if (id == "modified") return Tr("modified Euler method");
  if (id == "steepest") return Tr("steepest descent");
  if (id == "simplex") return Tr("simplex");
  if (id == "hooke-jeeves") return Tr("Hooke-Jeeves");
  if (id == "gauss-seidel") return Tr("Gauss-Seidel");
  if (id == "newton-raphson") return Tr("Newton-Raphson");
  return id;
}

std::string Heading(const TraceSubject& subject, const MethodTrace& trace) {
  return Tr("{1}, variant {2}: {3} from {4}", subject.program, subject.variant, MethodName(trace.method), trace.start);
}

// The student's table as written, each value that does not follow from the row before it marked.
MethodTable StudentTable(const TracedMethod& method, const std::vector<StudentRow>& rows, const TraceReport& report) {
  MethodTable table;
  table.columns = {"N"};
  table.columns.insert(table.columns.end(), method.columns.begin(), method.columns.end());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<TableCell> cells{TableCell::Whole(rows[r].n)};
    for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
      TableCell cell = TableCell::Text(Written(rows[r].cells[k].text));
      for (const CellSlip& slip : report.rows[r].slips) cell.marked = cell.marked || slip.column == method.columns[k];
      cells.push_back(cell);
    }
    table.rows.push_back(cells);
  }
  return table;
}

nlohmann::json SubjectJson(const TraceSubject& subject) {
  return {{"schema", kSchema}, {"program", subject.program}, {"variant", subject.variant}, {"task", subject.task}};
}

std::string RowName(const RowVerdict& row) { return Tr("row {1}", row.n); }

std::string DataText(const TraceSubject& subject) {
  return subject.data == TraceData::Printed ? Tr("Checked against the data as the screen prints them: {1}", subject.task)
                                            : Tr("Checked against the data as the program stores them: {1}", subject.task);
}

}  // namespace

std::string TablesText(const TraceSubject& subject) {
  std::string out = subject.task + "\n";
  for (const MethodTrace& trace : subject.methods) {
    out += "\n" + Heading(subject, trace) + "\n" + trace.rule + "\n";
    out += trace.table.rows.empty() ? trace.Remark() + "\n" : TableText(trace.table);
    if (!trace.answers.empty()) {
      out += trace.answersTitle + ":";
      for (std::size_t k = 0; k < trace.answers.size(); ++k) {
        out += (k ? ", " : " ") + trace.answers[k].name + " = " + CellText(TableCell::Single(trace.answers[k].value));
      }
      out += "\n";
    }
  }
  return out;
}

std::string TablesJson(const TraceSubject& subject) {
  nlohmann::json document = SubjectJson(subject);
  document["tables"] = nlohmann::json::array();
  for (const MethodTrace& trace : subject.methods) {
    nlohmann::json answers = nlohmann::json::array();
    for (const CheckedAnswer& a : trace.answers) {
      nlohmann::json answer = SingleJson(a.value);
      answer["name"] = a.name;
      answers.push_back(answer);
    }
    nlohmann::json entry = TableJson(trace.table);
    entry["method"] = trace.method;
    entry["start"] = trace.start;
    entry["rule"] = trace.rule;
    entry["answers"] = answers;
    entry["remark"] = trace.Remark().empty() ? nlohmann::json(nullptr) : nlohmann::json(trace.Remark());
    document["tables"].push_back(entry);
  }
  return document.dump(2) + "\n";
}

std::string ReportText(const TraceSubject& subject, const std::vector<StudentRow>& rows, const TraceReport& report,
                       const std::string& file) {
  const MethodTrace& trace = subject.methods.front();
  std::string out = Tr("{1}: the table {2} (* a value that does not follow)", Heading(subject, trace), file) + "\n" +
                    TableText(StudentTable(trace.check, rows, report)) + DataText(subject) + "\n" +
                    Tr("Each row checked as one step from the row before it as written.") + "\n";
  for (std::size_t r = 0; r < report.rows.size(); ++r) {
    const RowVerdict& row = report.rows[r];
    out += Tr("{1} (line {2}): ", RowName(row), row.line);
    if (row.afterEnd) {
      out += row.remark + "\n";
      continue;
    }
    if (row.slips.empty()) {
      out += r == 0 ? Tr("follows from the start data") : Tr("follows from row {1}", report.rows[r - 1].n);
    }
    for (std::size_t k = 0; k < row.slips.size(); ++k) {
      const CellSlip& slip = row.slips[k];
      out += (k ? "; " : "") + Tr("{1} = {2}, the step gives {3} (within {4})", slip.column, Written(slip.written),
                                  DoubleText(slip.expected), DoubleText(slip.tolerance));
    }
    if (report.firstSlip == r) out += "  <- " + Tr("first slip");
    if (!row.remark.empty()) out += "; " + Tr("the method ends here: {1}", row.remark);
    out += "\n";
  }
  if (!report.ending.empty()) out += Tr("The table's end: {1}.", report.ending) + "\n";
  if (report.firstSlip) {
    const RowVerdict& row = report.rows[*report.firstSlip];
    out += Tr("First slip: {1}, column {2}.", RowName(row), row.slips.front().column) + "\n";
  } else if (report.Correct()) {
    out += Tr("Every row follows from the one before it, and the table ends where the method ends.") + "\n";
  }
  return out;
}

std::string ReportJson(const TraceSubject& subject, const TraceReport& report, const std::string& file) {
  nlohmann::json document = SubjectJson(subject);
  const MethodTrace& trace = subject.methods.front();
  document["method"] = trace.method;
  document["start"] = trace.start;
  document["file"] = file;
  document["data"] = subject.data == TraceData::Printed ? "printed" : "stored";
  nlohmann::json rows = nlohmann::json::array();
  for (const RowVerdict& row : report.rows) {
    nlohmann::json slips = nlohmann::json::array();
    for (const CellSlip& slip : row.slips) {
      slips.push_back({{"column", slip.column},
                       {"written", slip.written},
                       {"expected", slip.expected},
                       {"tolerance", slip.tolerance}});
    }
    rows.push_back({{"n", row.n},
                    {"line", row.line},
                    {"follows", !row.afterEnd && row.slips.empty()},
                    {"after_end", row.afterEnd},
                    {"slips", slips},
                    {"remark", row.remark.empty() ? nlohmann::json(nullptr) : nlohmann::json(row.remark)}});
  }
  document["rows"] = rows;
  document["ending"] = report.ending.empty() ? nlohmann::json(nullptr) : nlohmann::json(report.ending);
  if (report.firstSlip) {
    const RowVerdict& row = report.rows[*report.firstSlip];
    document["first_slip"] = {{"n", row.n}, {"line", row.line}, {"column", row.slips.front().column}};
  } else {
    document["first_slip"] = nullptr;
  }
  document["correct"] = report.Correct();
  return document.dump(2) + "\n";
}

}  // namespace labkit

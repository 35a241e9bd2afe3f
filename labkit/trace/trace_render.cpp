#include "trace/trace_render.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "document/method_tables.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

constexpr std::string_view kSchema = "labkit-trace/2";

std::string Number(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.7g", x);
  return text;
}

std::string Heading(const TraceSubject& subject, const MethodTrace& trace) {
  return subject.program + ", variant " + subject.variant + ": " + trace.method + " from " + trace.start;
}

// The student's table as written, each value that does not follow from the row before it marked.
MethodTable StudentTable(const TracedMethod& method, const std::vector<StudentRow>& rows, const TraceReport& report) {
  MethodTable table;
  table.columns = {"N"};
  table.columns.insert(table.columns.end(), method.columns.begin(), method.columns.end());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<TableCell> cells{TableCell::Whole(rows[r].n)};
    for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
      TableCell cell = TableCell::Text(rows[r].cells[k].text);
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

std::string RowName(const RowVerdict& row) { return "row " + std::to_string(row.n); }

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
  std::string out = Heading(subject, trace) + ": the table " + file + " (* a value that does not follow)\n" +
                    TableText(StudentTable(trace.check, rows, report)) +
                    "Each row checked as one step from the row before it as written.\n";
  for (std::size_t r = 0; r < report.rows.size(); ++r) {
    const RowVerdict& row = report.rows[r];
    out += RowName(row) + " (line " + std::to_string(row.line) + "): ";
    if (row.afterEnd) {
      out += row.remark + "\n";
      continue;
    }
    if (row.slips.empty()) {
      out += r == 0 ? "follows from the start data" : "follows from row " + std::to_string(report.rows[r - 1].n);
    }
    for (std::size_t k = 0; k < row.slips.size(); ++k) {
      const CellSlip& slip = row.slips[k];
      out += (k ? "; " : "") + slip.column + " = " + slip.written + ", the step gives " + Number(slip.expected) +
             " (within " + Number(slip.tolerance) + ")";
    }
    if (report.firstSlip == r) out += "  <- first slip";
    if (!row.remark.empty()) out += "; the method ends here: " + row.remark;
    out += "\n";
  }
  if (!report.ending.empty()) out += "The table's end: " + report.ending + ".\n";
  if (report.firstSlip) {
    const RowVerdict& row = report.rows[*report.firstSlip];
    out += "First slip: " + RowName(row) + ", column " + row.slips.front().column + ".\n";
  } else if (report.Correct()) {
    out += "Every row follows from the one before it, and the table ends where the method ends.\n";
  }
  return out;
}

std::string ReportJson(const TraceSubject& subject, const TraceReport& report, const std::string& file) {
  nlohmann::json document = SubjectJson(subject);
  const MethodTrace& trace = subject.methods.front();
  document["method"] = trace.method;
  document["start"] = trace.start;
  document["file"] = file;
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

#include "trace/trace_render.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "document/method_tables.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

constexpr std::string_view kSchema = "labkit-trace/1";

std::string Number(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.7g", x);
  return text;
}

std::string Heading(const TraceSubject& subject, const ReferenceTable& table) {
  return subject.program + ", variant " + subject.variant + ": " + table.method + " from " + table.start;
}

MethodTable Drawn(const ReferenceTable& table) {
  MethodTable drawn{"", table.columns, table.rows, {}};
  if (!table.remark.empty()) drawn.notes.push_back(table.remark);
  return drawn;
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
    const ReferenceTable& table = trace.table;
    out += "\n" + Heading(subject, table) + "\n" + table.rule + "\n";
    out += table.rows.empty() ? table.remark + "\n" : TableText(Drawn(table));
    if (!table.answers.empty()) {
      out += table.answersTitle + ":";
      for (std::size_t k = 0; k < table.answers.size(); ++k) {
        out += (k ? ", " : " ") + table.answers[k].name + " = " + CellText(TableCell::Single(table.answers[k].value));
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
    const ReferenceTable& table = trace.table;
    nlohmann::json answers = nlohmann::json::array();
    for (const CheckedAnswer& a : table.answers) {
      nlohmann::json answer = SingleJson(a.value);
      answer["name"] = a.name;
      answers.push_back(answer);
    }
    nlohmann::json entry = TableJson(Drawn(table));
    entry["method"] = table.method;
    entry["start"] = table.start;
    entry["rule"] = table.rule;
    entry["answers"] = answers;
    entry["remark"] = table.remark.empty() ? nlohmann::json(nullptr) : nlohmann::json(table.remark);
    document["tables"].push_back(entry);
  }
  return document.dump(2) + "\n";
}

std::string ReportText(const TraceSubject& subject, const std::vector<StudentRow>& rows, const TraceReport& report,
                       const std::string& file) {
  const MethodTrace& trace = subject.methods.front();
  std::string out = Heading(subject, trace.table) + ": the table " + file + " (* a value that does not follow)\n" +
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
  const ReferenceTable& table = subject.methods.front().table;
  document["method"] = table.method;
  document["start"] = table.start;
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

/*
 * Turns reference tables and check reports into terminal text or JSON. Text output sends each cell
 * through CellText and lines the columns up by their display width; JSON output hands the numbers
 * on without that formatting and uses null for what is absent. Both report functions take the
 * heading data from the subject's first method, so the subject must hold at least one.
 */
#include "trace_render.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "single_forms.h"

namespace labkit {
namespace {

constexpr std::string_view kSchema = "labkit-trace/1";

// The width of a UTF-8 text in terminal columns (each character one column).
std::size_t Width(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the three bytes
  // of "│" add 1.
  std::size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

// Aligns to the right. The min keeps the unsigned subtraction from wrapping when the text is wider
// than the column; such a text comes back unpadded.
std::string Padded(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, Width(text)), ' ') + text;
}

std::string Number(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6f", x);
  return text;
}

// The plain form of a single; a value beyond the single range, where a run overflows, by name.
std::string ShownSingle(float x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "+Inf" : "-Inf";
  return PlainText(x);
}

// A value takes precedence over the cell's text. The order of the tests counts: infinities and NaN
// must be gone before the conversion to long long, which is undefined for them.
std::string CellText(const TableCell& cell) {
  if (!cell.value) return cell.text;
  if (!std::isfinite(*cell.value)) return ShownSingle(static_cast<float>(*cell.value));
  if (cell.single) return PlainText(static_cast<float>(*cell.value));
  // Whole numbers such as iteration counts lose their decimals: 3.0 gives "3", while 2.5 gives
  // "2.500000". The bound keeps the conversion well inside long long.
  if (*cell.value == std::floor(*cell.value) && std::fabs(*cell.value) < 1e9) {
    return std::to_string(static_cast<long long>(*cell.value));
  }
  return Number(*cell.value);
}

std::string Heading(const TraceSubject& subject, const ReferenceTable& table) {
  return subject.program + ", variant " + subject.variant + ": " + table.method + " from " + table.start;
}

// Works in two passes, since a column's width is known only once every cell has its text. A row
// may be shorter than the headings but must not be longer, as the widths are sized by the
// headings.
void AppendTable(const ReferenceTable& table, std::string& out) {
  std::vector<std::vector<std::string>> texts{table.columns};
  for (const auto& row : table.rows) {
    std::vector<std::string> line;
    for (const TableCell& cell : row) line.push_back(CellText(cell));
    texts.push_back(line);
  }
  std::vector<std::size_t> widths(table.columns.size(), 0);
  for (const auto& line : texts) {
    for (std::size_t k = 0; k < line.size(); ++k) widths[k] = std::max(widths[k], Width(line[k]));
  }
  for (std::size_t r = 0; r < texts.size(); ++r) {
    for (std::size_t k = 0; k < texts[r].size(); ++k) out += (k ? " │ " : " ") + Padded(texts[r][k], widths[k]);
    out += "\n";
    if (r == 0) {
      for (std::size_t k = 0; k < widths.size(); ++k) {
        std::string bar;
        // The 2 covers the blank on either side of the cell. With widths 3 and 5 the bars are 5
        // and 7 long, and the cross in position 6 stands right under the "│" of the heading line.
        for (std::size_t i = 0; i < widths[k] + 2; ++i) bar += "─";
        out += (k ? "┼" : "") + bar;
      }
      out += "\n";
    }
  }
}

// A value beyond the single range (a run that overflows) has no exact form.
nlohmann::json SingleJson(float x) {
  // JSON has no notation for infinity or NaN, so only the plain form names the value.
  if (!std::isfinite(x)) return {{"value", nullptr}, {"plain", ShownSingle(x)}, {"exact", nullptr}};
  return {{"value", x}, {"plain", PlainText(x)}, {"exact", ExactText(x)}};
}

// Follows the precedence of CellText: value, then text, then null for an empty cell. Values go out
// as doubles, not rounded to the six decimals of the text form; a value that is not finite is
// written as null by the JSON library.
nlohmann::json TableJson(const ReferenceTable& table) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : table.rows) {
    nlohmann::json cells = nlohmann::json::array();
    for (const TableCell& cell : row) {
      if (cell.value) {
        cells.push_back(*cell.value);
      } else if (!cell.text.empty()) {
        cells.push_back(cell.text);
      } else {
        cells.push_back(nullptr);
      }
    }
    rows.push_back(cells);
  }
  nlohmann::json answers = nlohmann::json::array();
  for (const CheckedAnswer& a : table.answers) {
    nlohmann::json answer = SingleJson(a.value);
    answer["name"] = a.name;
    answers.push_back(answer);
  }
  return {{"method", table.method},
          {"start", table.start},
          {"rule", table.rule},
          {"columns", table.columns},
          {"rows", rows},
          {"answers", answers},
          {"remark", table.remark.empty() ? nlohmann::json(nullptr) : nlohmann::json(table.remark)}};
}

nlohmann::json SubjectJson(const TraceSubject& subject) {
  return {{"schema", kSchema}, {"program", subject.program}, {"variant", subject.variant}, {"task", subject.task}};
}

std::string RowName(const RowVerdict& row) { return "row " + std::to_string(row.n); }

}  // namespace

// Rows, remark and answers are each left out when empty, so a method that could not run still
// shows its heading, rule and remark.
std::string TablesText(const TraceSubject& subject) {
  std::string out = subject.task + "\n";
  for (const MethodTrace& trace : subject.methods) {
    const ReferenceTable& table = trace.table;
    out += "\n" + Heading(subject, table) + "\n" + table.rule + "\n";
    if (!table.rows.empty()) AppendTable(table, out);
    if (!table.remark.empty()) out += table.remark + "\n";
    if (!table.answers.empty()) {
      out += "As the check takes them:";
      for (std::size_t k = 0; k < table.answers.size(); ++k) {
        out += (k ? ", " : " ") + table.answers[k].name + " = " + ShownSingle(table.answers[k].value);
      }
      out += "\n";
    }
  }
  return out;
}

std::string TablesJson(const TraceSubject& subject) {
  nlohmann::json document = SubjectJson(subject);
  // Set as an array first, so that a subject without methods gives [] and not null.
  document["tables"] = nlohmann::json::array();
  for (const MethodTrace& trace : subject.methods) document["tables"].push_back(TableJson(trace.table));
  return document.dump(2) + "\n";
}

// Writes one line per row, then the table's end, then a closing verdict. A row can carry several
// slips, which are joined by semicolons on its line.
std::string ReportText(const TraceSubject& subject, const TraceReport& report, const std::string& file) {
  const ReferenceTable& table = subject.methods.front().table;
  std::string out = Heading(subject, table) + ": the table " + file + "\n" +
                    "Each row checked as one step from the row before it as written.\n";
  for (std::size_t r = 0; r < report.rows.size(); ++r) {
    const RowVerdict& row = report.rows[r];
    out += RowName(row) + " (line " + std::to_string(row.line) + "): ";
    // A row past the method's end has no step to be compared with, so its remark replaces the
    // verdict and the slips are skipped.
    if (row.afterEnd) {
      out += row.remark + "\n";
      continue;
    }
    if (row.slips.empty()) {
      // The earlier row is named by its own number n, not by its position in the report.
      out += r == 0 ? "follows from the start data" : "follows from row " + std::to_string(report.rows[r - 1].n);
    }
    for (std::size_t k = 0; k < row.slips.size(); ++k) {
      const CellSlip& slip = row.slips[k];
      // The student's number appears as written, the computed ones with six decimals: "x = 1.2,
      // the step gives 1.300000 (within 0.050000)".
      out += (k ? "; " : "") + slip.column + " = " + slip.written + ", the step gives " + Number(slip.expected) +
             " (within " + Number(slip.tolerance) + ")";
    }
    // firstSlip is an optional index into report.rows; while it is empty it equals no r, and no
    // row gets the mark.
    if (report.firstSlip == r) out += "  <- first slip";
    if (!row.remark.empty()) out += "; the method ends here: " + row.remark;
    out += "\n";
  }
  if (!report.ending.empty()) out += "The table's end: " + report.ending + ".\n";
  // The row named by firstSlip must have at least one slip, as front() is read. A report with no
  // slip that is still not Correct() gets neither sentence; the ending line above has to explain
  // it.
  if (report.firstSlip) {
    const RowVerdict& row = report.rows[*report.firstSlip];
    out += "First slip: " + RowName(row) + ", column " + row.slips.front().column + ".\n";
  } else if (report.Correct()) {
    out += "Every row follows from the one before it, and the table ends where the method ends.\n";
  }
  return out;
}

// The JSON counterpart of ReportText, with the same first method. The file name and the student's
// texts must be valid UTF-8, because dump throws on other bytes.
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
    // "follows" is false for a row after the end even though it may have no slips, so a reader of
    // the JSON cannot take it for a row that passed.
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
    // "n" is the row's own number and "line" its line in the file; the index itself is not written
    // out.
    document["first_slip"] = {{"n", row.n}, {"line", row.line}, {"column", row.slips.front().column}};
  } else {
    document["first_slip"] = nullptr;
  }
  document["correct"] = report.Correct();
  return document.dump(2) + "\n";
}

}  // namespace labkit

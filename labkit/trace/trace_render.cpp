/*
 * Turns a trace subject, and the report on a student's table, into text wrapped at 80 columns or
 * into indented JSON. The two Tables functions go through each method of the subject and print its
 * computed table with rule and answers; the two Report functions take only the first method and
 * walk the verdicts row by row. No verdict is worked out here: slips, causes and counts are read
 * from the report, whose slip numbers index the cells of a row. Sentences for people pass through
 * Tr, while JSON keys and verdict names stay fixed.
 */
#include "trace/trace_render.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "document/method_tables.h"
#include "document/single_forms.h"
#include "document/wrapped_text.h"
#include "language/texts.h"
#include "trace/trace_programs.h"

namespace labkit {
namespace {

constexpr std::string_view kSchema = "labkit-trace/3";

// A value as the student wrote it, with the decimal point of every other number shown.
std::string Written(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

std::string Heading(const TraceSubject& subject, const MethodTrace& trace) {
  return Tr("{1}, variant {2}: {3} from {4}", subject.program, subject.variant, MethodTitle(trace.method), trace.start);
}

// The student's table as written, each value that does not follow from the row before it marked.
MethodTable StudentTable(const TracedMethod& method, const std::vector<StudentRow>& rows, const TraceReport& report) {
  MethodTable table;
  table.columns = {"N"};
  table.columns.insert(table.columns.end(), method.columns.begin(), method.columns.end());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The row number takes the first column, so the student's cell k stands in table column k + 1.
    // The report must hold a verdict for each of the student's rows, as both are read with the
    // same r.
    std::vector<TableCell> cells{TableCell::Whole(rows[r].n)};
    const std::vector<int>& slips = report.rows[r].slips;
    for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
      TableCell cell = TableCell::Text(Written(rows[r].cells[k].text));
      cell.marked = std::find(slips.begin(), slips.end(), static_cast<int>(k)) != slips.end();
      cells.push_back(cell);
    }
    table.rows.push_back(cells);
  }
  return table;
}

nlohmann::json SubjectJson(const TraceSubject& subject) {
  // nlohmann::json reads a list of pairs that start with a string as an object. It keeps the keys
  // sorted, so the order of assignment here and below does not show in the output.
  return {{"schema", kSchema}, {"program", subject.program}, {"variant", subject.variant}, {"task", subject.task}};
}

std::string RowName(const RowVerdict& row) { return Tr("row {1}", row.n); }

std::string DataText(const TraceSubject& subject) {
  // The function or system on lines of its own, as the task shows it.
  return (subject.data == TraceData::Printed ? Tr("Checked against the data as the screen prints them.")
                                             : Tr("Checked against the data as the program stores them.")) +
         "\n" + subject.task;
}

// The verdicts counted, so that the method can be marked apart from the numbers.
std::string CountsText(const VerdictCounts& counts) {
  // TrPlural takes the count twice: first to choose the form, then to fill {1}. In English, 12 ok,
  // 2 carried and 1 slip begin the line as "12 cells ok, 2 carried from wrong values, 1 slip".
  std::string out = TrPlural("{1} cell ok", "{1} cells ok", counts.ok, counts.ok) + ", " +
                    TrPlural("{1} carried from a wrong value", "{1} carried from wrong values", counts.carried,
                             counts.carried) +
                    ", " + TrPlural("{1} slip", "{1} slips", counts.slip, counts.slip);
  if (counts.slip > 0) {
    out += "; " + TrPlural("{1} row after the first slip follows from the student's values",
                           "{1} rows after the first slip follow from the student's values",
                           counts.rowsFollowingAfterFirstSlip, counts.rowsFollowingAfterFirstSlip);
  }
  return out + ".";
}

std::string VerdictName(StepVerdict verdict) {
  switch (verdict) {
    case StepVerdict::Ok:
      return "ok";
    case StepVerdict::Carried:
      return "carried";
    case StepVerdict::Slip:
      return "slip";
  }
  return "";
}

// The named cause of a row's first slip (null where none matches), and all that match.
nlohmann::json CauseJson(const RowVerdict& row) {
  return row.causes.empty() ? nlohmann::json(nullptr) : nlohmann::json(row.causes.front().id);
}
nlohmann::json CausesJson(const RowVerdict& row) {
  // Started as an array, so a row without causes gives [] and not null.
  nlohmann::json ids = nlohmann::json::array();
  for (const NamedCause& cause : row.causes) ids.push_back(cause.id);
  return ids;
}

// JSON has no NaN or infinity, so a value that is not finite becomes null.
nlohmann::json Number(double x) { return std::isfinite(x) ? nlohmann::json(x) : nlohmann::json(nullptr); }

// The text outputs fit a terminal of 80 columns.
constexpr std::size_t kWidth = 80;

// A row's verdict broken into lines, those after the first indented so that the row stands out
// as one block; the mark, where given, kept whole at its end.
void AppendRowVerdict(std::string& out, const std::string& verdict, const std::string& mark) {
  constexpr std::size_t kIndent = 4;
  AppendWrapped(out, verdict, kWidth, kIndent);
  if (mark.empty()) return;
  // AppendWrapped has ended the verdict with a newline; it is taken off so that the mark can go on
  // the same line.
  out.pop_back();
  const std::size_t lastLine = out.rfind('\n') + 1;  // 0 where out is the verdict alone
  // Two spaces go before the mark. "<- first slip" is 13 columns wide, so it joins a last line of
  // up to 65 columns (65 + 2 + 13 = 80) and moves to an indented line of its own after a longer
  // one. Only the last line is measured, as out also holds the earlier rows.
  if (Width(std::string_view(out).substr(lastLine)) + 2 + Width(mark) <= kWidth) {
    out += "  ";
  } else {
    out += '\n';
    out.append(kIndent, ' ');
  }
  out += mark;
  out += '\n';
}

}  // namespace

std::string TablesText(const TraceSubject& subject) {
  std::string out = Wrapped(subject.task, kWidth);
  for (const MethodTrace& trace : subject.methods) {
    out += "\n" + Wrapped(Heading(subject, trace), kWidth) + Wrapped(trace.rule, kWidth);
    // A trace without rows shows its remark in place of an empty table.
    out += trace.table.rows.empty() ? Wrapped(trace.Remark(), kWidth) : TableText(trace.table, kWidth);
    if (!trace.answers.empty()) {
      std::string answers = trace.answersTitle + ":";
      for (std::size_t k = 0; k < trace.answers.size(); ++k) {
        const CheckedAnswer& a = trace.answers[k];
        answers += (k ? ", " : " ") + a.name + " = " + CellText(TableCell::Single(a.value));
      }
      out += Wrapped(answers, kWidth);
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
  // The report belongs to one method, so the subject must hold at least one and the first is
  // taken; front() on an empty list is undefined.
  const MethodTrace& trace = subject.methods.front();
  std::string out =
      Wrapped(Tr("{1}: the table {2} (* a value that does not follow)", Heading(subject, trace), file), kWidth) +
      TableText(StudentTable(trace.check, rows, report), kWidth) + Wrapped(DataText(subject), kWidth) +
      Wrapped(Tr("Each row checked as one step from the row before it as written."), kWidth);
  for (std::size_t r = 0; r < report.rows.size(); ++r) {
    const RowVerdict& row = report.rows[r];
    std::string verdict = Tr("{1} (line {2}): ", RowName(row), row.line);
    // A row after the method's end gets its remark alone: no slips, causes or mark are added.
    if (row.afterEnd) {
      AppendRowVerdict(out, verdict + row.remark, "");
      continue;
    }
    if (row.slips.empty()) {
      // r - 1 is reached only for r > 0; the first row is said to follow from the start data
      // instead.
      verdict += r == 0 ? Tr("follows from the start data") : Tr("follows from row {1}", report.rows[r - 1].n);
      // Carried cells are counted only for a row without slips, since a row with slips lists those
      // instead.
      const auto carried = std::count_if(row.cells.begin(), row.cells.end(),
                                         [](const CellVerdict& cell) { return cell.verdict == StepVerdict::Carried; });
      if (carried > 0) {
        verdict += " (" + TrPlural("{1} cell carried from wrong values", "{1} cells carried from wrong values",
                                   carried, carried) + ")";
      }
    }
    for (std::size_t k = 0; k < row.slips.size(); ++k) {
      const CellVerdict& slip = row.cells[static_cast<std::size_t>(row.slips[k])];
      verdict += (k ? "; " : "") + Tr("{1} = {2}, the step gives {3} (within {4})", slip.column,
                                      Written(slip.written), DoubleText(slip.expected), DoubleText(slip.tolerance));
    }
    // Only the first matching cause is named here; the JSON lists the others too.
    if (!row.causes.empty()) verdict += "; " + Tr("likely: {1}", row.causes.front().words);
    if (!row.remark.empty()) verdict += "; " + Tr("the method ends here: {1}", row.remark);
    // firstSlip is optional: when it is empty, the comparison with r is false and no row gets the
    // mark.
    AppendRowVerdict(out, verdict, report.firstSlip == r ? "<- " + Tr("first slip") : "");
  }
  if (!report.ending.empty()) out += Wrapped(Tr("The table's end: {1}.", report.ending), kWidth);
  // Three outcomes: a first slip is named with its column; a correct table is confirmed; a table
  // without slips that is still not correct gets neither sentence.
  if (report.firstSlip) {
    const RowVerdict& row = report.rows[*report.firstSlip];
    out += Wrapped(row.causes.empty() ? Tr("First slip: {1}, column {2}.", RowName(row), row.FirstSlip().column)
                                      : Tr("First slip: {1}, column {2}: likely {3}.", RowName(row),
                                           row.FirstSlip().column, row.causes.front().words),
                   kWidth);
  } else if (report.Correct()) {
    out += Wrapped(Tr("Every row follows from the one before it, and the table ends where the method ends."), kWidth);
  }
  return out + Wrapped(CountsText(report.counts), kWidth);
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
    nlohmann::json cells = nlohmann::json::array(), slips = nlohmann::json::array();
    for (const CellVerdict& cell : row.cells) {
      // Left-out cells are not listed, so positions in this array can differ from the indexes in
      // row.slips; those are looked up in row.cells below.
      if (cell.leftOut) continue;
      // The cell goes out as the student wrote it: a decimal comma is not turned into a point
      // here, unlike in the text report.
      cells.push_back({{"column", cell.column},
                       {"written", cell.written},
                       {"expected", Number(cell.expected)},
                       {"verdict", VerdictName(cell.verdict)}});
    }
    for (int k : row.slips) {
      const CellVerdict& slip = row.cells[static_cast<std::size_t>(k)];
      slips.push_back({{"column", slip.column},
                       {"written", slip.written},
                       {"expected", Number(slip.expected)},
                       {"tolerance", slip.tolerance}});
    }
    rows.push_back({{"n", row.n},
                    {"line", row.line},
                    {"follows", row.Follows()},
                    {"after_end", row.afterEnd},
                    {"cells", cells},
                    {"slips", slips},
                    {"cause", CauseJson(row)},
                    {"causes", CausesJson(row)},
                    {"remark", row.remark.empty() ? nlohmann::json(nullptr) : nlohmann::json(row.remark)}});
  }
  document["rows"] = rows;
  document["ending"] = report.ending.empty() ? nlohmann::json(nullptr) : nlohmann::json(report.ending);
  if (report.firstSlip) {
    const RowVerdict& row = report.rows[*report.firstSlip];
    document["first_slip"] = {{"n", row.n},
                              {"line", row.line},
                              {"column", row.FirstSlip().column},
                              {"cause", CauseJson(row)},
                              {"causes", CausesJson(row)}};
  } else {
    // Set in both branches, so the key exists whether or not there was a slip.
    document["first_slip"] = nullptr;
  }
  const VerdictCounts& counts = report.counts;
  document["counts"] = {{"ok", counts.ok},
                        {"carried", counts.carried},
                        {"slip", counts.slip},
                        {"rows_following_after_first_slip", counts.rowsFollowingAfterFirstSlip}};
  document["correct"] = report.Correct();
  return document.dump(2) + "\n";
}

}  // namespace labkit

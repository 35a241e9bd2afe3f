/*
 * Turns a grading result into three reports, a CSV table, aligned text and a JSON document, and
 * into the summary figures the last two show. GradeCsv and GradeText walk graded and refused rows
 * merged by line number through ForEachRow, while GradeJson lists graded rows and errors apart.
 * Residuals are matched with residualColumns by position throughout, so a graded row needs one
 * entry per column, if only an empty one. The helpers turn an absent number or residual into a
 * blank cell or a JSON null.
 */
#include "grade_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "arithmetic.h"
#include "single_forms.h"

namespace labkit {
namespace {

using frame::Residual;

std::string Plain(const std::optional<float>& x) { return x ? PlainText(*x) : ""; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A TooLarge residual is not a number here, so it stays out of the counts and medians, and its
// text goes into the CSV unchanged.
bool IsNumber(const std::optional<Residual>& r) { return r && r->kind == Residual::Kind::Value; }

// A residual cell in the file's decimal mark; remarks stay as the check writes them.
std::string ResidualCsvCell(const std::optional<Residual>& r, char separator) {
  if (!r) return "";
  std::string text = ResidualCell(*r);
  // A semicolon separator goes with the decimal comma, so 12.5 is written 12,5. Other texts are
  // left alone, since a full stop in them need not be a decimal point.
  if (IsNumber(r) && separator == ';') std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string NumberCsvCell(const std::optional<float>& x, char separator) {
  std::string text = Plain(x);
  if (separator == ';') std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::size_t DisplayWidth(const std::string& text) {
  std::size_t width = 0;
  // Skips UTF-8 continuation bytes (10xxxxxx), so a character of several bytes counts once: é is
  // 0xC3 0xA9 and has width 1.
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

// Aligned columns separated by two blanks; the first row is the head.
std::string Aligned(const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; the list grows to the longest, and new widths start at zero.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // In a column 9 wide, a cell of width 4 is followed by 9 - 4 + 2 = 7 blanks. The last cell
      // gets no padding.
      if (i + 1 < row.size()) line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

// The pointers refer into result.errors, so the result must outlive them.
std::vector<const RowError*> ErrorsOfLine(const GradeResult& result, int line) {
  std::vector<const RowError*> errors;
  for (const RowError& e : result.errors) {
    if (e.line == line) errors.push_back(&e);
  }
  return errors;
}

// The reason follows straight after the quoted cell, so it has to be worded as the end of a
// sentence: column "x1": "abc" is not a number.
std::string ErrorText(const RowError& e) { return "column " + Quoted(e.column) + ": " + Quoted(e.cell) + " " + e.why; }

nlohmann::json NumberJson(const std::optional<float>& x) {
  if (!x) return nullptr;
  // Widening a single to double is exact, so 0.1 read as a single shows as 0.10000000149011612
  // under "value"; the two texts give its other forms.
  return {{"value", static_cast<double>(*x)}, {"plain", PlainText(*x)}, {"exact", ExactText(*x)}};
}

nlohmann::json ResidualJson(const std::optional<Residual>& r) {
  if (!r) return nullptr;
  switch (r->kind) {
    case Residual::Kind::Value:
      return {{"kind", "value"}, {"text", ResidualCell(*r)}, {"value", static_cast<double>(r->value)},
              {"exact", ExactText(r->value)}};
    case Residual::Kind::TooLarge:
      return {{"kind", "too_large"}, {"text", ResidualCell(*r)}};
    // A remark leaves the switch for the return below it, which carries a text and no number.
    case Residual::Kind::Remark:
      break;
  }
  return {{"kind", "remark"}, {"text", ResidualCell(*r)}};
}

// The rows in file order: graded ones and the lines of refused ones.
template <class Graded, class Refused>
void ForEachRow(const GradeResult& result, Graded graded, Refused refused) {
  std::vector<int> refusedLines;
  for (const RowError& e : result.errors) {
    // Compares with the last line only, which is enough to list each line once because the errors
    // stand in file order.
    if (refusedLines.empty() || refusedLines.back() != e.line) refusedLines.push_back(e.line);
  }
  std::size_t g = 0, r = 0;
  while (g < result.graded.size() || r < refusedLines.size()) {
    if (r == refusedLines.size() || (g < result.graded.size() && result.graded[g].line < refusedLines[r])) {
      graded(result.graded[g++]);
    } else {
      refused(refusedLines[r++]);
    }
  }
}

}  // namespace

std::string ResidualCell(const Residual& residual) {
  std::string text = frame::ResidualText(residual);
  // Drops one leading blank from a number, so " 2.5" becomes "2.5"; other kinds keep their text
  // whole.
  if (residual.kind == Residual::Kind::Value && !text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

GradeSummary Summarise(const GradeResult& result, std::optional<float> flag) {
  GradeSummary summary;
  for (std::size_t c = 0; c < result.residualColumns.size(); ++c) {
    ResidualSummary s;
    s.column = result.residualColumns[c];
    std::vector<float> values;
    for (const GradedRow& row : result.graded) {
      if (IsNumber(row.residuals[c])) values.push_back(row.residuals[c]->value);
    }
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    // Where a column has no numbers, median and maximum are not set and the reports leave them
    // blank or null.
    if (!values.empty()) {
      const std::size_t mid = values.size() / 2;
      // An even count takes the mean of the middle two: for 1, 2, 4, 7, mid is 2 and the result is
      // (2 + 4) / 2 = 3. The sum is formed in frame::Ext and rounded to a single at the end.
      s.median = values.size() % 2 ? values[mid] : frame::Single((frame::Ext(values[mid - 1]) + values[mid]) / 2);
      s.maximum = values.back();
    }
    summary.residuals.push_back(s);
  }
  if (flag) {
    for (const GradedRow& row : result.graded) {
      const bool above = std::any_of(row.residuals.begin(), row.residuals.end(), [&](const auto& r) {
        // A remark or a TooLarge residual flags the row whatever the limit. A number must exceed
        // it, so with a flag of 10 a residual of 10 is not flagged, and an absent residual flags
        // nothing.
        return r && (r->kind != Residual::Kind::Value || r->value > *flag);
      });
      // Points into result.graded, so the summary can be used only as long as the result exists.
      if (above) summary.flagged.push_back(&row);
    }
  }
  return summary;
}

std::string GradeCsv(const GradeResult& result) {
  const char sep = result.separator;
  std::vector<std::string> head{"line", std::string(kStudentColumn), std::string(kVariantColumn)};
  head.insert(head.end(), result.residualColumns.begin(), result.residualColumns.end());
  // Each answer column takes three cells. With one residual column and three answer columns a line
  // has 3 + 1 + 9 + 1 = 14 cells, and both kinds of row below must keep to the head's number.
  for (const std::string& column : result.answerColumns) {
    head.push_back(column);
    head.push_back(column + "_reference");
    head.push_back(column + "_share");
  }
  head.push_back("errors");
  std::string csv = CsvLine(head, sep);
  ForEachRow(
      result,
      [&](const GradedRow& row) {
        std::vector<std::string> cells{std::to_string(row.line), row.student, NumberCsvCell(row.variant, sep)};
        for (const auto& r : row.residuals) cells.push_back(ResidualCsvCell(r, sep));
        for (const std::string& column : result.answerColumns) {
          // Looked up by name, so the cells follow answerColumns whatever the order of
          // row.answers; a column the row has no line for gets three blanks.
          const auto line = std::find_if(row.answers.begin(), row.answers.end(),
                                         [&](const AnswerLine& a) { return a.column == column; });
          if (line == row.answers.end()) {
            cells.insert(cells.end(), 3, "");
            continue;
          }
          cells.push_back(NumberCsvCell(line->answer, sep));
          cells.push_back(NumberCsvCell(line->reference, sep));
          cells.push_back(ResidualCsvCell(line->share, sep));
        }
        cells.push_back("");
        csv += CsvLine(cells, sep);
      },
      [&](int line) {
        // Starts with as many blanks as the head has cells, then fills in the line number and,
        // last, the row's reasons joined by "; ".
        std::vector<std::string> cells(head.size());
        cells[0] = std::to_string(line);
        std::string errors;
        for (const RowError* e : ErrorsOfLine(result, line)) errors += (errors.empty() ? "" : "; ") + ErrorText(*e);
        cells.back() = errors;
        csv += CsvLine(cells, sep);
      });
  return csv;
}

std::string GradeText(const GradeResult& result, std::optional<float> flag) {
  std::string text;
  ForEachRow(
      result,
      [&](const GradedRow& row) {
        text += "line " + std::to_string(row.line) + "  " + row.student + "  variant " + PlainText(row.variant) + "\n";
        std::vector<std::vector<std::string>> residuals;
        for (std::size_t c = 0; c < row.residuals.size(); ++c) {
          // An absent residual gets no line in the text, whereas the CSV keeps a blank cell for
          // it.
          if (row.residuals[c]) residuals.push_back({result.residualColumns[c], ResidualCell(*row.residuals[c])});
        }
        text += Aligned(residuals, "  ");
        std::vector<std::vector<std::string>> answers{{"answer", "given", "reference", "share"}};
        for (const AnswerLine& a : row.answers) {
          answers.push_back({a.column, Plain(a.answer), Plain(a.reference), a.share ? ResidualCell(*a.share) : ""});
        }
        text += Aligned(answers, "    ") + "\n";
      },
      [&](int line) {
        text += "line " + std::to_string(line) + "  refused\n";
        for (const RowError* e : ErrorsOfLine(result, line)) text += "  " + ErrorText(*e) + "\n";
        text += "\n";
      });
  const GradeSummary summary = Summarise(result, flag);
  text += "rows graded: " + std::to_string(result.graded.size()) + ", rows refused: " +
          std::to_string(result.refusedRows) + "\n";
  std::vector<std::vector<std::string>> figures{{"residual", "count", "median", "maximum"}};
  for (const ResidualSummary& s : summary.residuals) {
    figures.push_back({s.column, std::to_string(s.count), Plain(s.median), Plain(s.maximum)});
  }
  text += Aligned(figures, "");
  if (flag) {
    text += "rows above " + PlainText(*flag) + " (or with a remark): " + std::to_string(summary.flagged.size()) + "\n";
    for (const GradedRow* row : summary.flagged) {
      text += "  line " + std::to_string(row->line) + "  " + row->student + "\n";
    }
  }
  return text;
}

std::string GradeJson(const GradeResult& result, std::optional<float> flag, const std::string& input) {
  using nlohmann::json;
  // Made an array from the start, since a default json is null and a file without graded rows
  // would otherwise give null in place of [].
  json rows = json::array();
  for (const GradedRow& row : result.graded) {
    json residuals = json::object();
    for (std::size_t c = 0; c < row.residuals.size(); ++c) {
      residuals[result.residualColumns[c]] = ResidualJson(row.residuals[c]);
    }
    json answers = json::array();
    for (const AnswerLine& a : row.answers) {
      answers.push_back({{"column", a.column}, {"answer", NumberJson(a.answer)}, {"reference", NumberJson(a.reference)},
                         {"share", ResidualJson(a.share)}});
    }
    rows.push_back({{"line", row.line}, {"student", row.student}, {"variant", NumberJson(row.variant)},
                    {"residuals", residuals}, {"answers", answers}});
  }
  json errors = json::array();
  for (const RowError& e : result.errors) {
    errors.push_back({{"line", e.line}, {"column", e.column}, {"cell", e.cell}, {"message", e.why}});
  }
  const GradeSummary summary = Summarise(result, flag);
  json figures = json::object();
  for (const ResidualSummary& s : summary.residuals) {
    figures[s.column] = {{"count", s.count}, {"median", NumberJson(s.median)}, {"maximum", NumberJson(s.maximum)}};
  }
  json flagged = json::array();
  for (const GradedRow* row : summary.flagged) flagged.push_back({{"line", row->line}, {"student", row->student}});
  // The separator goes in as a string because the library would write a char as a number. Both
  // arms of the flag's choice are json, as a conditional needs one common type.
  json document = {
      {"schema", kGradeSchema},
      {"program", NameOf(result.program)},
      {"input", input},
      {"separator", std::string(1, result.separator)},
      {"residual_columns", result.residualColumns},
      {"answer_columns", result.answerColumns},
      {"rows", rows},
      {"errors", errors},
      {"summary",
       {{"rows_graded", result.graded.size()},
        {"rows_refused", result.refusedRows},
        {"residuals", figures},
        {"flag", flag ? json(static_cast<double>(*flag)) : json(nullptr)},
        {"flagged", flagged}}},
  };
  // Cells may hold bytes that are not valid UTF-8, on which dump throws by default; with `replace`
  // they come out as U+FFFD and the report is still written.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Puts the place first, as in class.csv:7: column "x1": "abc" is not a number.
std::string ErrorMessage(const std::string& file, const RowError& error) {
  return file + ":" + std::to_string(error.line) + ": " + ErrorText(error);
}

}  // namespace labkit

#include "grade/grade_report.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <iterator>
#include <nlohmann/json.hpp>

#include "arithmetic.h"
#include "io/csv_table.h"
#include "io/row_chunks.h"
#include "io/visible_text.h"
#include "document/single_forms.h"
#include "grade/class_report.h"
#include "language/texts.h"

namespace labkit {
namespace {

using frame::Residual;

std::string Plain(const std::optional<float>& x) { return x ? PlainText(*x) : ""; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsNumber(const std::optional<Residual>& r) { return r && r->kind == Residual::Kind::Value; }

CellText NumberText(const std::optional<float>& x) { return {Plain(x), true}; }

CellText ResidualTextOf(const std::optional<Residual>& r) {
  if (!r) return {};
  return {ResidualCell(*r), IsNumber(r)};
}

// A cell in the file's decimal mark.
std::string CsvCell(const CellText& cell, char separator) {
  std::string text = cell.text;
  if (cell.number && separator == ';') std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

const AnswerScore* ScoreOf(const RowScore& score, const std::string& column) {
  for (const AnswerScore& a : score.answers) {
    if (a.column == column) return &a;
  }
  return nullptr;
}

CellText PointsCell(double points) { return {PointsText(points), true}; }

RowTexts TextsOf(const GradedRow& row, const RowScore& score, const std::vector<std::string>& answerColumns) {
  RowTexts texts;
  texts.variant = PlainText(row.variant);
  for (const auto& r : row.residuals) texts.residuals.push_back(ResidualTextOf(r));
  texts.points = PointsCell(score.earned);
  texts.maximum = PointsCell(score.maximum);
  // In the order of the output's answer columns.
  for (const std::string& column : answerColumns) {
    const auto line =
        std::find_if(row.answers.begin(), row.answers.end(), [&](const AnswerLine& a) { return a.column == column; });
    if (line == row.answers.end()) {
      texts.answers.push_back({});
      continue;
    }
    AnswerTexts answer{CellText{line->given, false}, NumberText(line->answer), NumberText(line->reference),
                       ResidualTextOf(line->share), CellText{}, CellText{}, CellText{}};
    if (const AnswerScore* a = ScoreOf(score, column)) {
      if (a->error) answer[4] = {ErrorFigure(*a->error), std::isfinite(*a->error)};
      answer[5] = PointsCell(a->earned);
      if (a->cause) answer[6] = {std::string(CauseWord(*a->cause)), false};
    }
    texts.answers.push_back(answer);
  }
  return texts;
}

std::size_t DisplayWidth(const std::string& text) {
  std::size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

// Aligned columns separated by two blanks; the first row is the head.
std::string Aligned(const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) line += std::string(widths[i] - DisplayWidth(row[i]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

std::string ErrorText(const RowError& e) { return Tr("column {1}: {2} {3}", Quoted(e.column), Quoted(e.cell), e.why); }

nlohmann::json NumberJson(const std::optional<float>& x) {
  if (!x) return nullptr;
  return {{"value", static_cast<double>(*x)}, {"plain", PlainText(*x)}, {"exact", ExactText(*x)}};
}

nlohmann::json ResidualJson(const std::optional<Residual>& r) {
  if (!r) return nullptr;
  switch (r->kind) {
    case Residual::Kind::Value:
      return {{"kind", "value"},
              {"text", ResidualCell(*r)},
              {"value", static_cast<double>(r->value)},
              {"exact", ExactText(r->value)}};
    case Residual::Kind::TooLarge:
      return {{"kind", "too_large"}, {"text", ResidualCell(*r)}};
    case Residual::Kind::Remark:
      break;
  }
  return {{"kind", "remark"}, {"text", ResidualCell(*r)}};
}

// The rows in file order: graded ones by index, refused ones with their errors (both lists
// are in file order, so one pass pairs them).
template <class Graded, class Refused>
void ForEachRow(const GradeResult& result, Graded graded, Refused refused) {
  std::size_t g = 0, r = 0, e = 0;
  while (g < result.graded.size() || r < result.refused.size()) {
    if (r == result.refused.size() || (g < result.graded.size() && result.graded[g].line < result.refused[r].line)) {
      graded(g);
      ++g;
      continue;
    }
    const RefusedRow& row = result.refused[r++];
    while (e < result.errors.size() && result.errors[e].line < row.line) ++e;
    std::vector<const RowError*> errors;
    for (; e < result.errors.size() && result.errors[e].line == row.line; ++e) errors.push_back(&result.errors[e]);
    refused(row, errors);
  }
}

// One text per graded row, formed in chunks side by side.
template <class Form>
std::vector<std::string> PerGradedRow(std::size_t count, Form form) {
  std::vector<std::string> texts;
  texts.reserve(count);
  auto part = [&](std::size_t begin, std::size_t end) {
    std::vector<std::string> formed;
    for (std::size_t g = begin; g < end; ++g) formed.push_back(form(g));
    return formed;
  };
  for (auto& formed : InChunks(count, part)) std::move(formed.begin(), formed.end(), std::back_inserter(texts));
  return texts;
}

}  // namespace

std::string ResidualCell(const Residual& residual) {
  std::string text = frame::ResidualText(residual);
  if (residual.kind == Residual::Kind::Value && !text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

Flag ParseFlag(const std::string& text) {
  Flag flag;
  std::string number = text;
  if (number.rfind("rel:", 0) == 0) {
    flag.relative = true;
    number.erase(0, 4);
  }
  std::size_t used = 0;
  try {
    flag.value = std::stod(number, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != number.size() || !std::isfinite(flag.value) || flag.value <= 0) {
    throw std::invalid_argument(Tr("--flag must be a positive number R or rel:R, not \"{1}\"", text));
  }
  return flag;
}

GradeSummary Summarise(const GradeResult& result, const std::vector<RowScore>& scores, std::optional<Flag> flag) {
  GradeSummary summary;
  summary.causes = CountCauses(scores);
  for (std::size_t c = 0; c < result.residualColumns.size(); ++c) {
    ResidualSummary s;
    s.column = result.residualColumns[c];
    std::vector<float> values;
    for (const GradedRow& row : result.graded) {
      if (IsNumber(row.residuals[c])) values.push_back(row.residuals[c]->value);
    }
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    if (!values.empty()) {
      const std::size_t mid = values.size() / 2;
      s.median = values.size() % 2 ? values[mid] : frame::Single((frame::Ext(values[mid - 1]) + values[mid]) / 2);
      s.maximum = values.back();
    }
    summary.residuals.push_back(s);
  }
  if (flag) {
    for (std::size_t g = 0; g < result.graded.size(); ++g) {
      const GradedRow& row = result.graded[g];
      const bool remark = std::any_of(row.residuals.begin(), row.residuals.end(),
                                      [&](const auto& r) { return r && r->kind != Residual::Kind::Value; });
      const bool above =
          flag->relative
              ? std::any_of(scores[g].answers.begin(), scores[g].answers.end(),
                            [&](const AnswerScore& a) { return a.error && *a.error > flag->value; })
              : std::any_of(row.residuals.begin(), row.residuals.end(),
                            [&](const auto& r) { return IsNumber(r) && r->value > flag->value; });
      if (remark || above) summary.flagged.push_back(&row);
    }
  }
  return summary;
}

GradeReport::GradeReport(const GradeResult& result, const std::vector<RowScore>& scores, std::optional<Flag> flag,
                         bool figures)
    : result_(result), scores_(scores), flag_(flag), summary_(Summarise(result, scores, flag)) {
  if (figures) figures_ = ComputeClassFigures(result, scores);
  auto form = [&](std::size_t begin, std::size_t end) {
    std::vector<RowTexts> part;
    for (std::size_t g = begin; g < end; ++g) part.push_back(TextsOf(result.graded[g], scores[g], result.answerColumns));
    return part;
  };
  texts_.reserve(result.graded.size());
  for (auto& part : InChunks(result.graded.size(), form))
    std::move(part.begin(), part.end(), std::back_inserter(texts_));
}

std::string GradeReport::Csv() const {
  const GradeResult& result = result_;
  const char sep = result.separator;
  std::vector<std::string> head{"line", std::string(kStudentColumn)};
  head.insert(head.end(), result.identityColumns.begin(), result.identityColumns.end());
  head.emplace_back(kVariantColumn);
  head.insert(head.end(), result.residualColumns.begin(), result.residualColumns.end());
  head.insert(head.end(), {"points", "max_points"});
  for (const std::string& column : result.answerColumns) {
    for (std::string_view part : kAnswerParts) head.push_back(column + std::string(part));
  }
  head.push_back("errors");
  auto cellOf = [sep](std::string& csv, const CellText& text) {
    csv += sep;
    AppendCsvCell(csv, CsvCell(text, sep), sep);
  };
  const std::vector<std::string> lines = PerGradedRow(result.graded.size(), [&](std::size_t g) {
    const GradedRow& row = result.graded[g];
    const RowTexts& texts = texts_[g];
    std::string csv = std::to_string(row.line);
    auto cell = [&](const CellText& text) { cellOf(csv, text); };
    cell({SpreadsheetText(row.student), false});
    for (const std::string& id : row.identity) cell({SpreadsheetText(id), false});
    cell({texts.variant, true});
    for (const CellText& r : texts.residuals) cell(r);
    cell(texts.points);
    cell(texts.maximum);
    for (const auto& answer : texts.answers) {
      for (const CellText& text : answer) cell(text);
    }
    csv += sep;  // no errors
    csv += '\n';
    return csv;
  });
  std::string csv = (result.byteOrderMark ? std::string(kByteOrderMark) : "") + CsvLine(head, sep);
  ForEachRow(
      result, [&](std::size_t g) { csv += lines[g]; },
      [&](const RefusedRow& row, const std::vector<const RowError*>& rowErrors) {
        // The student's cells as written, in the places a graded row gives them (text cells kept from
        // running as formulas).
        std::vector<std::string> cells{std::to_string(row.line), SpreadsheetText(row.student)};
        for (const std::string& id : row.identity) cells.push_back(SpreadsheetText(id));
        cells.push_back(SpreadsheetText(row.variant));
        cells.resize(cells.size() + result.residualColumns.size() + 2);
        for (const std::string& given : row.answers) {
          cells.push_back(SpreadsheetText(given));
          cells.resize(cells.size() + kAnswerParts.size() - 1);
        }
        std::string errors;
        for (const RowError* e : rowErrors) errors += (errors.empty() ? "" : "; ") + ErrorText(*e);
        cells.push_back(SpreadsheetText(errors));
        csv += CsvLine(cells, sep);
      });
  return csv;
}

std::string GradeReport::Text() const {
  const GradeResult& result = result_;
  const std::vector<std::string> blocks = PerGradedRow(result.graded.size(), [&](std::size_t g) {
    const GradedRow& row = result.graded[g];
    const RowTexts& texts = texts_[g];
    std::string text = Tr("line {1}  {2}  variant {3}  points {4} of {5}", row.line, VisibleText(row.student), texts.variant,
                          texts.points.text, texts.maximum.text) +
                       "\n";
    std::vector<std::vector<std::string>> residuals;
    for (std::size_t c = 0; c < row.residuals.size(); ++c) {
      if (row.residuals[c]) residuals.push_back({result.residualColumns[c], texts.residuals[c].text});
    }
    text += Aligned(residuals, "  ");
    std::vector<std::vector<std::string>> answers{
        {Tr("answer"), Tr("given"), Tr("reference"), Tr("share"), Tr("error"), Tr("points"), Tr("likely cause")}};
    for (std::size_t a = 0; a < texts.answers.size(); ++a) {
      const AnswerTexts& cells = texts.answers[a];
      if (cells[1].text.empty() && cells[2].text.empty()) continue;  // a coefficient beyond the degree
      answers.push_back({result.answerColumns[a], cells[0].text, cells[2].text, cells[3].text, cells[4].text,
                         cells[5].text, cells[6].text});
    }
    text += Aligned(answers, "    ") + "\n";
    return text;
  });
  std::string text;
  std::vector<std::vector<std::string>> refusedList;
  ForEachRow(
      result, [&](std::size_t g) { text += blocks[g]; },
      [&](const RefusedRow& row, const std::vector<const RowError*>& rowErrors) {
        text += Tr("line {1}  {2}  refused", row.line, VisibleText(row.student)) + "\n";
        for (const RowError* e : rowErrors) text += "  " + VisibleText(ErrorText(*e)) + "\n";
        text += "\n";
        refusedList.push_back({Tr("line {1}", row.line), VisibleText(row.student),
                               rowErrors.empty() ? "" : VisibleText(ErrorText(*rowErrors.front()))});
      });
  const GradeSummary& summary = summary_;
  text += Tr("rows graded: {1}, rows refused: {2}", result.graded.size(), result.refused.size()) + "\n";
  text += Aligned(refusedList, "  ");
  std::vector<std::vector<std::string>> figures{{Tr("residual"), Tr("count"), Tr("median"), Tr("maximum")}};
  for (const ResidualSummary& s : summary.residuals) {
    figures.push_back({s.column, std::to_string(s.count), Plain(s.median), Plain(s.maximum)});
  }
  text += Aligned(figures, "");
  if (!summary.causes.empty()) {
    std::vector<std::vector<std::string>> causes{{Tr("likely cause"), Tr("answers")}};
    for (const auto& [cause, count] : summary.causes) {
      causes.push_back({std::string(CauseWord(cause)) + " (" + CauseText(cause) + ")", std::to_string(count)});
    }
    text += Aligned(causes, "");
  }
  if (flag_) {
    text += (flag_->relative ? Tr("rows with an answer's error above {1} (or with a remark): {2}",
                                  PointsText(flag_->value), summary.flagged.size())
                             : Tr("rows above {1} (or with a remark): {2}", PointsText(flag_->value),
                                  summary.flagged.size())) +
            "\n";
    for (const GradedRow* row : summary.flagged) {
      text += "  " + Tr("line {1}  {2}", row->line, VisibleText(row->student)) + "\n";
    }
  }
  return text;
}

std::string GradeReport::Json(const std::string& input) const {
  using nlohmann::json;
  const GradeResult& result = result_;
  json rows = json::array();
  for (std::size_t g = 0; g < result.graded.size(); ++g) {
    const GradedRow& row = result.graded[g];
    const RowScore& score = scores_[g];
    json residuals = json::object();
    for (std::size_t c = 0; c < row.residuals.size(); ++c) {
      residuals[result.residualColumns[c]] = ResidualJson(row.residuals[c]);
    }
    json answers = json::array();
    for (const AnswerLine& a : row.answers) {
      json answer = {{"column", a.column},
                     {"given", a.given},
                     {"answer", NumberJson(a.answer)},
                     {"reference", NumberJson(a.reference)},
                     {"share", ResidualJson(a.share)}};
      if (const AnswerScore* s = ScoreOf(score, a.column)) {
        answer["error_kind"] = s->kind == AnswerKind::Absolute ? "absolute" : "relative";
        answer["error"] = s->error && std::isfinite(*s->error) ? json(*s->error) : json(nullptr);
        answer["tolerance"] = s->tolerance;
        answer["verdict"] = VerdictWord(s->verdict);
        answer["points"] = s->earned;
        answer["max_points"] = s->points;
        answer["cause"] = s->cause ? json(CauseWord(*s->cause)) : json(nullptr);
      }
      answers.push_back(answer);
    }
    json entry = {{"line", row.line},
                  {"student", row.student},
                  {"variant", NumberJson(row.variant)},
                  {"residuals", residuals},
                  {"points", score.earned},
                  {"max_points", score.maximum},
                  {"answers", answers}};
    for (std::size_t i = 0; i < result.identityColumns.size(); ++i) entry[result.identityColumns[i]] = row.identity[i];
    rows.push_back(entry);
  }
  json errors = json::array();
  for (const RowError& e : result.errors) {
    errors.push_back({{"line", e.line}, {"column", e.column}, {"cell", e.cell}, {"message", e.why}});
  }
  json refused = json::array();
  ForEachRow(
      result, [](std::size_t) {},
      [&](const RefusedRow& row, const std::vector<const RowError*>& rowErrors) {
        json cells = json::object();
        for (std::size_t a = 0; a < result.answerColumns.size(); ++a) cells[result.answerColumns[a]] = row.answers[a];
        refused.push_back({{"line", row.line},
                           {"student", row.student},
                           {"variant", row.variant},
                           {"cells", cells},
                           {"reason", rowErrors.empty() ? "" : ErrorText(*rowErrors.front())}});
      });
  const GradeSummary& summary = summary_;
  json figures = json::object();
  for (const ResidualSummary& s : summary.residuals) {
    figures[s.column] = {{"count", s.count}, {"median", NumberJson(s.median)}, {"maximum", NumberJson(s.maximum)}};
  }
  json causes = json::object();
  for (const auto& [cause, count] : summary.causes) causes[std::string(CauseWord(cause))] = count;
  json flagged = json::array();
  for (const GradedRow* row : summary.flagged) flagged.push_back({{"line", row->line}, {"student", row->student}});
  json document = {
      {"schema", kGradeSchema},
      {"program", NameOf(result.program)},
      {"input", input},
      {"separator", std::string(1, result.separator)},
      {"residual_columns", result.residualColumns},
      {"answer_columns", result.answerColumns},
      {"identity_columns", result.identityColumns},
      {"rows", rows},
      {"errors", errors},
      {"summary",
       {{"rows_graded", result.graded.size()},
        {"rows_refused", result.refused.size()},
        {"refused", refused},
        {"residuals", figures},
        {"causes", causes},
        {"flag", flag_ && !flag_->relative ? json(flag_->value) : json(nullptr)},
        {"flag_relative", flag_ && flag_->relative ? json(flag_->value) : json(nullptr)},
        {"flagged", flagged}}},
      {"class", ClassFiguresJson(figures_ ? *figures_ : ComputeClassFigures(result, scores_))},
  };
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string GradeReport::ReportHtml(const std::string& input) const {
  return ClassReportHtml(figures_ ? *figures_ : ComputeClassFigures(result_, scores_), result_.program, input);
}

std::string ErrorMessage(const std::string& file, const RowError& error) {
  return file + ":" + std::to_string(error.line) + ": " + ErrorText(error);
}

}  // namespace labkit

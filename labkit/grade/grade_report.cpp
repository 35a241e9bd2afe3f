#include "grade/grade_report.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "arithmetic.h"
#include "io/csv_table.h"
#include "io/json_text.h"
#include "io/row_chunks.h"
#include "io/visible_text.h"
#include "bit_cast.h"
#include "document/kept_forms.h"
#include "document/single_forms.h"
#include "document/wrapped_text.h"
#include "grade/class_report.h"
#include "language/texts.h"

namespace labkit {
namespace {

using frame::Residual;
using namespace std::string_view_literals;

std::string Plain(const std::optional<float>& x) { return x ? PlainText(*x) : ""; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsNumber(const std::optional<Residual>& r) { return r && r->kind == Residual::Kind::Value; }

// The cells below are formed in place, into the room the row before left them.
void SetNumber(CellText& cell, const std::optional<float>& x) {
  cell.text.clear();
  if (x) AppendPlainText(cell.text, *x);
  cell.number = true;
}

void SetResidual(CellText& cell, const std::optional<Residual>& r) {
  cell.text.clear();
  cell.number = IsNumber(r);
  if (!r) return;
  // A residual's number is its plain form (ResidualCell's).
  if (r->kind == Residual::Kind::Value) {
    AppendPlainText(cell.text, r->value);
  } else {
    cell.text = ResidualCell(*r);
  }
}

void SetText(CellText& cell, std::string_view text) {
  cell.text.assign(text);
  cell.number = false;
}

// A cell of a graded row appended to its CSV line: a number in the file's decimal mark, a text
// kept from running as a formula.
void AppendRowCell(std::string& csv, std::string_view text, bool number, char separator) {
  csv += separator;
  if (!number) {
    // Only a text beginning like a formula can need the guard.
    const bool formulaStart = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    AppendCsvCell(csv, formulaStart ? SpreadsheetText(text) : text, separator);
    return;
  }
  // A number's digits, sign, point and exponent never need quotes, in either separator (a
  // decimal comma goes with ";").
  const std::size_t start = csv.size();
  csv += text;
  if (separator == ';') std::replace(csv.begin() + static_cast<std::ptrdiff_t>(start), csv.end(), '.', ',');
}

void AppendRowCell(std::string& csv, const CellText& cell, char separator) {
  AppendRowCell(csv, cell.text, cell.number, separator);
}

// The item named `column`, looked for from `at` on (a row's answers, its scores and the answer
// columns share one order), or null.
template <class Item>
const Item* NamedFrom(const std::vector<Item>& items, std::size_t& at, const std::string& column) {
  for (std::size_t tried = 0; tried < items.size(); ++tried, at = (at + 1) % items.size()) {
    if (items[at].column == column) return &items[at];
  }
  return nullptr;
}

CellText PointsCell(double points) { return {PointsText(points), true}; }

// The row's texts into `texts`, whose room is kept from the row before.
void FormTexts(RowTexts& texts, const GradedRow& row, const RowScore& score, const std::vector<std::string>& answerColumns) {
  texts.variant = VariantText(row.variant);
  texts.residuals.resize(row.residuals.size());
  for (std::size_t c = 0; c < row.residuals.size(); ++c) SetResidual(texts.residuals[c], row.residuals[c]);
  texts.points = PointsCell(score.earned);
  texts.maximum = PointsCell(score.maximum);
  // In the order of the output's answer columns.
  texts.answers.resize(answerColumns.size());
  std::size_t lineAt = 0, scoreAt = 0;
  for (std::size_t c = 0; c < answerColumns.size(); ++c) {
    AnswerTexts& answer = texts.answers[c];
    for (CellText& cell : answer) SetText(cell, "");
    const AnswerLine* line = NamedFrom(row.answers, lineAt, answerColumns[c]);
    if (line == nullptr) continue;
    SetText(answer[0], line->given);
    SetNumber(answer[1], line->answer);
    SetNumber(answer[2], line->reference);
    SetResidual(answer[3], line->share);
    if (const AnswerScore* a = NamedFrom(score.answers, scoreAt, answerColumns[c])) {
      if (a->error) answer[4] = {ErrorFigure(*a->error), std::isfinite(*a->error)};
      answer[5] = PointsCell(a->earned);
      if (a->cause) SetText(answer[6], CauseWord(*a->cause));
    }
  }
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

// A name in the text table: at most this many characters, so that a row's heading keeps to
// the screen's width.
constexpr std::size_t kNameColumns = 30;

std::string NameText(const std::string& student) {
  // Most names are short printable ASCII, which both leave as it is.
  const bool plain = student.size() <= kNameColumns && std::all_of(student.begin(), student.end(), [](char c) {
                       return c >= ' ' && c <= '~';
                     });
  return plain ? student : Shortened(VisibleText(student), kNameColumns);
}

// One line of aligned columns separated by two blanks, the last one not padded; formed in place,
// its length known first.
template <std::size_t N>
void AppendAlignedLine(std::string& text, const std::array<std::string_view, N>& row,
                       const std::array<std::size_t, N>& widths, std::string_view indent) {
  // Blanks end no line: the cells after the last one with more than blanks add nothing, and
  // that one's own blanks at its end are dropped.
  std::size_t last = N;
  while (last > 0 && row[last - 1].find_first_not_of(' ') == std::string_view::npos) --last;
  if (last == 0) indent = indent.substr(0, indent.find_last_not_of(' ') + 1);
  std::size_t length = indent.size() + 1;
  std::array<std::size_t, N> padding{};  // each cell's blanks after it
  for (std::size_t i = 0; i + 1 < last; ++i) {
    padding[i] = widths[i] - DisplayWidth(row[i]) + 2;
    length += row[i].size() + padding[i];
  }
  const std::string_view end = last > 0 ? row[last - 1].substr(0, row[last - 1].find_last_not_of(' ') + 1) : "";
  length += end.size();
  const std::size_t start = text.size();
  text.resize(start + length);
  char* out = text.data() + start;
  out = std::copy(indent.begin(), indent.end(), out);
  for (std::size_t i = 0; i + 1 < last; ++i) {
    out = std::copy(row[i].begin(), row[i].end(), out);
    out = std::fill_n(out, padding[i], ' ');
  }
  out = std::copy(end.begin(), end.end(), out);
  *out = '\n';
}

// Aligned columns separated by two blanks; the first row is the head.
template <std::size_t N>
void AppendAligned(std::string& text, const std::vector<std::array<std::string_view, N>>& rows,
                   std::string_view indent) {
  std::array<std::size_t, N> widths{};
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < N; ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  for (const auto& row : rows) AppendAlignedLine(text, row, widths, indent);
}

// A cell with nothing in it is not shown as "": the reason says it.
std::string ErrorText(const RowError& e) {
  if (e.cell.empty()) return Tr("column {1} {2}", Quoted(e.column), e.why);
  return Tr("column {1}: {2} {3}", Quoted(e.column), Quoted(e.cell), e.why);
}

// A row's figures (points, tolerances, errors) as the JSON writes doubles; each thread keeps the
// last ones it wrote, most being the same few.
void AppendFigureJson(std::string& out, double x) {
  thread_local KeptForms<32, std::uint64_t> kept;
  const auto bits = frame::BitCast<std::uint64_t>(x);
  if (const auto text = kept.Find(bits)) return void(out += *text);
  const std::size_t start = out.size();
  AppendJsonNumber(out, x);
  kept.Keep(bits, std::string_view(out).substr(start));
}

void AppendFigureJson(std::string& out, const std::optional<double>& x) {
  if (x) {
    AppendFigureJson(out, *x);
  } else {
    out += "null"sv;
  }
}

// The JSON object of a single; each thread keeps the last ones it wrote (a class's answers are
// mostly the same singles).
void AppendNumberJson(std::string& out, const std::optional<float>& x) {
  if (!x) {
    out += "null"sv;
    return;
  }
  // {"value":-1.2345678901234567e-38,"plain":"-1.234568E-38","exact":"-1.2345678E-38"}
  thread_local KeptForms<96> kept;
  const auto bits = frame::BitCast<std::uint32_t>(*x);
  if (const auto text = kept.Find(bits)) return void(out += *text);
  const std::size_t start = out.size();
  out += "{\"value\":"sv;
  AppendJsonNumber(out, static_cast<double>(*x));
  // Both forms hold nothing a JSON string escapes.
  out += ",\"plain\":\""sv;
  AppendPlainText(out, *x);
  out += "\",\"exact\":\""sv;
  AppendExactText(out, *x);
  out += "\"}"sv;
  kept.Keep(bits, std::string_view(out).substr(start));
}

// The JSON object of a residual's number, kept per thread as the singles' are.
void AppendResidualValueJson(std::string& out, float value) {
  // {"kind":"value","text":"-1.234568E-38","value":-1.2345678901234567e-38,"exact":"-1.2345678E-38"}
  thread_local KeptForms<112> kept;
  const auto bits = frame::BitCast<std::uint32_t>(value);
  if (const auto text = kept.Find(bits)) return void(out += *text);
  const std::size_t start = out.size();
  // The text is the residual's plain form (ResidualCell's), which a JSON string takes as it is.
  out += "{\"kind\":\"value\",\"text\":\""sv;
  AppendPlainText(out, value);
  out += "\",\"value\":"sv;
  AppendJsonNumber(out, static_cast<double>(value));
  out += ",\"exact\":\""sv;
  AppendExactText(out, value);
  out += "\"}"sv;
  kept.Keep(bits, std::string_view(out).substr(start));
}

void AppendResidualJson(std::string& out, const std::optional<Residual>& r) {
  if (!r) {
    out += "null"sv;
    return;
  }
  switch (r->kind) {
    case Residual::Kind::Value:
      AppendResidualValueJson(out, r->value);
      return;
    case Residual::Kind::TooLarge:
      out += "{\"kind\":\"too_large\",\"text\":"sv;
      break;
    case Residual::Kind::Remark:
      out += "{\"kind\":\"remark\",\"text\":"sv;
      break;
  }
  AppendJsonString(out, ResidualCell(*r));
  out += '}';
}

nlohmann::json NumberJson(const std::optional<float>& x) {
  if (!x) return nullptr;
  return {{"value", static_cast<double>(*x)}, {"plain", PlainText(*x)}, {"exact", ExactText(*x)}};
}

// A small value of the document's head, as the JSON library writes it (text that is not UTF-8,
// such as a file's name, replaced).
std::string JsonValue(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A graded row as one line of the JSON's "rows", appended to `out`.
void AppendRowJson(std::string& out, const GradeResult& columns, const GradedRow& row, const RowScore& score) {
  out += "{\"line\":"sv;
  out += std::to_string(row.line);
  out += ",\"student\":"sv;
  AppendJsonString(out, row.student);
  for (std::size_t i = 0; i < columns.identityColumns.size(); ++i) {
    out += ',';
    AppendJsonKey(out, columns.identityColumns[i]);
    AppendJsonString(out, row.identity[i]);
  }
  out += ",\"variant\":"sv;
  AppendNumberJson(out, row.variant);
  out += ",\"residuals\":{"sv;
  for (std::size_t c = 0; c < row.residuals.size(); ++c) {
    if (c > 0) out += ',';
    AppendJsonKey(out, columns.residualColumns[c]);
    AppendResidualJson(out, row.residuals[c]);
  }
  out += "},\"points\":"sv;
  AppendFigureJson(out, score.earned);
  out += ",\"max_points\":"sv;
  AppendFigureJson(out, score.maximum);
  out += ",\"answers\":["sv;
  std::size_t scoreAt = 0;
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    const AnswerLine& a = row.answers[i];
    out += i > 0 ? ",{\"column\":"sv : "{\"column\":"sv;
    AppendJsonString(out, a.column);
    out += ",\"given\":"sv;
    AppendJsonString(out, a.given);
    out += ",\"answer\":"sv;
    AppendNumberJson(out, a.answer);
    out += ",\"reference\":"sv;
    AppendNumberJson(out, a.reference);
    out += ",\"share\":"sv;
    AppendResidualJson(out, a.share);
    if (const AnswerScore* s = NamedFrom(score.answers, scoreAt, a.column)) {
      out += s->kind == AnswerKind::Absolute ? ",\"error_kind\":\"absolute\",\"error\":"sv : ",\"error_kind\":\"relative\",\"error\":"sv;
      AppendFigureJson(out, s->error);
      out += ",\"tolerance\":"sv;
      AppendFigureJson(out, s->tolerance);
      out += ",\"verdict\":"sv;
      AppendJsonString(out, VerdictWord(s->verdict));
      out += ",\"points\":"sv;
      AppendFigureJson(out, s->earned);
      out += ",\"max_points\":"sv;
      AppendFigureJson(out, s->points);
      out += ",\"cause\":"sv;
      if (s->cause) {
        AppendJsonString(out, CauseWord(*s->cause));
      } else {
        out += "null"sv;
      }
    }
    out += '}';
  }
  out += "]}"sv;
}

// A graded row's line of the graded CSV, appended to `csv`; text cells kept from running as formulas.
void AppendRowCsv(std::string& csv, const GradeResult& columns, const GradedRow& row, const RowTexts& texts) {
  const char sep = columns.separator;
  csv += std::to_string(row.line);
  AppendRowCell(csv, row.student, false, sep);
  for (const std::string& id : row.identity) AppendRowCell(csv, id, false, sep);
  AppendRowCell(csv, texts.variant, true, sep);
  for (const CellText& r : texts.residuals) AppendRowCell(csv, r, sep);
  AppendRowCell(csv, texts.points, sep);
  AppendRowCell(csv, texts.maximum, sep);
  for (const auto& answer : texts.answers) {
    for (const CellText& text : answer) AppendRowCell(csv, text, sep);
  }
  csv += sep;  // no errors
  csv += '\n';
}

// The aligned lines of a row's block, their room kept from one row to the next.
struct TableScratch {
  std::vector<std::array<std::string_view, 2>> residuals;
  std::vector<std::array<std::string_view, 6>> answers;
  std::vector<const std::string*> causeLines;  // the line under each answer, or null
};

// A graded row's block of the text table, appended to `text`.
void AppendRowText(std::string& text, const GradeResult& columns, const TableWords& words, const GradedRow& row,
                   const RowScore& score, const RowTexts& texts, TableScratch& scratch) {
  const std::string line = std::to_string(row.line), name = NameText(row.student);
  const std::array<std::string_view, 5> heading{line, name, texts.variant, texts.points.text, texts.maximum.text};
  AppendFilledPlaces(text, words.heading, heading);
  text += '\n';
  scratch.residuals.clear();
  for (std::size_t c = 0; c < row.residuals.size(); ++c) {
    if (row.residuals[c]) scratch.residuals.push_back({columns.residualColumns[c], texts.residuals[c].text});
  }
  AppendAligned(text, scratch.residuals, "  ");
  // The likely cause goes on a line of its own: as a column it would take the table past 80.
  const auto& head = words.answerHead;
  scratch.answers.assign(1, {head[0], head[1], head[2], head[3], head[4], head[5]});
  scratch.causeLines.assign(1, nullptr);
  std::size_t scoreAt = 0;
  for (std::size_t a = 0; a < texts.answers.size(); ++a) {
    const AnswerTexts& cells = texts.answers[a];
    if (cells[1].text.empty() && cells[2].text.empty()) continue;  // a coefficient beyond the degree
    scratch.answers.push_back({columns.answerColumns[a], cells[0].text, cells[2].text, cells[3].text, cells[4].text,
                               cells[5].text});
    const AnswerScore* answer = NamedFrom(score.answers, scoreAt, columns.answerColumns[a]);
    scratch.causeLines.push_back(answer && answer->cause ? &words.causeLines[static_cast<std::size_t>(*answer->cause)]
                                                         : nullptr);
  }
  std::array<std::size_t, 6> widths{};
  for (const auto& cells : scratch.answers) {
    for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
  }
  for (std::size_t r = 0; r < scratch.answers.size(); ++r) {
    AppendAlignedLine(text, scratch.answers[r], widths, "    ");
    if (scratch.causeLines[r]) text += *scratch.causeLines[r];
  }
  text += '\n';
}

// The rows of a batch in file order: graded ones by index, refused ones with their errors (both
// lists are in file order, so one pass pairs them).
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

// A list of the text's records, their N cells a tab apart (the visible texts hold no tab), to
// `out` in aligned columns.
template <std::size_t N>
void CopyAligned(SpillFile& list, const std::array<std::size_t, N>& widths, const TextSink& out) {
  std::string record;
  list.CopyTo([&](std::string_view piece) {
    std::string lines;
    for (const char c : piece) {
      if (c != '\n') {
        record += c;
        continue;
      }
      std::array<std::string_view, N> cells;
      std::string_view rest = record;
      for (std::size_t i = 0; i + 1 < N; ++i) {
        const std::size_t tab = rest.find('\t');
        cells[i] = rest.substr(0, tab);
        rest.remove_prefix(tab + 1);
      }
      cells[N - 1] = rest;
      AppendAlignedLine<N>(lines, cells, widths, "  ");
      record.clear();
    }
    out(lines);
  });
}

// Pieces of a JSON array, each on a line of its own, `indent` deep.
void ArrayItem(std::string& out, int& count, std::string_view item, const char* indent) {
  out += count++ > 0 ? ",\n" : "\n";
  out += indent;
  out += item;
}

}  // namespace

TableWords::TableWords()
    : heading(TrPattern("line {1}  {2}  variant {3}  points {4} of {5}")),
      refused(TrPattern("line {1}  {2}  refused")),
      answerHead{Tr("answer"), Tr("given"), Tr("reference"), Tr("share"), Tr("error"), Tr("points")} {
  constexpr std::string_view kIndent = "      ";
  for (std::size_t c = 0; c < kCauses.size(); ++c) {
    const std::string wrapped = Wrapped(
        Tr("likely cause: {1}", std::string(CauseWord(kCauses[c])) + " (" + CauseText(kCauses[c]) + ")"),
        80 - kIndent.size());
    for (std::size_t at = 0, end; at < wrapped.size(); at = end + 1) {
      end = wrapped.find('\n', at);
      causeLines[c] += std::string(kIndent) + wrapped.substr(at, end - at + 1);
    }
  }
}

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

bool IsFlagged(const GradedRow& row, const RowScore& score, const Flag& flag) {
  const bool remark = std::any_of(row.residuals.begin(), row.residuals.end(),
                                  [&](const auto& r) { return r && r->kind != Residual::Kind::Value; });
  const bool above = flag.relative ? std::any_of(score.answers.begin(), score.answers.end(),
                                                 [&](const AnswerScore& a) { return a.error && *a.error > flag.value; })
                                   : std::any_of(row.residuals.begin(), row.residuals.end(),
                                                 [&](const auto& r) { return IsNumber(r) && r->value > flag.value; });
  return remark || above;
}

ResidualTally::ResidualTally(const std::vector<std::string>& columns) : columns_(columns), values_(columns.size()) {}

void ResidualTally::Add(const GradeResult& batch) {
  for (const GradedRow& row : batch.graded) {
    for (std::size_t c = 0; c < values_.size(); ++c) {
      if (IsNumber(row.residuals[c])) values_[c].push_back(row.residuals[c]->value);
    }
  }
}

std::vector<ResidualSummary> ResidualTally::Summaries() const {
  std::vector<ResidualSummary> summaries;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    ResidualSummary s;
    s.column = columns_[c];
    std::vector<float> values = values_[c];
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    if (!values.empty()) {
      const std::size_t mid = values.size() / 2;
      s.median = values.size() % 2 ? values[mid] : frame::Single((frame::Ext(values[mid - 1]) + values[mid]) / 2);
      s.maximum = values.back();
    }
    summaries.push_back(s);
  }
  return summaries;
}

GradeReport::GradeReport(const GradeResult& columns, std::optional<Flag> flag, GradeOutputs outputs)
    : columns_(columns), flag_(flag), outputs_(std::move(outputs)), residuals_(columns.residualColumns) {
  columns_.graded.clear();
  columns_.refused.clear();
  columns_.errors.clear();
  if (outputs_.figures || outputs_.format == DocumentFormat::Json) tally_.emplace(columns.answerColumns);
  if (outputs_.csv) {
    std::vector<std::string> head{"line", std::string(kStudentColumn)};
    head.insert(head.end(), columns.identityColumns.begin(), columns.identityColumns.end());
    head.emplace_back(kVariantColumn);
    head.insert(head.end(), columns.residualColumns.begin(), columns.residualColumns.end());
    head.insert(head.end(), {"points", "max_points"});
    for (const std::string& column : columns.answerColumns) {
      for (std::string_view part : kAnswerParts) head.push_back(column + std::string(part));
    }
    head.push_back("errors");
    outputs_.csv((columns.byteOrderMark ? std::string(kByteOrderMark) : "") + CsvLine(head, columns.separator));
  }
  if (outputs_.document && outputs_.format == DocumentFormat::Json) {
    using nlohmann::json;
    outputs_.document("{\n  \"schema\": " + JsonValue(std::string(kGradeSchema)) + ",\n  \"program\": " +
                      JsonValue(std::string(NameOf(columns.program))) + ",\n  \"input\": " + JsonValue(outputs_.input) +
                      ",\n  \"separator\": " + JsonValue(std::string(1, columns.separator)) +
                      ",\n  \"residual_columns\": " + JsonValue(columns.residualColumns) +
                      ",\n  \"answer_columns\": " + JsonValue(columns.answerColumns) +
                      ",\n  \"identity_columns\": " + JsonValue(columns.identityColumns) + ",\n  \"rows\": [");
  }
}

void GradeReport::Add(const GradeResult& batch, const std::vector<RowScore>& scores) {
  residuals_.Add(batch);
  CountCauses(scores, causes_);
  if (tally_) tally_->Add(batch, scores);
  const bool json = outputs_.format == DocumentFormat::Json;
  // Each graded row's texts, formed in chunks side by side, each chunk into the room an earlier
  // batch's chunk left (a fresh buffer's pages cost more than forming the text in them).
  auto form = [&](std::size_t begin, std::size_t end) {
    FormedRows part;
    {
      const std::lock_guard<std::mutex> lock(spareMutex_);
      if (!spareParts_.empty()) {
        part = std::move(spareParts_.back());
        spareParts_.pop_back();
      }
    }
    part.csv.clear();
    part.document.clear();
    part.csvEnds.clear();
    part.documentEnds.clear();
    RowTexts texts;
    TableScratch scratch;
    for (std::size_t g = begin; g < end; ++g) {
      const GradedRow& row = batch.graded[g];
      if (outputs_.csv || (outputs_.document && !json)) FormTexts(texts, row, scores[g], columns_.answerColumns);
      if (outputs_.csv) AppendRowCsv(part.csv, columns_, row, texts);
      // A JSON row comes after the one before it: the very first one drops the comma.
      if (outputs_.document && json) {
        part.document += ",\n    ";
        AppendRowJson(part.document, columns_, row, scores[g]);
      }
      if (outputs_.document && !json) AppendRowText(part.document, columns_, words_, row, scores[g], texts, scratch);
      part.csvEnds.push_back(part.csv.size());
      part.documentEnds.push_back(part.document.size());
    }
    return part;
  };
  std::vector<FormedRows> parts = InChunks(batch.graded.size(), form);
  // The graded rows go out straight from their chunks' texts, a run of consecutive ones at a
  // time; a refused row between them breaks the run.
  struct Run {
    const FormedRows* part = nullptr;
    std::size_t first = 0, end = 0;  // rows of the part
  } run;
  std::size_t part = 0, rowOfPart = 0;  // where graded row g lies
  auto flush = [&] {
    if (run.part == nullptr || run.first == run.end) return;
    const auto span = [&](const std::string& text, const std::vector<std::size_t>& ends) {
      const std::size_t begin = run.first == 0 ? 0 : ends[run.first - 1];
      return std::string_view(text).substr(begin, ends[run.end - 1] - begin);
    };
    if (outputs_.csv) outputs_.csv(span(run.part->csv, run.part->csvEnds));
    if (outputs_.document) {
      std::string_view document = span(run.part->document, run.part->documentEnds);
      if (json && !documentStarted_) document.remove_prefix(1);
      outputs_.document(document);
    }
    documentStarted_ = true;
    run.first = run.end;
  };
  ForEachRow(
      batch,
      [&](std::size_t g) {
        while (rowOfPart == parts[part].csvEnds.size()) {
          ++part;
          rowOfPart = 0;
        }
        if (run.part != &parts[part]) {
          flush();
          run = {&parts[part], rowOfPart, rowOfPart};
        }
        ++run.end;
        ++rowOfPart;
        ++graded_;
        if (flag_ && IsFlagged(batch.graded[g], scores[g], *flag_)) {
          const GradedRow& row = batch.graded[g];
          if (json) {
            std::string item = "{\"line\":" + std::to_string(row.line) + ",\"student\":";
            AppendJsonString(item, row.student);
            std::string piece;
            ArrayItem(piece, flagged_, item + "}", "      ");
            flaggedList_.Append(piece);
          } else {
            ++flagged_;
            // Aligned once every row is known, as the refused rows are.
            const std::string line = Tr("line {1}", row.line), name = NameText(row.student);
            flaggedLineWidth_ = std::max(flaggedLineWidth_, DisplayWidth(line));
            flaggedList_.Append(line + "\t" + name + "\n");
          }
        }
      },
      [&](const RefusedRow& row, const std::vector<const RowError*>& errors) {
        flush();
        if (outputs_.csv) {
          // The student's cells as written, in the places a graded row gives them (text cells kept
          // from running as formulas).
          std::vector<std::string> cells{std::to_string(row.line), SpreadsheetText(row.student)};
          for (const std::string& id : row.identity) cells.push_back(SpreadsheetText(id));
          cells.push_back(SpreadsheetText(row.variant));
          cells.resize(cells.size() + columns_.residualColumns.size() + 2);
          for (const std::string& given : row.answers) {
            cells.push_back(SpreadsheetText(given));
            cells.resize(cells.size() + kAnswerParts.size() - 1);
          }
          std::string list;
          for (const RowError* e : errors) list += (list.empty() ? "" : "; ") + ErrorText(*e);
          cells.push_back(SpreadsheetText(list));
          outputs_.csv(CsvLine(cells, columns_.separator));
        }
        if (outputs_.document && !json) {
          std::string document = FillPlaces(words_.refused, {std::to_string(row.line), NameText(row.student)}) + "\n";
          for (const RowError* e : errors) document += "  " + VisibleText(ErrorText(*e)) + "\n";
          document += "\n";
          outputs_.document(document);
        }
        AddRefused(row, errors);
      });
  flush();
  for (FormedRows& formed : parts) spareParts_.push_back(std::move(formed));
}

// A refused row to the lists that end the document.
void GradeReport::AddRefused(const RefusedRow& row, const std::vector<const RowError*>& errors) {
  if (outputs_.format == DocumentFormat::Json) {
    std::string piece;
    for (const RowError* e : errors) {
      std::string item = "{\"line\":" + std::to_string(e->line) + ",\"column\":";
      AppendJsonString(item, e->column);
      item += ",\"cell\":";
      AppendJsonString(item, e->cell);
      item += ",\"message\":";
      AppendJsonString(item, e->why);
      ArrayItem(piece, errors_, item + "}", "    ");
    }
    errorList_.Append(piece);
    std::string item = "{\"line\":" + std::to_string(row.line) + ",\"student\":";
    AppendJsonString(item, row.student);
    item += ",\"variant\":";
    AppendJsonString(item, row.variant);
    item += ",\"cells\":{";
    for (std::size_t a = 0; a < columns_.answerColumns.size(); ++a) {
      if (a > 0) item += ',';
      AppendJsonKey(item, columns_.answerColumns[a]);
      AppendJsonString(item, row.answers[a]);
    }
    item += "},\"reason\":";
    AppendJsonString(item, errors.empty() ? "" : ErrorText(*errors.front()));
    piece.clear();
    ArrayItem(piece, refused_, item + "}", "      ");
    refusedList_.Append(piece);
    return;
  }
  // The text's list, aligned once every row is known.
  const std::string line = Tr("line {1}", row.line), name = NameText(row.student);
  refusedWidths_[0] = std::max(refusedWidths_[0], DisplayWidth(line));
  refusedWidths_[1] = std::max(refusedWidths_[1], DisplayWidth(name));
  refusedList_.Append(line + "\t" + name + "\t" + (errors.empty() ? "" : VisibleText(ErrorText(*errors.front()))) + "\n");
  ++refused_;
}

void GradeReport::Finish() {
  if (!outputs_.document) return;
  if (outputs_.format == DocumentFormat::Json) {
    FinishJson();
  } else {
    FinishText();
  }
}

void GradeReport::FinishText() {
  const TextSink& out = outputs_.document;
  out(Tr("rows graded: {1}, rows refused: {2}", graded_, refused_) + "\n");
  CopyAligned<3>(refusedList_, {refusedWidths_[0], refusedWidths_[1], 0}, out);
  const std::vector<ResidualSummary> summaries = residuals_.Summaries();
  std::vector<std::array<std::string, 4>> cells{{Tr("residual"), Tr("count"), Tr("median"), Tr("maximum")}};
  for (const ResidualSummary& s : summaries) {
    cells.push_back({s.column, std::to_string(s.count), Plain(s.median), Plain(s.maximum)});
  }
  std::vector<std::array<std::string_view, 4>> figures;
  for (const auto& c : cells) figures.push_back({c[0], c[1], c[2], c[3]});
  std::string table;
  AppendAligned(table, figures, "");
  std::vector<std::array<std::string, 2>> causeCells{{Tr("likely cause"), Tr("answers")}};
  for (std::size_t c = 0; c < kCauses.size(); ++c) {
    if (causes_[c] == 0) continue;
    causeCells.push_back({std::string(CauseWord(kCauses[c])) + " (" + CauseText(kCauses[c]) + ")",
                          std::to_string(causes_[c])});
  }
  std::vector<std::array<std::string_view, 2>> causes;
  for (const auto& c : causeCells) causes.push_back({c[0], c[1]});
  if (causes.size() > 1) AppendAligned(table, causes, "");
  out(table);
  if (flag_) {
    out((flag_->relative
             ? Tr("rows with an answer's error above {1} (or with a remark): {2}", PointsText(flag_->value), flagged_)
             : Tr("rows above {1} (or with a remark): {2}", PointsText(flag_->value), flagged_)) +
        "\n");
    CopyAligned<2>(flaggedList_, {flaggedLineWidth_, 0}, out);
  }
}

void GradeReport::FinishJson() {
  using nlohmann::json;
  const TextSink& out = outputs_.document;
  out(graded_ > 0 ? "\n  ],\n  \"errors\": [" : "],\n  \"errors\": [");
  errorList_.CopyTo(out);
  out(std::string(errors_ > 0 ? "\n  ]" : "]") + ",\n  \"summary\": {\n    \"rows_graded\": " + std::to_string(graded_) +
      ",\n    \"rows_refused\": " + std::to_string(refused_) + ",\n    \"refused\": [");
  refusedList_.CopyTo(out);
  json figures = json::object();
  for (const ResidualSummary& s : residuals_.Summaries()) {
    figures[s.column] = {{"count", s.count}, {"median", NumberJson(s.median)}, {"maximum", NumberJson(s.maximum)}};
  }
  json causes = json::object();
  for (std::size_t c = 0; c < kCauses.size(); ++c) {
    if (causes_[c] > 0) causes[std::string(CauseWord(kCauses[c]))] = causes_[c];
  }
  out(std::string(refused_ > 0 ? "\n    ]" : "]") + ",\n    \"residuals\": " + JsonValue(figures) +
      ",\n    \"causes\": " + JsonValue(causes) +
      ",\n    \"flag\": " + JsonValue(flag_ && !flag_->relative ? json(flag_->value) : json(nullptr)) +
      ",\n    \"flag_relative\": " + JsonValue(flag_ && flag_->relative ? json(flag_->value) : json(nullptr)) +
      ",\n    \"flagged\": [");
  flaggedList_.CopyTo(out);
  out(std::string(flagged_ > 0 ? "\n    ]" : "]") + "\n  },\n  \"class\": " + ClassFiguresJson(Figures()) + "\n}\n");
}

ClassFigures GradeReport::Figures() const { return tally_ ? tally_->Figures() : ClassFigures{}; }

std::string ErrorMessage(const std::string& file, const RowError& error) {
  return file + ":" + std::to_string(error.line) + ": " + ErrorText(error);
}

}  // namespace labkit

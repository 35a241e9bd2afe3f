#include "grade/answer_points.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "io/row_chunks.h"
#include "language/texts.h"

namespace labkit {
namespace {

bool PositiveNumber(double x) { return std::isfinite(x) && x > 0; }

// As printf's "%.{precision}g" would write it, or "%.{precision}E" (scientific).
std::string Figure(double x, std::chars_format format, int precision) {
  char text[48];
  char* end = std::to_chars(text, text + sizeof text, x, format, precision).ptr;
  if (format == std::chars_format::scientific) {
    for (char* c = text; c != end; ++c) {
      if (*c == 'e') *c = 'E';
    }
  }
  return std::string(text, end);
}

}  // namespace

void CheckPointsRules(CheckedProgram program, const PointsRules& rules) {
  if (rules.rtol && !PositiveNumber(*rules.rtol)) throw std::invalid_argument(Tr("{1} must be a positive number", "--rtol"));
  if (rules.atol && !PositiveNumber(*rules.atol)) throw std::invalid_argument(Tr("{1} must be a positive number", "--atol"));
  if (rules.significantFigures) {
    if (rules.rtol) throw std::invalid_argument(Tr("--sig and --rtol both set the relative tolerance: give one"));
    if (*rules.significantFigures < 1 || *rules.significantFigures > 9) {
      throw std::invalid_argument(Tr("--sig must be a whole number of figures from 1 to 9"));
    }
  }
  if (rules.partial) {
    if (!PositiveNumber(rules.partial->tolerance)) {
      throw std::invalid_argument(Tr("{1} must be a positive number", "--partial's tolerance"));
    }
    if (!(rules.partial->fraction > 0 && rules.partial->fraction < 1)) {
      throw std::invalid_argument(Tr("--partial's fraction must lie between 0 and 1"));
    }
  }
  for (const auto& [column, points] : rules.points) {
    const auto rule = DefaultTolerance(program, column);
    if (!rule) {
      throw std::invalid_argument(Tr("--points: {1} has no answer column \"{2}\"", NameOf(program), column));
    }
    if (rule->kind == AnswerKind::StartData) {
      throw std::invalid_argument(Tr("--points: \"{1}\" is start data, which earns no points", column));
    }
    if (!(std::isfinite(points) && points >= 0)) {
      throw std::invalid_argument(Tr("--points: {1} must be worth a number of 0 or more", column));
    }
  }
}

AnswerTolerance ToleranceFor(CheckedProgram program, const std::string& column, const PointsRules& rules) {
  AnswerTolerance rule = DefaultTolerance(program, column).value_or(AnswerTolerance{AnswerKind::StartData, 0});
  if (rule.kind == AnswerKind::Relative) {
    if (rules.rtol) rule.tolerance = *rules.rtol;
    if (rules.significantFigures) rule.tolerance = 5 * std::pow(10.0, -*rules.significantFigures);
  } else if (rule.kind == AnswerKind::Absolute && rules.atol) {
    rule.tolerance = *rules.atol;
  }
  return rule;
}

namespace {

// An answer column's rule and worth under the rules.
struct ColumnRule {
  std::string column;
  AnswerTolerance rule;
  double points = 1;
};

std::vector<ColumnRule> ColumnRules(CheckedProgram program, const std::vector<std::string>& columns,
                                    const PointsRules& rules) {
  std::vector<ColumnRule> found;
  for (const std::string& column : columns) {
    ColumnRule c{column, ToleranceFor(program, column, rules), 1};
    if (const auto set = rules.points.find(column); set != rules.points.end()) c.points = set->second;
    found.push_back(c);
  }
  return found;
}

// `columns` hold every answer of the row; a row's answers come in their order, so each is
// looked for from the last one found.
RowScore ScoreWith(CheckedProgram program, const GradedRow& row, const PointsRules& rules,
                   const std::vector<ColumnRule>& columns) {
  RowScore score;
  // Each answer's column rule.
  std::vector<const ColumnRule*> ruleOf;
  std::vector<AnswerTolerance> tolerances;
  ruleOf.reserve(row.answers.size());
  tolerances.reserve(row.answers.size());
  std::size_t at = 0;
  for (const AnswerLine& line : row.answers) {
    std::size_t tried = 0;
    for (; tried < columns.size() && columns[at].column != line.column; ++tried) at = (at + 1) % columns.size();
    if (tried == columns.size()) throw std::logic_error("an answer outside the class's columns: " + line.column);
    ruleOf.push_back(&columns[at]);
    tolerances.push_back(columns[at].rule);
  }
  RowCauses causes(program, row, tolerances);
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    const AnswerLine& line = row.answers[i];
    const ColumnRule& column = *ruleOf[i];
    const AnswerTolerance& rule = column.rule;
    if (rule.kind == AnswerKind::StartData || !line.answer) continue;
    AnswerScore answer{
        line.column, rule.kind, rule.tolerance, std::nullopt, Verdict::NotCompared, column.points, 0, std::nullopt};
    if (line.reference) {
      const double error = AnswerError(rule.kind, *line.answer, *line.reference);
      answer.error = error;
      if (error <= rule.tolerance) {
        answer.verdict = Verdict::Right;
        answer.earned = answer.points;
      } else if (causes.FromPrintedData(line)) {
        // The prescribed method done rightly on the data the student has: the screen's digits.
        answer.verdict = Verdict::Right;
        answer.earned = answer.points;
        answer.cause = Cause::PrintedData;
      } else if (rules.partial && rule.kind == AnswerKind::Relative && error <= rules.partial->tolerance) {
        answer.verdict = Verdict::Partly;
        answer.earned = answer.points * rules.partial->fraction;
      } else {
        answer.verdict = Verdict::Wrong;
      }
      if (answer.verdict != Verdict::Right) answer.cause = causes.FirstCause(line);
    } else if (line.anyValueServes) {
      // What the check accepts whatever it is earns its points, as the check's residual 0 says.
      answer.verdict = Verdict::Right;
      answer.earned = answer.points;
    }
    score.earned += answer.earned;
    score.maximum += answer.points;
    score.answers.push_back(answer);
  }
  return score;
}

}  // namespace

RowScore ScoreRow(CheckedProgram program, const GradedRow& row, const PointsRules& rules) {
  std::vector<std::string> columns;
  for (const AnswerLine& line : row.answers) columns.push_back(line.column);
  return ScoreWith(program, row, rules, ColumnRules(program, columns, rules));
}

std::vector<RowScore> ScoreRows(const GradeResult& result, const PointsRules& rules) {
  // Each column's rule found once for the whole batch.
  const std::vector<ColumnRule> columns = ColumnRules(result.program, result.answerColumns, rules);
  auto score = [&](std::size_t begin, std::size_t end) {
    std::vector<RowScore> part;
    for (std::size_t g = begin; g < end; ++g) part.push_back(ScoreWith(result.program, result.graded[g], rules, columns));
    return part;
  };
  std::vector<RowScore> scores;
  scores.reserve(result.graded.size());
  for (auto& part : InChunks(result.graded.size(), score)) {
    std::move(part.begin(), part.end(), std::back_inserter(scores));
  }
  return scores;
}

void CountCauses(const std::vector<RowScore>& scores, CauseCounts& counts) {
  for (const RowScore& score : scores) {
    for (const AnswerScore& a : score.answers) {
      if (a.cause) ++counts[static_cast<std::size_t>(*a.cause)];
    }
  }
}

std::string_view VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right:
      return "right";
    case Verdict::Partly:
      return "partly right";
    case Verdict::Wrong:
      return "wrong";
    case Verdict::NotCompared:
      break;
  }
  return "not compared";
}

std::string PointsText(double points) {
  // Points are mostly whole: "%.10g" writes a whole number below 1E10 as its digits (-0 as "-0").
  if (points == std::trunc(points) && std::fabs(points) < 1E10 && !(points == 0 && std::signbit(points))) {
    char text[16];
    return std::string(text, std::to_chars(text, text + sizeof text, static_cast<long long>(points)).ptr);
  }
  return Figure(points, std::chars_format::general, 10);
}

std::string ErrorFigure(double error) {
  return std::isfinite(error) ? Figure(error, std::chars_format::scientific, 2) : Tr("infinite");
}

std::string VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right:
      return Tr("right");
    case Verdict::Partly:
      return Tr("partly right");
    case Verdict::Wrong:
      return Tr("wrong");
    case Verdict::NotCompared:
      break;
  }
  return Tr("not compared");
}

FeedbackWords::FeedbackWords()
    : notCompared(TrPattern("{1} not compared (the check has no reference for it)")),
      verdict(TrPattern("{1} {2}")),
      verdictCause(TrPattern("{1} {2} ({3})")),
      absolute(TrPattern("{1} {2} (absolute error {3})")),
      relative(TrPattern("{1} {2} (relative error {3})")),
      absoluteCause(TrPattern("{1} {2} (absolute error {3}; likely cause: {4})")),
      relativeCause(TrPattern("{1} {2} (relative error {3}; likely cause: {4})")),
      verdicts{VerdictText(Verdict::Right), VerdictText(Verdict::Partly), VerdictText(Verdict::Wrong),
               VerdictText(Verdict::NotCompared)} {
  for (std::size_t c = 0; c < kCauses.size(); ++c) causes[c] = CauseText(kCauses[c]);
}

std::string FeedbackText(const RowScore& score, const FeedbackWords& words) {
  std::string text;
  for (const AnswerScore& a : score.answers) {
    const std::string& verdict = words.verdicts[static_cast<std::size_t>(a.verdict)];
    std::string item;
    if (a.verdict == Verdict::NotCompared) {
      item = FillPlaces(words.notCompared, {a.column});
    } else if (a.verdict == Verdict::Right) {
      item = a.cause ? FillPlaces(words.verdictCause, {a.column, verdict, words.causes[static_cast<std::size_t>(*a.cause)]})
                     : FillPlaces(words.verdict, {a.column, verdict});
    } else if (a.cause) {
      item = FillPlaces(a.kind == AnswerKind::Absolute ? words.absoluteCause : words.relativeCause,
                        {a.column, verdict, ErrorFigure(*a.error), words.causes[static_cast<std::size_t>(*a.cause)]});
    } else {
      item = FillPlaces(a.kind == AnswerKind::Absolute ? words.absolute : words.relative,
                        {a.column, verdict, ErrorFigure(*a.error)});
    }
    if (!text.empty()) text += "; ";
    text += item;
  }
  return text;
}

}  // namespace labkit

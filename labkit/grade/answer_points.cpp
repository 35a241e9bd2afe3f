#include "grade/answer_points.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "io/row_chunks.h"
#include "language/texts.h"

namespace labkit {
namespace {

bool PositiveNumber(double x) { return std::isfinite(x) && x > 0; }

std::string Figure(const char* format, double x) {
  char text[32];
  std::snprintf(text, sizeof text, format, x);
  return text;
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

RowScore ScoreWith(CheckedProgram program, const GradedRow& row, const PointsRules& rules, const ToleranceOf& ruleOf) {
  RowScore score;
  RowCauses causes(program, row, ruleOf);
  for (const AnswerLine& line : row.answers) {
    const AnswerTolerance rule = ruleOf(line.column);
    if (rule.kind == AnswerKind::StartData || !line.answer) continue;
    AnswerScore answer{line.column, rule.kind, rule.tolerance, std::nullopt, Verdict::NotCompared, 1, 0, std::nullopt};
    if (const auto set = rules.points.find(line.column); set != rules.points.end()) answer.points = set->second;
    if (line.reference) {
      const double error = AnswerError(rule.kind, *line.answer, *line.reference);
      answer.error = error;
      if (error <= rule.tolerance) {
        answer.verdict = Verdict::Right;
        answer.earned = answer.points;
      } else if (rules.partial && rule.kind == AnswerKind::Relative && error <= rules.partial->tolerance) {
        answer.verdict = Verdict::Partly;
        answer.earned = answer.points * rules.partial->fraction;
      } else {
        answer.verdict = Verdict::Wrong;
      }
      if (answer.verdict != Verdict::Right) answer.cause = causes.FirstCause(line);
    }
    score.earned += answer.earned;
    score.maximum += answer.points;
    score.answers.push_back(answer);
  }
  return score;
}

}  // namespace

RowScore ScoreRow(CheckedProgram program, const GradedRow& row, const PointsRules& rules) {
  return ScoreWith(program, row, rules, [&](const std::string& column) { return ToleranceFor(program, column, rules); });
}

std::vector<RowScore> ScoreRows(const GradeResult& result, const PointsRules& rules) {
  // Each column's rule found once for the whole class.
  std::map<std::string, AnswerTolerance, std::less<>> byColumn;
  for (const std::string& column : result.answerColumns) byColumn[column] = ToleranceFor(result.program, column, rules);
  const ToleranceOf ruleOf = [&](const std::string& column) {
    const auto rule = byColumn.find(column);
    return rule != byColumn.end() ? rule->second : ToleranceFor(result.program, column, rules);
  };
  auto score = [&](std::size_t begin, std::size_t end) {
    std::vector<RowScore> part;
    for (std::size_t g = begin; g < end; ++g) part.push_back(ScoreWith(result.program, result.graded[g], rules, ruleOf));
    return part;
  };
  std::vector<RowScore> scores;
  scores.reserve(result.graded.size());
  for (auto& part : InChunks(result.graded.size(), score)) {
    std::move(part.begin(), part.end(), std::back_inserter(scores));
  }
  return scores;
}

CauseCounts CountCauses(const std::vector<RowScore>& scores) {
  std::array<int, kCauses.size()> counts{};
  for (const RowScore& score : scores) {
    for (const AnswerScore& a : score.answers) {
      if (a.cause) ++counts[static_cast<std::size_t>(*a.cause)];
    }
  }
  CauseCounts named;
  for (std::size_t c = 0; c < kCauses.size(); ++c) {
    if (counts[c] > 0) named.emplace_back(kCauses[c], counts[c]);
  }
  return named;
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

std::string PointsText(double points) { return Figure("%.10g", points); }

std::string ErrorFigure(double error) { return std::isfinite(error) ? Figure("%.2E", error) : Tr("infinite"); }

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

std::string FeedbackText(const RowScore& score) {
  std::string text;
  for (const AnswerScore& a : score.answers) {
    std::string item;
    if (a.verdict == Verdict::NotCompared) {
      item = Tr("{1} not compared (the check has no reference for it)", a.column);
    } else if (a.verdict == Verdict::Right) {
      item = Tr("{1} {2}", a.column, VerdictText(a.verdict));
    } else {
      const std::string error = a.kind == AnswerKind::Absolute ? Tr("absolute error {1}", ErrorFigure(*a.error))
                                                                : Tr("relative error {1}", ErrorFigure(*a.error));
      item = a.cause ? Tr("{1} {2} ({3}; likely cause: {4})", a.column, VerdictText(a.verdict), error, CauseText(*a.cause))
                     : Tr("{1} {2} ({3})", a.column, VerdictText(a.verdict), error);
    }
    text += (text.empty() ? "" : "; ") + item;
  }
  return text;
}

}  // namespace labkit

/*
 * Scores graded rows under a set of tolerance and points rules, counts the causes found and puts
 * the scores into words. ToleranceFor lays the rules over a column's default tolerance,
 * ColumnRules adds the column's worth, and ScoreWith measures a row's answers against the result;
 * ScoreRow and ScoreRows both end there. CheckPointsRules belongs before them, because the scoring
 * takes the rules as they come. A RowCauses made for each row is asked only about answers beyond
 * their tolerance. CountCauses and FeedbackText then read the finished scores.
 */
#include "grade/answer_points.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>

#include "io/row_chunks.h"
#include "language/texts.h"

namespace labkit {
namespace {

// NaN and the infinities fail isfinite, so a tolerance that passes is a finite number above 0.
bool PositiveNumber(double x) { return std::isfinite(x) && x > 0; }

// As printf's "%.{precision}g" would write it, or "%.{precision}E" (scientific).
std::string Figure(double x, std::chars_format format, int precision) {
  // The callers ask for at most 10 figures, so the longest text is like "-1.234567891e-308", well
  // within the buffer.
  char text[48];
  char* end = std::to_chars(text, text + sizeof text, x, format, precision).ptr;
  if (format == std::chars_format::scientific) {
    // to_chars writes a small e; the capital matches the text ThreeFigures builds by itself.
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
    // Both write the same field in ToleranceFor, where the figures would silently win over rtol.
    if (rules.rtol) throw std::invalid_argument(Tr("--sig and --rtol both set the relative tolerance: give one"));
    if (*rules.significantFigures < 1 || *rules.significantFigures > 9) {
      throw std::invalid_argument(Tr("--sig must be a whole number of figures from 1 to 9"));
    }
  }
  if (rules.partial) {
    if (!PositiveNumber(rules.partial->tolerance)) {
      throw std::invalid_argument(Tr("{1} must be a positive number", "--partial's tolerance"));
    }
    // Written as a negated range so that NaN, for which each comparison is false, is refused as
    // well.
    if (!(rules.partial->fraction > 0 && rules.partial->fraction < 1)) {
      throw std::invalid_argument(Tr("--partial's fraction must lie between 0 and 1"));
    }
  }
  for (const auto& [column, points] : rules.points) {
    // Without this lookup a misspelt column would go unnoticed, since ColumnRules only looks up
    // the names it has. An expdata coefficient such as "c2" passes because DefaultTolerance maps
    // it to the shared "c" entry.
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
  // A column without a default becomes start data, so ScoreWith leaves it out of the points.
  AnswerTolerance rule = DefaultTolerance(program, column).value_or(AnswerTolerance{AnswerKind::StartData, 0});
  if (rule.kind == AnswerKind::Relative) {
    if (rules.rtol) rule.tolerance = *rules.rtol;
    // Three figures give 5 * 10^-3 = 0.005.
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
    // Points are looked up by the full column name, so "c1" and "c2" can be worth different
    // amounts though they share one default tolerance.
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
  // RowCauses keeps a span over these, so the vector must be complete before the causes are made
  // and must outlive them.
  std::vector<AnswerTolerance> tolerances;
  ruleOf.reserve(row.answers.size());
  tolerances.reserve(row.answers.size());
  std::size_t at = 0;
  for (const AnswerLine& line : row.answers) {
    std::size_t tried = 0;
    // The search starts at the last match and wraps round, and `tried` stops it after one lap.
    // With the columns simple4, simple20, modified4, modified20 and answers for simple20 and
    // modified20, `at` goes from 0 to 1, then from 1 to 3. With no columns, the size test fails
    // first and columns[at] is not read.
    for (; tried < columns.size() && columns[at].column != line.column; ++tried) at = (at + 1) % columns.size();
    if (tried == columns.size()) throw std::logic_error("an answer outside the class's columns: " + line.column);
    ruleOf.push_back(&columns[at]);
    tolerances.push_back(columns[at].rule);
  }
  RowCauses causes(program, row, tolerances);
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    // This must stay a reference into row.answers: RowCauses finds an answer's index from its
    // address, which a copy would not have.
    const AnswerLine& line = row.answers[i];
    const ColumnRule& column = *ruleOf[i];
    const AnswerTolerance& rule = column.rule;
    // Skipped answers add nothing to the maximum and do not appear in the score.
    if (rule.kind == AnswerKind::StartData || !line.answer) continue;
    // Starts as not compared with 0 earned, which stands when there is neither a reference nor
    // anyValueServes; the points still count in the maximum.
    AnswerScore answer{
        line.column, rule.kind, rule.tolerance, std::nullopt, Verdict::NotCompared, column.points, 0, std::nullopt};
    if (line.reference) {
      const double error = AnswerError(rule.kind, *line.answer, *line.reference);
      answer.error = error;
      // The order of the tests matters: full points on the printed data come before the partial
      // share. A NaN error fails both comparisons with a tolerance, so it can be right only
      // through the printed data.
      if (error <= rule.tolerance) {
        answer.verdict = Verdict::Right;
        answer.earned = answer.points;
      } else if (causes.FromPrintedData(line)) {
        // The prescribed method done rightly on the data the student has: the screen's digits.
        answer.verdict = Verdict::Right;
        answer.earned = answer.points;
        // Kept on a right answer so that CountCauses counts it and FeedbackText names it.
        answer.cause = Cause::PrintedData;
      } else if (rules.partial && rule.kind == AnswerKind::Relative && error <= rules.partial->tolerance) {
        answer.verdict = Verdict::Partly;
        answer.earned = answer.points * rules.partial->fraction;
      } else {
        answer.verdict = Verdict::Wrong;
      }
      // Partly right answers get a cause too; a right one keeps what was set above. FirstCause may
      // find nothing.
      if (answer.verdict != Verdict::Right) answer.cause = causes.FirstCause(line);
    } else if (line.anyValueServes) {
      // What the check accepts whatever it is earns its points, as the check's residual 0 says.
      answer.verdict = Verdict::Right;
      // The error stays unset here, and the feedback for a right answer does not read it.
      answer.earned = answer.points;
    }
    score.earned += answer.earned;
    score.maximum += answer.points;
    score.answers.push_back(answer);
  }
  return score;
}

}  // namespace

// The columns are taken from the row itself, so ScoreWith finds each answer's rule.
RowScore ScoreRow(CheckedProgram program, const GradedRow& row, const PointsRules& rules) {
  std::vector<std::string> columns;
  for (const AnswerLine& line : row.answers) columns.push_back(line.column);
  return ScoreWith(program, row, rules, ColumnRules(program, columns, rules));
}

std::vector<RowScore> ScoreRows(const GradeResult& result, const PointsRules& rules) {
  // Each column's rule found once for the whole batch.
  const std::vector<ColumnRule> columns = ColumnRules(result.program, result.answerColumns, rules);
  // Scores the rows from begin up to but not including end into a vector of its own; the column
  // rules are shared and only read.
  auto score = [&](std::size_t begin, std::size_t end) {
    std::vector<RowScore> part;
    for (std::size_t g = begin; g < end; ++g) part.push_back(ScoreWith(result.program, result.graded[g], rules, columns));
    return part;
  };
  std::vector<RowScore> scores;
  scores.reserve(result.graded.size());
  for (auto& part : InChunks(result.graded.size(), score)) {
    // Appended in the order InChunks returns the parts, which must be row order for scores[g] to
    // belong to result.graded[g].
    std::move(part.begin(), part.end(), std::back_inserter(scores));
  }
  return scores;
}

void CountCauses(const std::vector<RowScore>& scores, CauseCounts& counts) {
  for (const RowScore& score : scores) {
    for (const AnswerScore& a : score.answers) {
      // Adds to what is there, so counts can be gathered over several batches and must start at
      // zero. The index is the enum's value, which is why kCauses must list the causes in the
      // enum's order.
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
    // Below 1E10 there are at most 10 digits and a sign, and the cast to long long stays in range.
    char text[16];
    return std::string(text, std::to_chars(text, text + sizeof text, static_cast<long long>(points)).ptr);
  }
  return Figure(points, std::chars_format::general, 10);
}

namespace {

// "%.2E" from one long double product where it settles the three digits: the power of ten is
// exact there (10^27 is the largest in 64 bits) and the product's one rounding is far below
// the distance to a half that decides. Near a half, and beyond, the exact digits of to_chars.
std::string ThreeFigures(double x) {
  // An exact answer's error.
  if (x == 0) return std::signbit(x) ? "-0.00E+00" : "0.00E+00";
  const long double magnitude = std::fabs(static_cast<long double>(x));
  // The negated test also sends NaN to to_chars. Within these limits the shift below normally
  // stays inside the table: 1E-25 needs 10^27.
  if (!(magnitude >= 1E-25L && magnitude < 1E29L)) return Figure(x, std::chars_format::scientific, 2);
  static constexpr long double kPowers[] = {1E0L,  1E1L,  1E2L,  1E3L,  1E4L,  1E5L,  1E6L,  1E7L,  1E8L,  1E9L,
                                            1E10L, 1E11L, 1E12L, 1E13L, 1E14L, 1E15L, 1E16L, 1E17L, 1E18L, 1E19L,
                                            1E20L, 1E21L, 1E22L, 1E23L, 1E24L, 1E25L, 1E26L, 1E27L};
  // For 0.00025, log10 is about -3.6, so the exponent is -4, the shift 6 and the scaled value 250,
  // written "2.50E-04".
  int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
  long double scaled = 0;
  // log10 may miss by one next to a power of ten: then the other exponent.
  for (int tries = 0; tries < 2; ++tries) {
    const int shift = 2 - exponent;
    if (shift < -27 || shift > 27) return Figure(x, std::chars_format::scientific, 2);
    // A negative shift divides by the positive power, because 10^-n has no exact binary form.
    scaled = shift >= 0 ? magnitude * kPowers[shift] : magnitude / kPowers[-shift];
    if (scaled < 100) {
      --exponent;
    } else if (scaled >= 1000) {
      ++exponent;
    } else {
      break;
    }
  }
  // The second pass may also have changed the exponent, leaving `scaled` out of step with it; then
  // to_chars decides.
  if (!(scaled >= 100 && scaled < 1000)) return Figure(x, std::chars_format::scientific, 2);
  const long double fraction = scaled - std::floor(scaled);
  // 1.125 scales to 112.5, which adding a half would turn into 113, while to_chars rounds the
  // exact tie to even and gives 1.12E+00.
  if (std::fabs(fraction - 0.5L) < 1E-6L) return Figure(x, std::chars_format::scientific, 2);
  auto digits = static_cast<int>(std::floor(scaled + 0.5L));
  // Rounding can carry into a fourth digit: 9.996 scales to 999.6 and rounds to 1000, which
  // becomes 1.00E+01.
  if (digits == 1000) {
    digits = 100;
    ++exponent;
  }
  char text[16];
  char* out = text;
  if (std::signbit(x)) *out++ = '-';
  *out++ = static_cast<char>('0' + digits / 100);
  *out++ = '.';
  *out++ = static_cast<char>('0' + digits / 10 % 10);
  *out++ = static_cast<char>('0' + digits % 10);
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int power = std::abs(exponent);
  // At least two exponent digits, as printf writes them.
  if (power < 10) *out++ = '0';
  out = std::to_chars(out, text + sizeof text, power).ptr;
  return std::string(text, out);
}

}  // namespace

// NaN is reported with the same word as infinity.
std::string ErrorFigure(double error) { return std::isfinite(error) ? ThreeFigures(error) : Tr("infinite"); }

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

// The texts are fixed in the language in force at construction, so choose the language first. The
// verdicts must stand in the enum's order, because FeedbackText indexes them by value.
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
    if (!text.empty()) text += "; ";
    // The views passed in, including those of ErrorFigure's temporary strings, last until the end
    // of the call's statement, so the text must be appended at once and no view kept.
    auto fill = [&text](std::string_view pattern, std::initializer_list<std::string_view> places) {
      AppendFilledPlaces(text, pattern, std::span<const std::string_view>(places.begin(), places.size()));
    };
    if (a.verdict == Verdict::NotCompared) {
      fill(words.notCompared, {a.column});
    } else if (a.verdict == Verdict::Right) {
      if (a.cause) {
        fill(words.verdictCause, {a.column, verdict, words.causes[static_cast<std::size_t>(*a.cause)]});
      } else {
        fill(words.verdict, {a.column, verdict});
      }
    } else if (a.cause) {
      // Reading the error here relies on ScoreWith, which gives the verdicts Partly and Wrong only
      // after setting it.
      fill(a.kind == AnswerKind::Absolute ? words.absoluteCause : words.relativeCause,
           {a.column, verdict, ErrorFigure(*a.error), words.causes[static_cast<std::size_t>(*a.cause)]});
    } else {
      fill(a.kind == AnswerKind::Absolute ? words.absolute : words.relative, {a.column, verdict, ErrorFigure(*a.error)});
    }
  }
  return text;
}

}  // namespace labkit

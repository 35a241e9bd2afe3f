#include "grade/answer_causes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "english_text.h"
#include "euler_table.h"
#include "expdata_variant.h"
#include "extremum_variant.h"
#include "grade/program_grading.h"
#include "language/texts.h"
#include "root_checks.h"
#include "search_table.h"

namespace labkit {
namespace {

using Recomputations = std::vector<Recomputation>;

// Each cause's stable word and its text (marked for the catalogues), in the order of kCauses.
struct CauseNames {
  Cause cause;
  std::string_view word, text;
};
constexpr std::array<CauseNames, kCauses.size()> kCauseNames{{
    {Cause::OtherMethod, "other_method", frame::EnglishText("the answer of another method")},
    {Cause::OtherN, "other_n", frame::EnglishText("the answer for the other number of steps")},
    {Cause::Swapped, "swapped", frame::EnglishText("two answers exchanged")},
    {Cause::OtherRow, "other_row", frame::EnglishText("the value of another row of the table")},
    {Cause::Sign, "sign", frame::EnglishText("the wrong sign")},
    {Cause::CoarseRounding, "coarse_rounding", frame::EnglishText("rounded too coarsely")},
    {Cause::PrintedData, "printed_data", frame::EnglishText("computed from the data as the screen prints them")},
}};
constexpr bool InCausesOrder() {
  for (std::size_t c = 0; c < kCauses.size(); ++c) {
    if (kCauseNames[c].cause != kCauses[c] || static_cast<std::size_t>(kCauses[c]) != c) return false;
  }
  return true;
}
static_assert(InCausesOrder(), "kCauseNames and kCauses list the causes in the enum's order");

// The index of the row's answer in `column`, or nothing.
std::optional<std::size_t> IndexOf(const GradedRow& row, std::string_view column) {
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    if (row.answers[i].column == column) return i;
  }
  return std::nullopt;
}

std::optional<float> ValueOf(const GradedRow& row, std::string_view column, bool reference) {
  const auto i = IndexOf(row, column);
  if (!i) return std::nullopt;
  return reference ? row.answers[*i].reference : row.answers[*i].answer;
}

// What a mistake would have put in `column`, where the row has that answer.
void Add(Recomputations& out, const GradedRow& row, std::string_view column, std::optional<float> value) {
  if (!value || !std::isfinite(*value)) return;
  if (const auto i = IndexOf(row, column)) out.push_back({*i, *value});
}

// --- odesolve: each answer is one Euler run's final Y.
struct EulerAnswer {
  std::string_view column, otherMethod, otherN;
  bool modified;
  int steps;
};
constexpr std::array<EulerAnswer, 4> kEulerAnswers{{{"simple4", "modified4", "simple20", false, 4},
                                                   {"simple20", "modified20", "simple4", false, 20},
                                                   {"modified4", "simple4", "modified20", true, 4},
                                                   {"modified20", "simple20", "modified4", true, 20}}};

void RecomputeOdesolve(const GradedRow& row, const VariantWork& work, Cause cause, Recomputations& out) {
  switch (cause) {
    case Cause::OtherMethod:
      for (const EulerAnswer& a : kEulerAnswers) Add(out, row, a.column, ValueOf(row, a.otherMethod, true));
      return;
    case Cause::OtherN:
      for (const EulerAnswer& a : kEulerAnswers) Add(out, row, a.column, ValueOf(row, a.otherN, true));
      return;
    case Cause::OtherRow:
      for (std::size_t a = 0; a < kEulerAnswers.size(); ++a) Add(out, row, kEulerAnswers[a].column, work.stepShort[a]);
      return;
    case Cause::PrintedData: {
      const odesolve::Equation printed = odesolve::PrintedEquation(work.equation);
      for (const EulerAnswer& a : kEulerAnswers) {
        Add(out, row, a.column,
            a.modified ? odesolve::ModifiedEuler(printed, a.steps) : odesolve::SimpleEuler(printed, a.steps));
      }
      return;
    }
    default:
      return;
  }
}

// --- rootfind: each method's answers after its third row and at its end.
const std::array<std::string, 3> kRootMethods{"bisection", "tangent", "secant"};
enum RootAnswer : std::size_t { kX3, kFx3, kDfx3, kX, kFx, kRootAnswerCount };
const std::array<std::string, kRootAnswerCount> kRootAnswers{"_x3", "_fx3", "_dfx3", "_x", "_fx"};

// Where the row holds each method's answers (bisection and secants have no _dfx3), found in one
// pass over the row.
using RootAnswerIndex = RootfindAnswers;
static_assert(std::tuple_size_v<RootAnswerIndex> == kRootMethods.size() &&
              std::tuple_size_v<RootAnswerIndex::value_type> == kRootAnswerCount);

RootAnswerIndex RootAnswersOf(const GradedRow& row) {
  static const auto kNames = [] {
    std::array<std::array<std::string, kRootAnswerCount>, kRootMethods.size()> names;
    for (std::size_t m = 0; m < kRootMethods.size(); ++m) {
      for (std::size_t a = 0; a < kRootAnswerCount; ++a) names[m][a] = kRootMethods[m] + kRootAnswers[a];
    }
    return names;
  }();
  RootAnswerIndex index;
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    const std::string& column = row.answers[i].column;
    for (std::size_t m = 0; m < kRootMethods.size(); ++m) {
      if (column.compare(0, kRootMethods[m].size(), kRootMethods[m]) != 0) continue;
      for (std::size_t a = 0; a < kRootAnswerCount; ++a) {
        if (column == kNames[m][a]) index[m][a] = i;
      }
    }
  }
  return index;
}

// What a mistake would have put in answer `at` of the row, where the row has it.
void AddAt(Recomputations& out, std::optional<std::size_t> at, std::optional<float> value) {
  if (at && value && std::isfinite(*value)) out.push_back({*at, *value});
}

// The answers of row 3 taken from another row of a table: X, f(X) and f'(X) (tangents).
struct RowAnswers {
  std::optional<float> x, fx, dfx;
};

std::vector<RowAnswers> FirstRows(const rootfind::Cubic& cubic, std::size_t method, float s1, float s2) {
  constexpr int kRows = 4;
  std::vector<RowAnswers> rows;
  if (method == 0) {
    for (const auto& r : rootfind::TabulateBisection(cubic, s1, s2, kRows).rows) rows.push_back({r.x, r.fx, {}});
  } else if (method == 1) {
    for (const auto& r : rootfind::TabulateTangents(cubic, s1, kRows).rows) rows.push_back({r.x, r.fx, r.dfx});
  } else {
    for (const auto& r : rootfind::TabulateSecants(cubic, s1, s2, kRows).rows) rows.push_back({r.x2, r.fx2, {}});
  }
  return rows;
}

void AddRun(Recomputations& out, const std::array<std::optional<std::size_t>, kRootAnswerCount>& at,
            const rootfind::MethodRun& run, bool tangents) {
  if (run.outcome != rootfind::Outcome::Converged) return;
  if (run.reachedThird) {
    AddAt(out, at[kX3], run.thirdX);
    AddAt(out, at[kFx3], run.thirdFx);
    if (tangents) AddAt(out, at[kDfx3], run.thirdDfx);
  }
  AddAt(out, at[kX], run.x);
  AddAt(out, at[kFx], run.fx);
}

void RecomputeRootfind(const GradedRow& row, const RootAnswerIndex& at, Cause cause, Recomputations& out) {
  if (cause == Cause::OtherMethod) {
    for (std::size_t method = 0; method < kRootMethods.size(); ++method) {
      for (std::size_t other = 0; other < kRootMethods.size(); ++other) {
        if (other == method) continue;
        for (std::size_t a = 0; a < kRootAnswerCount; ++a) {
          if (at[other][a]) AddAt(out, at[method][a], row.answers[*at[other][a]].reference);
        }
      }
    }
    return;
  }
  if (cause != Cause::OtherRow && cause != Cause::PrintedData) return;
  const auto a = ValueOf(row, "a", false), b = ValueOf(row, "b", false), t0 = ValueOf(row, "t0", false);
  const auto s1 = ValueOf(row, "s1", false), s2 = ValueOf(row, "s2", false);
  if (!a || !b || !t0 || !s1 || !s2) return;  // a row read in full has all start data
  const rootfind::Cubic cubic = rootfind::VariantOf(row.variant).cubic;
  if (cause == Cause::OtherRow) {
    const std::array<std::pair<float, float>, 3> starts{{{*a, *b}, {*t0, 0}, {*s1, *s2}}};
    for (std::size_t m = 0; m < kRootMethods.size(); ++m) {
      const std::vector<RowAnswers> rows = FirstRows(cubic, m, starts[m].first, starts[m].second);
      for (std::size_t r : {1u, 3u}) {  // rows 2 and 4
        if (r >= rows.size()) continue;
        AddAt(out, at[m][kX3], rows[r].x);
        AddAt(out, at[m][kFx3], rows[r].fx);
        AddAt(out, at[m][kDfx3], rows[r].dfx);
      }
    }
    return;
  }
  const rootfind::Cubic printed = rootfind::PrintedCubic(cubic);
  if (!rootfind::SameSignAtEnds(printed, *a, *b)) AddRun(out, at[0], rootfind::Bisection(printed, *a, *b), false);
  AddRun(out, at[1], rootfind::Tangents(printed, *t0), true);
  AddRun(out, at[2], rootfind::Secants(printed, *s1, *s2), false);
}

// --- extremum: the variant's assigned search on the function as printed.
void RecomputeExtremum(const GradedRow& row, Recomputations& out) {
  const extremum::SearchEnd search = extremum::AssignedSearchEnd(extremum::VariantOf(row.variant));
  if (search.outcome != extremum::SearchOutcome::Converged) return;
  Add(out, row, "x1", search.end.x1);
  Add(out, row, "x2", search.end.x2);
  Add(out, row, "f", search.end.f);
}

// --- expdata: task 1 on the series as printed, task 2 the student's degree fitted to the table as printed.
void RecomputeExpdata(const GradedRow& row, const VariantWork& work, Recomputations& out) {
  const expdata::ExpdataVariant& variant = *work.expdata;
  if (const auto result = expdata::PrintedResult(variant.statistics)) {
    Add(out, row, "mean", result->mean);
    Add(out, row, "variance", result->variance);
    Add(out, row, "left", result->left);
    Add(out, row, "right", result->right);
  }
  const auto degree = ValueOf(row, "degree", false);
  if (!degree || expdata::DecideDegreeCheck(static_cast<int>(*degree), variant.model.size.points) !=
                     expdata::DegreeCheck::BothResiduals) {
    return;
  }
  const expdata::ModelFit fit = expdata::FitModel(expdata::PrintedModelData(variant.model), static_cast<int>(*degree));
  if (!fit.Defined()) return;
  for (std::size_t j = 0; j < fit.coefficients.size(); ++j) {
    Add(out, row, CoefficientColumn(static_cast<int>(j) + 1), fit.coefficients[j]);
  }
  Add(out, row, "s2", fit.residualVariance);
  Add(out, row, "kappa", fit.condition);
}

// What each answer of the row would hold under the mistake `cause` (one of those found by
// recomputing: another method's or step count's answer, another row, the printed data).
Recomputations Recompute(CheckedProgram program, const GradedRow& row, const VariantWork* work,
                         const RootAnswerIndex* rootfindAnswers, Cause cause) {
  Recomputations out;
  switch (program) {
    case CheckedProgram::Odesolve:
      RecomputeOdesolve(row, *work, cause, out);
      break;
    case CheckedProgram::Rootfind:
      RecomputeRootfind(row, *rootfindAnswers, cause, out);
      break;
    case CheckedProgram::Extremum:
      if (cause == Cause::PrintedData) RecomputeExtremum(row, out);
      break;
    case CheckedProgram::Expdata:
      if (cause == Cause::PrintedData) RecomputeExpdata(row, *work, out);
      break;
  }
  return out;
}

}  // namespace

std::string_view CauseWord(Cause cause) { return kCauseNames[static_cast<std::size_t>(cause)].word; }

std::string CauseText(Cause cause) { return Tr(kCauseNames[static_cast<std::size_t>(cause)].text); }

std::optional<double> WrittenUnit(const std::string& given, float answer) {
  // The places written: the digits after the decimal mark, less the exponent.
  std::string number;
  int decimals = 0, exponent = 0;
  bool fraction = false;
  std::size_t i = 0;
  while (i < given.size() && std::isspace(static_cast<unsigned char>(given[i]))) ++i;
  if (i < given.size() && (given[i] == '+' || given[i] == '-')) number += given[i++];
  for (; i < given.size(); ++i) {
    const char c = given[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      number += c;
      decimals += fraction;
    } else if ((c == '.' || c == ',') && !fraction) {
      number += '.';
      fraction = true;
    } else {
      break;
    }
  }
  if (i < given.size() && std::toupper(static_cast<unsigned char>(given[i])) == 'E') {
    char* end = nullptr;
    const long e = std::strtol(given.c_str() + i + 1, &end, 10);
    if (end == given.c_str() + i + 1 || std::labs(e) > 60) return std::nullopt;
    exponent = static_cast<int>(e);
  }
  if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  const double written = std::strtod(number.c_str(), nullptr) * std::pow(10.0, exponent);
  // A cell that is not the single read from it is no plain number (the check reads other forms).
  if (!std::isfinite(written) || std::fabs(written - answer) > std::fabs(written) * 1E-6) return std::nullopt;
  return std::pow(10.0, exponent - decimals);
}

namespace {

// True when `answer`, written to places of `unit`, is the reference rounded to them.
bool RoundedToUnit(const std::optional<double>& unit, float answer, float reference) {
  // The reference's own single rounding aside.
  return unit && std::isfinite(reference) &&
         std::fabs(static_cast<double>(answer) - reference) <=
             *unit / 2 * (1 + 1E-6) + (std::fabs(answer) + std::fabs(reference)) * 0x1p-24;
}

}  // namespace

bool RoundedToWrittenPlaces(const std::string& given, float answer, float reference) {
  return RoundedToUnit(WrittenUnit(given, answer), answer, reference);
}

RowCauses::RowCauses(CheckedProgram program, const GradedRow& row, std::span<const AnswerTolerance> tolerances)
    : program_(program), row_(row), tolerances_(tolerances), writtenUnits_(row.answers.size()) {}

const std::vector<Recomputation>& RowCauses::Recomputed(Cause cause) {
  auto& recomputed = recomputed_[static_cast<std::size_t>(cause)];
  if (!recomputed) {
    if (!work_) work_ = row_.work ? row_.work : DeriveWork(program_, row_.variant);
    if (program_ == CheckedProgram::Rootfind && !rootfindAnswers_) rootfindAnswers_ = RootAnswersOf(row_);
    recomputed = Recompute(program_, row_, work_.get(), rootfindAnswers_ ? &*rootfindAnswers_ : nullptr, cause);
  }
  return *recomputed;
}

const std::optional<double>& RowCauses::UnitOf(const AnswerLine& answer) {
  auto& unit = writtenUnits_[IndexOf(answer)];
  if (!unit) unit = WrittenUnit(answer.given, *answer.answer);
  return *unit;
}

bool RowCauses::Within(const AnswerLine& answer, double value, bool toWrittenPlaces) {
  const std::size_t index = IndexOf(answer);
  const AnswerTolerance& rule = tolerances_[index];
  if (rule.kind == AnswerKind::StartData || !answer.answer) return false;
  if (AnswerError(rule.kind, *answer.answer, value) > rule.tolerance) return false;
  if (!toWrittenPlaces) return true;
  // The value as the student rounded it, a unit of their own arithmetic in the last place aside.
  const std::optional<double>& unit = UnitOf(answer);
  return !unit || std::fabs(*answer.answer - value) <= *unit * (1 + 1E-6) + std::fabs(value) * 0x1p-23;
}

bool RowCauses::Explains(Cause cause, const AnswerLine& answer) {
  switch (cause) {
    case Cause::Swapped:
      for (const AnswerLine& other : row_.answers) {
        if (&other == &answer || !other.reference || !other.answer) continue;
        if (Within(answer, *other.reference, true) && Within(other, *answer.reference, true)) return true;
      }
      return false;
    case Cause::Sign:
      return *answer.reference != 0 && Within(answer, -static_cast<double>(*answer.reference), true);
    case Cause::CoarseRounding:
      return RoundedToUnit(UnitOf(answer), *answer.answer, *answer.reference);
    default: {
      const std::size_t index = IndexOf(answer);
      for (const Recomputation& r : Recomputed(cause)) {
        // The printed data's answer done by hand in double differs from the single run by more than
        // the student's last place: its match is the answer's tolerance.
        if (r.answer == index && Within(answer, r.value, cause != Cause::PrintedData)) return true;
      }
      return false;
    }
  }
}

bool RowCauses::FromPrintedData(const AnswerLine& answer) {
  return answer.answer && answer.reference && Explains(Cause::PrintedData, answer);
}

std::optional<Cause> RowCauses::FirstCause(const AnswerLine& answer) {
  if (!answer.answer || !answer.reference) return std::nullopt;
  for (Cause cause : kCauses) {
    if (Explains(cause, answer)) return cause;
  }
  return std::nullopt;
}

}  // namespace labkit

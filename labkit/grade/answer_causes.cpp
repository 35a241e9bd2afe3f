#include "grade/answer_causes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <fast_float/fast_float.h>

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

// The row's work (its own, or derived here) and its data as printed, each derived when a
// recomputation first asks for it: a rootfind row without all its start data has none to ask for.
class WorkOnDemand {
 public:
  WorkOnDemand(CheckedProgram program, const GradedRow& row, RowCauses::Derived& derived)
      : program_(program), row_(row), derived_(derived) {}
  const VariantWork& operator()() {
    if (!derived_.work) derived_.work = row_.work ? row_.work : DeriveWork(program_, row_.variant);
    return *derived_.work;
  }
  const odesolve::Equation& PrintedEquation() {
    if (!derived_.printedEquation) derived_.printedEquation = odesolve::PrintedEquation((*this)().equation);
    return *derived_.printedEquation;
  }
  const rootfind::Cubic& PrintedCubic() {
    if (!derived_.printedCubic) derived_.printedCubic = rootfind::PrintedCubic((*this)().cubic);
    return *derived_.printedCubic;
  }

 private:
  CheckedProgram program_;
  const GradedRow& row_;
  RowCauses::Derived& derived_;
};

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

// The answer the row gives in `column`, or nothing.
std::optional<float> AnswerIn(const GradedRow& row, std::string_view column) {
  const auto i = IndexOf(row, column);
  if (!i) return std::nullopt;
  return row.answers[*i].answer;
}

// What a mistake would have put in `column`, where the row has that answer.
void Add(Recomputations& out, const GradedRow& row, std::string_view column, std::optional<float> value) {
  if (!value || !std::isfinite(*value)) return;
  if (const auto i = IndexOf(row, column)) out.push_back({*i, *value});
}

// What a mistake would have put in answer `at` of the row, where the row has it.
void AddAt(Recomputations& out, std::optional<std::size_t> at, std::optional<float> value) {
  if (at && value && std::isfinite(*value)) out.push_back({*at, *value});
}

// --- odesolve: each answer is one Euler run's final Y.
struct EulerAnswer {
  std::string_view column;
  std::size_t otherMethod, otherN;  // in kEulerAnswers
  bool modified;
  int steps;
};
constexpr std::array<EulerAnswer, 4> kEulerAnswers{{{"simple4", 2, 1, false, 4},
                                                   {"simple20", 3, 0, false, 20},
                                                   {"modified4", 0, 3, true, 4},
                                                   {"modified20", 1, 2, true, 20}}};

// Where the row holds each answer, found in one pass over the row.
OdesolveAnswers EulerAnswersOf(const GradedRow& row) {
  OdesolveAnswers places;
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    for (std::size_t a = 0; a < kEulerAnswers.size(); ++a) {
      if (row.answers[i].column == kEulerAnswers[a].column && !places[a]) places[a] = i;
    }
  }
  return places;
}

// The reference of the row's answer at `at`, where it has one.
std::optional<float> ReferenceAt(const GradedRow& row, std::optional<std::size_t> at) {
  return at ? row.answers[*at].reference : std::nullopt;
}

void RecomputeOdesolve(const GradedRow& row, const OdesolveAnswers& at, WorkOnDemand& work, Cause cause,
                       std::size_t part, Recomputations& out) {
  const EulerAnswer& a = kEulerAnswers[part];
  switch (cause) {
    case Cause::OtherMethod:
      AddAt(out, at[part], ReferenceAt(row, at[a.otherMethod]));
      return;
    case Cause::OtherN:
      AddAt(out, at[part], ReferenceAt(row, at[a.otherN]));
      return;
    case Cause::OtherRow:
      AddAt(out, at[part], work().stepShort[part]);
      return;
    case Cause::PrintedData: {
      const odesolve::Equation& printed = work.PrintedEquation();
      AddAt(out, at[part],
            a.modified ? odesolve::ModifiedEuler(printed, a.steps) : odesolve::SimpleEuler(printed, a.steps));
      return;
    }
    default:
      return;
  }
}

// --- rootfind: each method's answers after its third row and at its end.
constexpr std::array<std::string_view, 3> kRootMethods{"bisection", "tangent", "secant"};
enum RootAnswer : std::size_t { kX3, kFx3, kDfx3, kX, kFx, kRootAnswerCount };
constexpr std::array<std::string_view, kRootAnswerCount> kRootAnswers{"_x3", "_fx3", "_dfx3", "_x", "_fx"};
enum RootStart : std::size_t { kA, kB, kT0, kS1, kS2, kRootStartCount };
constexpr std::array<std::string_view, kRootStartCount> kRootStart{"a", "b", "t0", "s1", "s2"};

// Where the row holds each method's answers (bisection and secants have no _dfx3) and the start
// data, found in one pass over the row.
using RootAnswerIndex = RootfindAnswers;
static_assert(std::tuple_size_v<decltype(RootAnswerIndex::methods)> == kRootMethods.size() &&
              std::tuple_size_v<decltype(RootAnswerIndex::methods)::value_type> == kRootAnswerCount &&
              std::tuple_size_v<decltype(RootAnswerIndex::start)> == kRootStartCount);

RootAnswerIndex RootAnswersOf(const GradedRow& row) {
  RootAnswerIndex index;
  for (std::size_t i = 0; i < row.answers.size(); ++i) {
    const std::string_view column = row.answers[i].column;
    // A method's answer: the method's name, then the answer's from the underscore on.
    const std::size_t underscore = column.find('_');
    if (underscore == std::string_view::npos) {
      for (std::size_t k = 0; k < kRootStartCount; ++k) {
        if (column == kRootStart[k] && !index.start[k]) index.start[k] = i;
      }
      continue;
    }
    const std::string_view method = column.substr(0, underscore), answer = column.substr(underscore);
    for (std::size_t m = 0; m < kRootMethods.size(); ++m) {
      if (method != kRootMethods[m]) continue;
      for (std::size_t a = 0; a < kRootAnswerCount; ++a) {
        if (answer == kRootAnswers[a]) index.methods[m][a] = i;
      }
    }
  }
  return index;
}

// The answers of row 3 taken from another row of a table: X, f(X) and f'(X) (tangents).
struct RowAnswers {
  std::optional<float> x, fx, dfx;
};

RowAnswers AnswersOf(const rootfind::BisectionRow& row) { return {row.x, row.fx, {}}; }
RowAnswers AnswersOf(const rootfind::TangentRow& row) { return {row.x, row.fx, row.dfx}; }
RowAnswers AnswersOf(const rootfind::SecantRow& row) { return {row.x2, row.fx2, {}}; }

// Rows 2 and 4 of a method's table, where it has them.
template <class Row>
class NeighbourRows final : public rootfind::RowSink<Row> {
 public:
  static constexpr int kRows = 4;
  void Take(const Row& row) override {
    ++rows_;
    if (rows_ == 2 || rows_ == 4) found[rows_ / 2 - 1] = AnswersOf(row);
  }
  std::array<std::optional<RowAnswers>, 2> found;

 private:
  int rows_ = 0;
};

std::array<std::optional<RowAnswers>, 2> NeighboursOfThird(const rootfind::Cubic& cubic, std::size_t method, float s1,
                                                           float s2) {
  if (method == 0) {
    NeighbourRows<rootfind::BisectionRow> rows;
    rootfind::BisectionRows(cubic, s1, s2, rows, rows.kRows);
    return rows.found;
  }
  if (method == 1) {
    NeighbourRows<rootfind::TangentRow> rows;
    rootfind::TangentRows(cubic, s1, rows, rows.kRows);
    return rows.found;
  }
  NeighbourRows<rootfind::SecantRow> rows;
  rootfind::SecantRows(cubic, s1, s2, rows, rows.kRows);
  return rows.found;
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

void RecomputeRootfind(const GradedRow& row, WorkOnDemand& work, const RootAnswerIndex& at, Cause cause,
                       std::size_t method, Recomputations& out) {
  if (cause == Cause::OtherMethod) {
    for (std::size_t other = 0; other < kRootMethods.size(); ++other) {
      if (other == method) continue;
      for (std::size_t a = 0; a < kRootAnswerCount; ++a) {
        if (at.methods[other][a]) AddAt(out, at.methods[method][a], row.answers[*at.methods[other][a]].reference);
      }
    }
    return;
  }
  if (cause != Cause::OtherRow && cause != Cause::PrintedData) return;
  std::array<float, kRootStartCount> start{};
  for (std::size_t k = 0; k < kRootStartCount; ++k) {
    const std::optional<float> value = at.start[k] ? row.answers[*at.start[k]].answer : std::nullopt;
    if (!value) return;  // a row read in full has all start data
    start[k] = *value;
  }
  const auto [a, b, t0, s1, s2] = start;
  const rootfind::Cubic& cubic = work().cubic;  // drawn here only for a row with all its start data
  if (cause == Cause::OtherRow) {
    const std::array<std::pair<float, float>, 3> starts{{{a, b}, {t0, 0}, {s1, s2}}};
    const auto [s1m, s2m] = starts[method];
    for (const std::optional<RowAnswers>& r : NeighboursOfThird(cubic, method, s1m, s2m)) {
      if (!r) continue;
      AddAt(out, at.methods[method][kX3], r->x);
      AddAt(out, at.methods[method][kFx3], r->fx);
      AddAt(out, at.methods[method][kDfx3], r->dfx);
    }
    return;
  }
  const rootfind::Cubic& printed = work.PrintedCubic();
  if (method == 0) {
    if (!rootfind::SameSignAtEnds(printed, a, b)) AddRun(out, at.methods[0], rootfind::Bisection(printed, a, b), false);
  } else if (method == 1) {
    AddRun(out, at.methods[1], rootfind::Tangents(printed, t0), true);
  } else {
    AddRun(out, at.methods[2], rootfind::Secants(printed, s1, s2), false);
  }
}

// --- extremum: the variant's assigned search on the function as printed.
void RecomputeExtremum(const GradedRow& row, WorkOnDemand& work, Recomputations& out) {
  const extremum::SearchEnd search = extremum::AssignedSearchEnd(*work().extremum);
  if (search.outcome != extremum::SearchOutcome::Converged) return;
  Add(out, row, "x1", search.end.x1);
  Add(out, row, "x2", search.end.x2);
  Add(out, row, "f", search.end.f);
}

// --- expdata: task 1 on the series as printed, task 2 the student's degree fitted to the table as printed.
constexpr std::array<std::string_view, 4> kStatisticsAnswers{"mean", "variance", "left", "right"};

// An answer's part: its task.
std::size_t ExpdataPart(std::string_view column) {
  return std::find(kStatisticsAnswers.begin(), kStatisticsAnswers.end(), column) != kStatisticsAnswers.end() ? 0 : 1;
}

void RecomputeExpdata(const GradedRow& row, WorkOnDemand& work, std::size_t task, Recomputations& out) {
  const expdata::ExpdataVariant& variant = *work().expdata;
  if (task == 0) {
    if (const auto result = expdata::PrintedResult(variant.statistics)) {
      Add(out, row, kStatisticsAnswers[0], result->mean);
      Add(out, row, kStatisticsAnswers[1], result->variance);
      Add(out, row, kStatisticsAnswers[2], result->left);
      Add(out, row, kStatisticsAnswers[3], result->right);
    }
    return;
  }
  const auto degree = AnswerIn(row, "degree");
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

// What the answers of one part of the row would hold under the mistake `cause` (one of those
// found by recomputing: another method's or step count's answer, another row, the printed data),
// added to `out`.
void Recompute(CheckedProgram program, const GradedRow& row, WorkOnDemand& work,
               const OdesolveAnswers* odesolveAnswers, const RootAnswerIndex* rootfindAnswers, Cause cause,
               std::size_t part, Recomputations& out) {
  switch (program) {
    case CheckedProgram::Odesolve:
      RecomputeOdesolve(row, *odesolveAnswers, work, cause, part, out);
      break;
    case CheckedProgram::Rootfind:
      RecomputeRootfind(row, work, *rootfindAnswers, cause, part, out);
      break;
    case CheckedProgram::Extremum:
      if (cause == Cause::PrintedData) RecomputeExtremum(row, work, out);
      break;
    case CheckedProgram::Expdata:
      if (cause == Cause::PrintedData) RecomputeExpdata(row, work, part, out);
      break;
  }
}

}  // namespace

std::string_view CauseWord(Cause cause) { return kCauseNames[static_cast<std::size_t>(cause)].word; }

std::string CauseText(Cause cause) { return Tr(kCauseNames[static_cast<std::size_t>(cause)].text); }

std::optional<double> WrittenUnit(const std::string& given, float answer) {
  // The places written: the digits after the decimal mark, less the exponent.
  int decimals = 0, exponent = 0;
  bool digits = false;
  char mark = '.';
  std::size_t i = 0;
  while (i < given.size() && std::isspace(static_cast<unsigned char>(given[i]))) ++i;
  std::size_t start = i;  // of the number read below
  if (i < given.size() && (given[i] == '+' || given[i] == '-')) {
    if (given[i] == '+') start = i + 1;  // the reading takes a minus sign, but no plus sign
    ++i;
  }
  for (bool fraction = false; i < given.size(); ++i) {
    const char c = given[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      decimals += fraction;
    } else if ((c == '.' || c == ',') && !fraction) {
      mark = c;
      fraction = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  const std::size_t end = i;
  if (i < given.size() && std::toupper(static_cast<unsigned char>(given[i])) == 'E') {
    char* after = nullptr;
    const long e = std::strtol(given.c_str() + i + 1, &after, 10);
    if (after == given.c_str() + i + 1 || std::labs(e) > 60) return std::nullopt;
    exponent = static_cast<int>(e);
  }
  double number = 0;
  fast_float::from_chars_advanced(given.data() + start, given.data() + end, number,
                                  fast_float::parse_options(fast_float::chars_format::fixed, mark));
  const double written = exponent == 0 ? number : number * std::pow(10.0, exponent);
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

std::size_t RowCauses::PartOf(std::size_t answer) {
  if (parts_.empty()) {
    parts_.assign(row_.answers.size(), 0);  // extremum's one search is one part
    if (program_ == CheckedProgram::Rootfind) {
      if (!rootfindAnswers_) rootfindAnswers_ = RootAnswersOf(row_);
      for (std::size_t m = 0; m < kRootMethods.size(); ++m) {
        for (const std::optional<std::size_t>& i : rootfindAnswers_->methods[m]) {
          if (i) parts_[*i] = static_cast<std::uint8_t>(m);
        }
      }
    } else if (program_ == CheckedProgram::Odesolve) {
      if (!odesolveAnswers_) odesolveAnswers_ = EulerAnswersOf(row_);
      for (std::size_t a = 0; a < kEulerAnswers.size(); ++a) {
        if (const auto i = (*odesolveAnswers_)[a]) parts_[*i] = static_cast<std::uint8_t>(a);
      }
    } else if (program_ == CheckedProgram::Expdata) {
      for (std::size_t i = 0; i < row_.answers.size(); ++i) {
        parts_[i] = static_cast<std::uint8_t>(ExpdataPart(row_.answers[i].column));
      }
    }
  }
  return parts_[answer];
}

std::span<const Recomputation> RowCauses::Recomputed(Cause cause, std::size_t part) {
  Place& place = places_[static_cast<std::size_t>(cause)][part];
  if (!place.made) {
    if (program_ == CheckedProgram::Odesolve && !odesolveAnswers_) odesolveAnswers_ = EulerAnswersOf(row_);
    if (program_ == CheckedProgram::Rootfind && !rootfindAnswers_) rootfindAnswers_ = RootAnswersOf(row_);
    WorkOnDemand work(program_, row_, derived_);
    place.begin = recomputations_.size();
    Recompute(program_, row_, work, odesolveAnswers_ ? &*odesolveAnswers_ : nullptr,
              rootfindAnswers_ ? &*rootfindAnswers_ : nullptr, cause, part, recomputations_);
    place.end = recomputations_.size();
    place.made = true;
  }
  return std::span(recomputations_).subspan(place.begin, place.end - place.begin);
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
    case Cause::Swapped: {
      const AnswerTolerance& rule = tolerances_[IndexOf(answer)];
      if (rule.kind == AnswerKind::StartData) return false;
      for (const AnswerLine& other : row_.answers) {
        if (&other == &answer || !other.reference || !other.answer) continue;
        // Within's first test, taken here for every other answer: few pass it.
        if (AnswerError(rule.kind, *answer.answer, *other.reference) > rule.tolerance) continue;
        if (Within(answer, *other.reference, true) && Within(other, *answer.reference, true)) return true;
      }
      return false;
    }
    case Cause::Sign:
      return *answer.reference != 0 && Within(answer, -static_cast<double>(*answer.reference), true);
    case Cause::CoarseRounding:
      return RoundedToUnit(UnitOf(answer), *answer.answer, *answer.reference);
    default: {
      const std::size_t index = IndexOf(answer);
      for (const Recomputation& r : Recomputed(cause, PartOf(index))) {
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

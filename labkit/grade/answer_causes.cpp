#include "grade/answer_causes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "english_text.h"
#include "euler_table.h"
#include "expdata_variant.h"
#include "extremum_variant.h"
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

std::optional<float> ValueOf(const GradedRow& row, const std::string& column, bool reference) {
  for (const AnswerLine& line : row.answers) {
    if (line.column == column) return reference ? line.reference : line.answer;
  }
  return std::nullopt;
}

void Add(Recomputations& out, Cause cause, const std::string& column, std::optional<float> value) {
  if (value && std::isfinite(*value)) out.push_back({cause, column, *value});
}

// --- odesolve: each answer is one Euler run's final Y.
struct EulerAnswer {
  std::string column, otherMethod, otherN;
  bool modified;
  int steps;
};
const std::array<EulerAnswer, 4> kEulerAnswers{{{"simple4", "modified4", "simple20", false, 4},
                                               {"simple20", "modified20", "simple4", false, 20},
                                               {"modified4", "simple4", "modified20", true, 4},
                                               {"modified20", "simple20", "modified4", true, 20}}};

// The Y of the row before the closing one: the run stopped a step short.
template <class Table>
std::optional<float> StepShort(const Table& table) {
  if (!table.closing || table.rows.empty()) return std::nullopt;
  return table.rows.back().y;
}

void RecomputeOdesolve(const GradedRow& row, Recomputations& out) {
  const odesolve::Equation e = odesolve::VariantOf(row.variant);
  const odesolve::Equation printed = odesolve::PrintedEquation(e);
  for (const EulerAnswer& a : kEulerAnswers) {
    Add(out, Cause::OtherMethod, a.column, ValueOf(row, a.otherMethod, true));
    Add(out, Cause::OtherN, a.column, ValueOf(row, a.otherN, true));
    Add(out, Cause::OtherRow, a.column,
        a.modified ? StepShort(odesolve::TabulateModifiedEuler(e, a.steps))
                   : StepShort(odesolve::TabulateSimpleEuler(e, a.steps)));
    Add(out, Cause::PrintedData, a.column,
        a.modified ? odesolve::ModifiedEuler(printed, a.steps) : odesolve::SimpleEuler(printed, a.steps));
  }
}

// --- rootfind: each method's answers after its third row and at its end.
const std::array<std::string, 3> kRootMethods{"bisection", "tangent", "secant"};
const std::array<std::string, 5> kRootAnswers{"_x3", "_fx3", "_dfx3", "_x", "_fx"};

// The answers of row 3 taken from another row of a table: X, f(X) and f'(X) (tangents).
struct RowAnswers {
  std::optional<float> x, fx, dfx;
};

std::vector<RowAnswers> FirstRows(const rootfind::Cubic& cubic, const std::string& method, float s1, float s2) {
  constexpr int kRows = 4;
  std::vector<RowAnswers> rows;
  if (method == "bisection") {
    for (const auto& r : rootfind::TabulateBisection(cubic, s1, s2, kRows).rows) rows.push_back({r.x, r.fx, {}});
  } else if (method == "tangent") {
    for (const auto& r : rootfind::TabulateTangents(cubic, s1, kRows).rows) rows.push_back({r.x, r.fx, r.dfx});
  } else {
    for (const auto& r : rootfind::TabulateSecants(cubic, s1, s2, kRows).rows) rows.push_back({r.x2, r.fx2, {}});
  }
  return rows;
}

void AddRun(Recomputations& out, const std::string& method, const rootfind::MethodRun& run) {
  if (run.outcome != rootfind::Outcome::Converged) return;
  if (run.reachedThird) {
    Add(out, Cause::PrintedData, method + "_x3", run.thirdX);
    Add(out, Cause::PrintedData, method + "_fx3", run.thirdFx);
    if (method == "tangent") Add(out, Cause::PrintedData, method + "_dfx3", run.thirdDfx);
  }
  Add(out, Cause::PrintedData, method + "_x", run.x);
  Add(out, Cause::PrintedData, method + "_fx", run.fx);
}

void RecomputeRootfind(const GradedRow& row, Recomputations& out) {
  for (const std::string& method : kRootMethods) {
    for (const std::string& other : kRootMethods) {
      if (other == method) continue;
      for (const std::string& answer : kRootAnswers) {
        Add(out, Cause::OtherMethod, method + answer, ValueOf(row, other + answer, true));
      }
    }
  }
  const auto a = ValueOf(row, "a", false), b = ValueOf(row, "b", false), t0 = ValueOf(row, "t0", false);
  const auto s1 = ValueOf(row, "s1", false), s2 = ValueOf(row, "s2", false);
  if (!a || !b || !t0 || !s1 || !s2) return;  // a row read in full has all start data
  const rootfind::Cubic cubic = rootfind::VariantOf(row.variant).cubic;
  const std::array<std::pair<float, float>, 3> starts{{{*a, *b}, {*t0, 0}, {*s1, *s2}}};
  for (std::size_t m = 0; m < kRootMethods.size(); ++m) {
    const std::vector<RowAnswers> rows = FirstRows(cubic, kRootMethods[m], starts[m].first, starts[m].second);
    for (std::size_t r : {1u, 3u}) {  // rows 2 and 4
      if (r >= rows.size()) continue;
      Add(out, Cause::OtherRow, kRootMethods[m] + "_x3", rows[r].x);
      Add(out, Cause::OtherRow, kRootMethods[m] + "_fx3", rows[r].fx);
      Add(out, Cause::OtherRow, kRootMethods[m] + "_dfx3", rows[r].dfx);
    }
  }
  const rootfind::Cubic printed = rootfind::PrintedCubic(cubic);
  if (!rootfind::SameSignAtEnds(printed, *a, *b)) AddRun(out, "bisection", rootfind::Bisection(printed, *a, *b));
  AddRun(out, "tangent", rootfind::Tangents(printed, *t0));
  AddRun(out, "secant", rootfind::Secants(printed, *s1, *s2));
}

// --- extremum: the variant's assigned search on the function as printed.
void RecomputeExtremum(const GradedRow& row, Recomputations& out) {
  const extremum::SearchTable search = extremum::AssignedSearch(extremum::VariantOf(row.variant));
  if (search.outcome != extremum::SearchOutcome::Converged) return;
  Add(out, Cause::PrintedData, "x1", search.end.x1);
  Add(out, Cause::PrintedData, "x2", search.end.x2);
  Add(out, Cause::PrintedData, "f", search.end.f);
}

// --- expdata: task 1 on the series as printed, task 2 the student's degree fitted to the table as printed.
void RecomputeExpdata(const GradedRow& row, Recomputations& out) {
  const expdata::ExpdataVariant variant = expdata::VariantOf(row.variant);
  if (const auto result = expdata::PrintedResult(variant.statistics)) {
    Add(out, Cause::PrintedData, "mean", result->mean);
    Add(out, Cause::PrintedData, "variance", result->variance);
    Add(out, Cause::PrintedData, "left", result->left);
    Add(out, Cause::PrintedData, "right", result->right);
  }
  const auto degree = ValueOf(row, "degree", false);
  if (!degree || expdata::DecideDegreeCheck(static_cast<int>(*degree), variant.model.size.points) !=
                     expdata::DegreeCheck::BothResiduals) {
    return;
  }
  const expdata::ModelFit fit = expdata::FitModel(expdata::PrintedModelData(variant.model), static_cast<int>(*degree));
  if (!fit.Defined()) return;
  for (std::size_t j = 0; j < fit.coefficients.size(); ++j) {
    Add(out, Cause::PrintedData, CoefficientColumn(static_cast<int>(j) + 1), fit.coefficients[j]);
  }
  Add(out, Cause::PrintedData, "s2", fit.residualVariance);
  Add(out, Cause::PrintedData, "kappa", fit.condition);
}

Recomputations Recompute(CheckedProgram program, const GradedRow& row) {
  Recomputations out;
  switch (program) {
    case CheckedProgram::Odesolve:
      RecomputeOdesolve(row, out);
      break;
    case CheckedProgram::Rootfind:
      RecomputeRootfind(row, out);
      break;
    case CheckedProgram::Extremum:
      RecomputeExtremum(row, out);
      break;
    case CheckedProgram::Expdata:
      RecomputeExpdata(row, out);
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

bool RoundedToWrittenPlaces(const std::string& given, float answer, float reference) {
  const auto unit = WrittenUnit(given, answer);
  // The reference's own single rounding aside.
  return unit && std::isfinite(reference) &&
         std::fabs(static_cast<double>(answer) - reference) <=
             *unit / 2 * (1 + 1E-6) + (std::fabs(answer) + std::fabs(reference)) * 0x1p-24;
}

RowCauses::RowCauses(CheckedProgram program, const GradedRow& row, ToleranceOf toleranceOf)
    : program_(program), row_(row), toleranceOf_(std::move(toleranceOf)) {}

const std::vector<Recomputation>& RowCauses::Recomputed() {
  if (!recomputed_) recomputed_ = Recompute(program_, row_);
  return *recomputed_;
}

bool RowCauses::Within(const AnswerLine& answer, double value, bool toWrittenPlaces) const {
  const AnswerTolerance rule = toleranceOf_(answer.column);
  if (rule.kind == AnswerKind::StartData || !answer.answer) return false;
  if (AnswerError(rule.kind, *answer.answer, value) > rule.tolerance) return false;
  if (!toWrittenPlaces) return true;
  // The value as the student rounded it, a unit of their own arithmetic in the last place aside.
  const auto unit = WrittenUnit(answer.given, *answer.answer);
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
      return RoundedToWrittenPlaces(answer.given, *answer.answer, *answer.reference);
    default:
      for (const Recomputation& r : Recomputed()) {
        // The printed data's answer done by hand in double differs from the single run by more than
        // the student's last place: its match is the answer's tolerance.
        if (r.cause == cause && r.column == answer.column && Within(answer, r.value, cause != Cause::PrintedData)) {
          return true;
        }
      }
      return false;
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

// The likely cause of a wrong answer: a known mistake whose answer, recomputed with the
// program's own core, is what the student gave, within the answer's tolerance.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cubic_task.h"
#include "equation.h"
#include "grade/answer_tolerances.h"
#include "grade/grade_rows.h"

namespace labkit {

// In the order they are tried: the first that explains an answer is named.
enum class Cause {
  OtherMethod,     // the answer of another method (odesolve's other Euler method, rootfind's other methods)
  OtherN,          // the answer of the other number of steps (odesolve)
  Swapped,         // two answers exchanged
  OtherRow,        // a neighbouring row of the table: rootfind's row 2 or 4 for row 3, odesolve one step short
  Sign,            // the right magnitude with the wrong sign
  CoarseRounding,  // the reference rounded to the places the student wrote
  PrintedData,     // the prescribed method on the data as the screen prints them
};
inline constexpr std::array<Cause, 7> kCauses{Cause::OtherMethod, Cause::OtherN,         Cause::Swapped,
                                              Cause::OtherRow,    Cause::Sign,           Cause::CoarseRounding,
                                              Cause::PrintedData};

// "other_method", "other_n", ...: in the CSV and JSON, the same in every language.
std::string_view CauseWord(Cause cause);
// The cause in words, in the chosen language.
std::string CauseText(Cause cause);

// What one of a row's answers (by its index in the row) would hold under a recomputed mistake.
struct Recomputation {
  std::size_t answer;
  float value;
};

// Where an odesolve row holds its answers: simple4, simple20, modified4, modified20.
using OdesolveAnswers = std::array<std::optional<std::size_t>, 4>;

// Where a rootfind row holds each method's answers (bisection, tangents, secants; by x3, fx3,
// dfx3 (tangents only), x, fx) and its start data (a, b, t0, s1, s2).
struct RootfindAnswers {
  std::array<std::array<std::optional<std::size_t>, 5>, 3> methods;
  std::array<std::optional<std::size_t>, 5> start;
};

// The causes of one graded row's answers. A cause's recomputations come in parts, each made for
// the answers it may explain alone (odesolve's runs, rootfind's methods, expdata's tasks;
// extremum's one search): each part is made once, when one of its answers first asks for that
// cause.
class RowCauses {
 public:
  // `tolerances`: the rule of each of the row's answers, in the row's order.
  RowCauses(CheckedProgram program, const GradedRow& row, std::span<const AnswerTolerance> tolerances);

  // What the recomputations derive from the row's variant, once a row: the work (the row's, or
  // derived here for a row without) and the data as the screen prints them.
  struct Derived {
    std::shared_ptr<const VariantWork> work;
    std::optional<odesolve::Equation> printedEquation;
    std::optional<rootfind::Cubic> printedCubic;
  };

  // The first cause that explains the answer (one of the row's), or nothing. A recomputed value
  // explains it when the student's digits are that value rounded to the places written (a unit in
  // the last place aside); the printed data's, when it is within the answer's tolerance.
  std::optional<Cause> FirstCause(const AnswerLine& answer);
  // True when the answer is within its tolerance of the prescribed method's on the data as printed.
  bool FromPrintedData(const AnswerLine& answer);

 private:
  bool Explains(Cause cause, const AnswerLine& answer);
  // Within the answer's tolerance of `value` and, where `toWrittenPlaces`, within a unit of the
  // last place the student wrote.
  bool Within(const AnswerLine& answer, double value, bool toWrittenPlaces);
  // The part of the row's recomputations that holds the answer (by its index).
  std::size_t PartOf(std::size_t answer);
  std::span<const Recomputation> Recomputed(Cause cause, std::size_t part);
  // The unit of the last place written in the answer's cell (WrittenUnit), found once.
  const std::optional<double>& UnitOf(const AnswerLine& answer);
  std::size_t IndexOf(const AnswerLine& answer) const { return static_cast<std::size_t>(&answer - row_.answers.data()); }

  CheckedProgram program_;
  const GradedRow& row_;
  std::span<const AnswerTolerance> tolerances_;
  Derived derived_;
  static constexpr std::size_t kParts = 4;
  // Every part's recomputations as they are made, each part's at its place there.
  std::vector<Recomputation> recomputations_;
  struct Place {
    bool made = false;
    std::size_t begin = 0, end = 0;
  };
  std::array<std::array<Place, kParts>, kCauses.size()> places_{};
  std::vector<std::uint8_t> parts_;  // each answer's part, found once
  // Each answer's unit of the last place written, found once.
  std::vector<std::optional<std::optional<double>>> writtenUnits_;
  std::optional<OdesolveAnswers> odesolveAnswers_;  // found once, when a cause first asks
  std::optional<RootfindAnswers> rootfindAnswers_;  // found once, when a cause first asks
};

// The unit of the last place written in `given`, the cell the single `answer` was read from (a
// decimal point or comma, perhaps an exponent); nothing for a cell in another form.
std::optional<double> WrittenUnit(const std::string& given, float answer);
// True when `given` is the reference rounded to the places written there.
bool RoundedToWrittenPlaces(const std::string& given, float answer, float reference);

}  // namespace labkit

#include "grade/answer_tolerances.h"

#include <cmath>

namespace labkit {
namespace {

struct ColumnTolerance {
  std::string column;  // "c" stands for every coefficient column of expdata
  AnswerTolerance rule;
};

// A program's answer columns with their tolerances, in the order of its files.
struct ProgramTolerances {
  CheckedProgram program;
  std::vector<ColumnTolerance> columns;
};

constexpr AnswerTolerance kStart{AnswerKind::StartData, 0, 0};
constexpr AnswerTolerance Relative(double tolerance, int percent) { return {AnswerKind::Relative, tolerance, percent}; }
constexpr AnswerTolerance Absolute(double tolerance, int percent) { return {AnswerKind::Absolute, tolerance, percent}; }

// Each default is the tightest step at which the method done by hand in double, from the data
// as the screen prints them, earns full points on variants 1 to 1,000 (within the step of the
// reference, or of the method's answer on the printed data), or the loosest step where none
// does; beside it the share of those hand answers earning them (the measurement is a test of
// its own, which prints the worst errors).
const std::vector<ProgramTolerances>& Table() {
  using P = CheckedProgram;
  static const std::vector<ProgramTolerances> table = {
      {P::Odesolve,
       {{"simple4", Relative(1E-3, 99)}, {"simple20", Relative(1E-3, 94)}, {"modified4", Relative(1E-3, 100)},
        {"modified20", Relative(1E-3, 89)}}},
      {P::Rootfind,
       {{"a", kStart}, {"b", kStart}, {"bisection_x3", Relative(1E-3, 99)}, {"bisection_fx3", Absolute(1E-3, 99)},
        {"bisection_x", Relative(1E-3, 99)}, {"bisection_fx", Absolute(1E-3, 99)}, {"t0", kStart},
        {"tangent_x3", Relative(1E-4, 100)}, {"tangent_fx3", Absolute(1E-4, 100)},
        {"tangent_dfx3", Relative(1E-3, 100)}, {"tangent_x", Relative(1E-4, 100)},
        {"tangent_fx", Absolute(1E-4, 100)}, {"s1", kStart}, {"s2", kStart}, {"secant_x3", Relative(1E-3, 100)},
        {"secant_fx3", Absolute(1E-3, 99)}, {"secant_x", Relative(1E-3, 100)}, {"secant_fx", Absolute(1E-3, 100)}}},
      {P::Extremum,
       {{"x1", Relative(1E-3, 98)}, {"x2", Relative(1E-3, 99)}, {"f", Relative(1E-3, 72)}}},
      {P::Expdata,
       {{"mean", Relative(1E-5, 100)}, {"variance", Relative(1E-3, 99)}, {"left", Relative(1E-3, 100)},
        {"right", Relative(1E-3, 100)}, {"degree", kStart}, {"c", Relative(1E-3, 87)}, {"s2", Absolute(1E-3, 85)},
        {"kappa", Relative(1E-3, 99)}}},
  };
  return table;
}

bool IsCoefficient(const std::string& column) {
  return column.size() > 1 && column[0] == 'c' && column.find_first_not_of("0123456789", 1) == std::string::npos;
}

std::string StepText(double tolerance) {
  const int exponent = static_cast<int>(std::lround(std::log10(tolerance)));
  return "1E" + std::to_string(exponent);
}

}  // namespace

std::optional<AnswerTolerance> DefaultTolerance(CheckedProgram program, const std::string& column) {
  const std::string key = program == CheckedProgram::Expdata && IsCoefficient(column) ? "c" : column;
  for (const ProgramTolerances& tolerances : Table()) {
    if (tolerances.program != program) continue;
    for (const ColumnTolerance& row : tolerances.columns) {
      if (row.column == key) return row.rule;
    }
  }
  return std::nullopt;
}

std::string DefaultTolerancesText() {
  constexpr std::size_t kWidth = 100;  // the help's lines
  std::string text;
  for (const ProgramTolerances& tolerances : Table()) {
    std::string line = "  " + std::string(NameOf(tolerances.program)) + ":";
    for (const ColumnTolerance& row : tolerances.columns) {
      if (row.rule.kind == AnswerKind::StartData) continue;
      const std::string item = (row.column == "c" ? std::string("c1...") : row.column) +
                               (row.rule.kind == AnswerKind::Absolute ? " abs " : " ") + StepText(row.rule.tolerance) +
                               " (" + std::to_string(row.rule.percentWithin) + "%)";
      if (line.size() + 1 + item.size() > kWidth) {
        text += line + "\n";
        line = "    ";
      }
      line += " " + item;
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace labkit

#include "grade/answer_tolerances.h"

#include <cmath>
#include <limits>


namespace labkit {
namespace {

struct ToleranceRow {
  CheckedProgram program;
  std::string column;  // "c" stands for every coefficient column of expdata
  AnswerTolerance rule;
};

constexpr AnswerTolerance kStart{AnswerKind::StartData, 0, 0};
constexpr AnswerTolerance Relative(double tolerance, int percent) { return {AnswerKind::Relative, tolerance, percent}; }
constexpr AnswerTolerance Absolute(double tolerance, int percent) { return {AnswerKind::Absolute, tolerance, percent}; }

// Each default is the tightest step at which the method done by hand in double, from the data
// as the screen prints them, earns full points on variants 1 to 1,000 (within the step of the
// reference, or of the method's answer on the printed data), or the loosest step where none
// does; beside it the share of those hand answers earning them (the measurement is a test of
// its own, which prints the worst errors).
const std::vector<ToleranceRow>& Table() {
  using P = CheckedProgram;
  static const std::vector<ToleranceRow> table = {
      {P::Odesolve, "simple4", Relative(1E-3, 99)},
      {P::Odesolve, "simple20", Relative(1E-3, 94)},
      {P::Odesolve, "modified4", Relative(1E-3, 100)},
      {P::Odesolve, "modified20", Relative(1E-3, 89)},
      {P::Rootfind, "a", kStart},
      {P::Rootfind, "b", kStart},
      {P::Rootfind, "bisection_x3", Relative(1E-3, 99)},
      {P::Rootfind, "bisection_fx3", Absolute(1E-3, 99)},
      {P::Rootfind, "bisection_x", Relative(1E-3, 99)},
      {P::Rootfind, "bisection_fx", Absolute(1E-3, 99)},
      {P::Rootfind, "t0", kStart},
      {P::Rootfind, "tangent_x3", Relative(1E-4, 100)},
      {P::Rootfind, "tangent_fx3", Absolute(1E-4, 100)},
      {P::Rootfind, "tangent_dfx3", Relative(1E-3, 100)},
      {P::Rootfind, "tangent_x", Relative(1E-4, 100)},
      {P::Rootfind, "tangent_fx", Absolute(1E-4, 100)},
      {P::Rootfind, "s1", kStart},
      {P::Rootfind, "s2", kStart},
      {P::Rootfind, "secant_x3", Relative(1E-3, 100)},
      {P::Rootfind, "secant_fx3", Absolute(1E-3, 99)},
      {P::Rootfind, "secant_x", Relative(1E-3, 100)},
      {P::Rootfind, "secant_fx", Absolute(1E-3, 100)},
      {P::Extremum, "x1", Relative(1E-3, 98)},
      {P::Extremum, "x2", Relative(1E-3, 99)},
      {P::Extremum, "f", Relative(1E-3, 72)},
      {P::Expdata, "mean", Relative(1E-5, 100)},
      {P::Expdata, "variance", Relative(1E-3, 99)},
      {P::Expdata, "left", Relative(1E-3, 100)},
      {P::Expdata, "right", Relative(1E-3, 100)},
      {P::Expdata, "degree", kStart},
      {P::Expdata, "c", Relative(1E-3, 87)},
      {P::Expdata, "s2", Absolute(1E-3, 85)},
      {P::Expdata, "kappa", Relative(1E-3, 99)},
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
  for (const ToleranceRow& row : Table()) {
    if (row.program == program && row.column == key) return row.rule;
  }
  return std::nullopt;
}

double AnswerError(AnswerKind kind, double given, double reference) {
  const double difference = std::fabs(given - reference);
  if (kind != AnswerKind::Relative) return difference;
  if (reference == 0) return difference == 0 ? 0 : std::numeric_limits<double>::infinity();
  return difference / std::fabs(reference);
}

std::string DefaultTolerancesText() {
  constexpr std::size_t kWidth = 100;  // the help's lines
  std::string text, line;
  std::optional<CheckedProgram> program;
  for (const ToleranceRow& row : Table()) {
    if (row.rule.kind == AnswerKind::StartData) continue;
    if (row.program != program) {
      if (!line.empty()) text += line + "\n";
      line = "  " + std::string(NameOf(row.program)) + ":";
      program = row.program;
    }
    const std::string item = (row.column == "c" ? std::string("c1...") : row.column) +
                             (row.rule.kind == AnswerKind::Absolute ? " abs " : " ") + StepText(row.rule.tolerance) +
                             " (" + std::to_string(row.rule.percentWithin) + "%)";
    if (line.size() + 1 + item.size() > kWidth) {
      text += line + "\n";
      line = "    ";
    }
    line += " " + item;
  }
  return text + line + "\n";
}

}  // namespace labkit

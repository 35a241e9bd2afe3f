// How close an answer must come to its reference to earn its points: the kind of error each
// answer of each program is measured by, and its default tolerance.
#pragma once
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "programs/grade_layouts.h"

namespace labkit {

// Start data (interval ends, start points, a degree) are the student's choice and earn no
// points. Values are judged by their relative error; the f(x) values of rootfind and s2 of
// expdata lie near 0, where a relative error says nothing, and are judged by the absolute one.
enum class AnswerKind { StartData, Relative, Absolute };

struct AnswerTolerance {
  AnswerKind kind = AnswerKind::Relative;
  double tolerance = 0;  // 0 for start data
  // The default's measurement: the share of hand answers earning full points at it (percent,
  // rounded down).
  int percentWithin = 0;
};

// The steps a default is chosen from, tightest first.
inline constexpr std::array<double, 3> kToleranceSteps{1E-5, 1E-4, 1E-3};

// The default of an answer column of the program (expdata's c1, c2, ... share one), or
// nothing for a column the program does not have.
std::optional<AnswerTolerance> DefaultTolerance(CheckedProgram program, const std::string& column);

// |given - reference|, divided by |reference| for a relative answer (a reference of 0 makes
// any other value infinitely wrong). Inline: the likely causes ask it of every pair of answers.
inline double AnswerError(AnswerKind kind, double given, double reference) {
  const double difference = std::fabs(given - reference);
  if (kind != AnswerKind::Relative) return difference;
  if (reference == 0) return difference == 0 ? 0 : std::numeric_limits<double>::infinity();
  return difference / std::fabs(reference);
}

// The defaults as --help states them, one line per program.
std::string DefaultTolerancesText();

}  // namespace labkit

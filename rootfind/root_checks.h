// The three methods repeated from a student's start data, and the weighted residuals of the
// student's answers against them: the values the check compares, taken from the method's table.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "cubic_task.h"
#include "english_text.h"
#include "residual.h"
#include "root_tables.h"

namespace rootfind {

struct MethodRun {
  Outcome outcome = Outcome::Converged;
  int iterations = 0;  // the rows of the table
  // Row 3 of the method's table, when the run got that far: X (X2 for secants), f there, and
  // f'(X) for tangents.
  bool reachedThird = false;
  float thirdX = 0, thirdFx = 0, thirdDfx = 0;
  // The answer of a converged run: the last point and f there (the last row's X and f(X), X2 and
  // f(X2) for secants, or the closing row).
  float x = 0, fx = 0;
};

// What the check compares, from a method's table.
MethodRun MethodRunOf(const BisectionTable& table);
MethodRun MethodRunOf(const TangentTable& table);
MethodRun MethodRunOf(const SecantTable& table);

// True when f has the same strict sign at both interval ends, so bisection cannot start.
bool SameSignAtEnds(const Cubic& cubic, float a, float b);

// The method run from the start data: MethodRunOf the method's table.
MethodRun Bisection(const Cubic& cubic, float a, float b, int maxIterations = kMaxIterations);
MethodRun Tangents(const Cubic& cubic, float t0, int maxIterations = kMaxIterations);
MethodRun Secants(const Cubic& cubic, float s1, float s2, int maxIterations = kMaxIterations);

// What the student reports for one method; thirdDfx for tangents only.
struct MethodAnswers {
  float thirdX = 0, thirdFx = 0, thirdDfx = 0, finalX = 0, finalFx = 0;
};

// The weight of each squared difference; thirdDfx is 0 for the methods without it.
struct Weights {
  float thirdX, thirdFx, thirdDfx, finalX, finalFx;
};
inline constexpr Weights kBisectionWeights{25, 100, 0, 50, 200};
inline constexpr Weights kTangentWeights{50, 150, 100, 75, 200};
inline constexpr Weights kSecantWeights{50, 100, 0, 75, 200};

// The remark in place of the bisection residual when f has one sign at both interval ends, and
// what it says in English, for the instructors' tool (whose catalogues translate it).
inline constexpr std::string_view kSameSignRemark = " У Ч И     Т Е О Р И Ю ,   М О Й     Д Р У Г ...";
inline constexpr std::string_view kSameSignEnglish =
    frame::EnglishText("f has the same sign at both ends of the interval: the bisection cannot start");

// The remark in place of a residual for each way a reference run can stop without an answer,
// as the check prints it and in English for the instructors' tool.
std::string_view OutcomeRemark(Outcome outcome);
std::string_view OutcomeEnglish(Outcome outcome);

// The residual of one method's answers, or the remark of a run that stopped without an answer.
frame::Residual MethodResidual(const MethodRun& run, const MethodAnswers& answers, const Weights& weights);

// Everything typed in check mode after the student's variant number.
struct CheckInput {
  float a = 0, b = 0;    // bisection interval
  float t0 = 0;          // tangents start point
  float s1 = 0, s2 = 0;  // secants start points, never equal
  MethodAnswers bisection, tangents, secants;
};

// One method's line of the check: its run from the typed start data and the residual of the
// answers against it. The bisection has no run where f has one sign at both interval ends; its
// line is then kSameSignRemark alone.
struct MethodCheck {
  std::optional<MethodRun> run;
  frame::Residual residual;
};

// The check's lines in the order it prints them: bisection, tangents, secants.
std::array<MethodCheck, 3> Check(const Cubic& cubic, const CheckInput& input);

}  // namespace rootfind

// The three methods repeated from a student's start data, and the weighted residuals of the
// student's answers against them.
#pragma once
#include <string_view>

#include "cubic_task.h"
#include "residual.h"

namespace rootfind {

// Ordinary start data need a few dozen iterations at most, start points near the end of the
// single range about a hundred; a run that has not met its stopping test after this many
// iterations does not converge (it cycles, or drifts without closing in on a root).
inline constexpr int kMaxIterations = 1000;

// How a method run ended. Every method stops, with no answer to compare, at the iteration
// bound, at a division by zero, or at the first point, value or step beyond the single range;
// for ordinary start data none of these happens and the run is the method as the student
// carries it out.
enum class Outcome {
  Converged,
  ZeroDerivative,  // tangents: f'(x) = 0 where the tangent is to be taken
  EqualValues,     // secants: f is the same at the two current points
  Overflow,        // a point, value or step left the single range
  NoConvergence,   // the stopping test was not met within the iteration bound
};

struct MethodRun {
  Outcome outcome = Outcome::Converged;
  int iterations = 0;
  // Row 3 of the method's table, when the run got that far.
  bool reachedThird = false;
  float thirdX = 0, thirdFx = 0, thirdDfx = 0;  // thirdDfx: tangents only
  // The answer: the last point and f there.
  float x = 0, fx = 0;
};

// True when f has the same strict sign at both interval ends, so bisection cannot start.
bool SameSignAtEnds(const Cubic& cubic, float a, float b);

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

// The remark in place of the bisection residual when f has one sign at both interval ends.
inline constexpr std::string_view kSameSignRemark = " У Ч И     Т Е О Р И Ю ,   М О Й     Д Р У Г ...";

// The remark in place of a residual for each way a reference run can stop without an answer.
std::string_view OutcomeRemark(Outcome outcome);

// The residual of one method's answers, or the remark of a run that stopped without an answer.
frame::Residual MethodResidual(const MethodRun& run, const MethodAnswers& answers, const Weights& weights);

}  // namespace rootfind

// The three methods as the tables the student draws up from the chosen start data: one row per
// iteration in the columns of the assignment's table heads, each value the single that the check
// stores (or, for f(A) and f(B) of bisection, that it would store).
//
// Row N (N from 1) is iteration N: row 3 holds the values after the 3rd iteration that the check
// asks for. Each method is a step function, one row from the previous row's values, which the
// table loop calls; the same step applied to a student's own previous row shows what the next
// row should be. Where the value the check compares is in no row, a closing row holds it: the
// tangent point X + H of the last row, and the x = 0 (with f(0) for bisection, 0 for secants)
// of a run whose start data already meet the stopping test.
//
// A row at which the method cannot go on carries the reason (`failure`); its cells are those
// computed up to there. Every table ends: at its stopping test, at such a row, or after
// kMaxIterations rows (no convergence).
#pragma once
#include <optional>
#include <vector>

#include "cubic_task.h"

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

// N, A, X, B, f(A), f(X), f(B), B-A: row N halves [A, B] at its midpoint X. The interval may be
// typed backwards (A > B); B - A keeps its sign.
struct BisectionRow {
  int n = 0;
  float a = 0, x = 0, b = 0, fa = 0, fx = 0, fb = 0, length = 0;
  std::optional<Outcome> failure;  // Overflow: f at the typed left end or f(X) beyond the range
};

// N, X, f(X), f'(X), H: row N takes the tangent at X, H = -f(X)/f'(X), and the next row's X is
// X + H.
struct TangentRow {
  int n = 0;
  float x = 0, fx = 0, dfx = 0;
  std::optional<float> h;  // absent where f(X) or f'(X) is beyond the range, or f'(X) = 0
  // ZeroDerivative; Overflow: f(X), f'(X), H or the next point X + H beyond the range.
  std::optional<Outcome> failure;
};

// N, X0, X1, X2, f(X0), f(X1), f(X2), X1-X0: row N draws the secant through X0 and X1, which
// meets the axis at X2; the next row goes on from X1 and X2.
struct SecantRow {
  int n = 0;
  float x0 = 0, x1 = 0;
  std::optional<float> x2;
  float fx0 = 0, fx1 = 0;
  std::optional<float> fx2;
  float distance = 0;  // X1 - X0
  // EqualValues: f(X0) = f(X1); Overflow: f(X0), f(X1), X2 or f(X2) beyond the range.
  std::optional<Outcome> failure;
};

// The final point that the check compares and f there, where no row holds them: in the columns X
// and f(X) (bisection, tangents) or X2 and f(X2) (secants). N is the next after the last row.
struct ClosingRow {
  int n = 0;
  float x = 0, fx = 0;
  std::optional<Outcome> failure;  // Overflow: f(X) beyond the range
};

template <class Row>
struct MethodTable {
  std::vector<Row> rows;
  std::optional<ClosingRow> closing;
  Outcome outcome = Outcome::Converged;
};
using BisectionTable = MethodTable<BisectionRow>;
using TangentTable = MethodTable<TangentRow>;
using SecantTable = MethodTable<SecantRow>;

// A row from the values it is computed from: bisection on [a, b] (fa: f at the typed left end),
// the tangent at x, the secant through s1 and s2 with f1 and f2 there as the previous row has
// them. The steps build their rows with these, and a student's own values can be put in.
BisectionRow BisectionRowOn(const Cubic& cubic, int n, float fa, float a, float b);
TangentRow TangentRowAt(const Cubic& cubic, int n, float x);
SecantRow SecantRowFrom(const Cubic& cubic, int n, float s1, float s2, float f1, float f2);
// The tangent's H = -f(X)/f'(X); dfx not 0.
float TangentCorrection(float fx, float dfx);

// Bisection. fa is f at the typed left end a: its sign against f(X) decides each halving all
// through the run (fa * f(X) < 0 keeps [A, X], otherwise [X, B]). Row 1 is on [a, b]; a step
// gives nothing when the halved interval is no longer than EPS, so the run ended with the
// previous row.
std::optional<BisectionRow> BisectionFirstRow(const Cubic& cubic, float a, float b);
std::optional<BisectionRow> BisectionStep(const Cubic& cubic, float fa, const BisectionRow& previous);

// Tangents. A step gives nothing when the previous row's |H| is not above EPS (the run ended
// with it: X + H is the final point) or the previous row failed.
TangentRow TangentFirstRow(const Cubic& cubic, float t0);
std::optional<TangentRow> TangentStep(const Cubic& cubic, const TangentRow& previous);
// The closing row after the last row (one without failure): X + H and f there.
ClosingRow TangentClosingRow(const Cubic& cubic, const TangentRow& last);

// Secants. The first row is on s1, s2, nothing when they are not more than EPS apart; a step
// gives nothing when the previous row's X2 and X1 are not more than EPS apart, or it failed.
std::optional<SecantRow> SecantFirstRow(const Cubic& cubic, float s1, float s2);
std::optional<SecantRow> SecantStep(const Cubic& cubic, const SecantRow& previous);

// Takes a method's rows in turn, as its table holds them: a run that needs only a few of them
// keeps those, without building the table.
template <class Row>
class RowSink {
 public:
  virtual void Take(const Row& row) = 0;

 protected:
  ~RowSink() = default;
};

// How a method's rows end: the table's outcome and its closing row, where it has one.
struct RowsEnd {
  Outcome outcome = Outcome::Converged;
  std::optional<ClosingRow> closing;
};

// Each method's rows from the start data, given to `sink`; the tables below keep them all.
RowsEnd BisectionRows(const Cubic& cubic, float a, float b, RowSink<BisectionRow>& sink,
                      int maxIterations = kMaxIterations);
RowsEnd TangentRows(const Cubic& cubic, float t0, RowSink<TangentRow>& sink, int maxIterations = kMaxIterations);
RowsEnd SecantRows(const Cubic& cubic, float s1, float s2, RowSink<SecantRow>& sink,
                   int maxIterations = kMaxIterations);

BisectionTable TabulateBisection(const Cubic& cubic, float a, float b, int maxIterations = kMaxIterations);
TangentTable TabulateTangents(const Cubic& cubic, float t0, int maxIterations = kMaxIterations);
SecantTable TabulateSecants(const Cubic& cubic, float s1, float s2, int maxIterations = kMaxIterations);

}  // namespace rootfind

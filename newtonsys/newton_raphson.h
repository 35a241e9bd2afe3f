// The Newton-Raphson method as the student carries it out on the system shown:
//   F1 = A x1^3 + B x2 - H = 0,  F2 = D x1 + G x2^3 - K = 0.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coefficients.h"
#include "english_text.h"

namespace newtonsys {

inline constexpr double kNewtonEps = 0.001;
// Newton's method on these systems closes in within a handful of iterations or not at all.
inline constexpr int kMaxNewtonIterations = 100;

inline constexpr std::string_view kNewtonArithmetic = frame::EnglishText(
    "The system as shown: each coefficient with its four decimals, computed in double precision.");

inline constexpr std::string_view kNewtonRule = frame::EnglishText(
    "Newton-Raphson: from (x1, x2) = (0.5, 0.5), each row takes F1 = A x1^3 + B x2 - H, "
    "F2 = D x1 + G x2^3 - K, the Jacobian J = [3A x1^2, B; D, 3G x2^2] with det = 3A x1^2 * 3G x2^2 "
    "- B D, and the steps dx1 = (B F2 - 3G x2^2 F1)/det, dx2 = (D F1 - 3A x1^2 F2)/det, which solve "
    "J dx = -F; the next row is x + dx. It stops at the first row with |dx1| and |dx2| below 0.001: "
    "that row's x + dx is the solution. A zero det stops it; so does a 100th row without the test met.");

// The coefficients as the student reads them: the shown texts, such as 0.8167, in double.
struct ShownSystem {
  double A = 0, B = 0, D = 0, G = 0, H = 0, K = 0;
};
ShownSystem ShownSystemOf(const Coefficients& c);
// The coefficients as the program stores them: each 6-byte real exactly, in double.
ShownSystem StoredSystemOf(const Coefficients& c);

struct NewtonRow {
  int n = 0;
  double x1 = 0, x2 = 0;
  double f1 = 0, f2 = 0;
  double det = 0;
  double dx1 = 0, dx2 = 0;  // 0 where det is 0
};

// The row of the point (x1, x2), numbered n: every other cell computed from the point.
NewtonRow NewtonRowAt(const ShownSystem& s, int n, double x1, double x2);
// The next row from the previous row's point and steps, as they stand in that row.
NewtonRow NewtonStep(const ShownSystem& s, const NewtonRow& previous);

enum class NewtonOutcome {
  Converged,
  ZeroDeterminant,  // the Jacobian is singular at a row's point
  Diverged,         // a value left the double range
  NoConvergence,    // the stopping test was not met within kMaxNewtonIterations rows
};

// The remark a table shows in place of the solution (UTF-8); empty for a converged run.
std::string_view NewtonRemark(NewtonOutcome outcome);

// Why a start vector cannot start the method (UTF-8, one line), or nothing when it can.
std::optional<std::string> StartFault(double x1, double x2);

struct NewtonRun {
  NewtonOutcome outcome = NewtonOutcome::Converged;
  std::vector<NewtonRow> rows;  // the start row first
  double x1 = 0, x2 = 0;        // Converged: the solution
};

NewtonRun NewtonRaphson(const ShownSystem& s, double x1 = 0.5, double x2 = 0.5, double eps = kNewtonEps);

}  // namespace newtonsys

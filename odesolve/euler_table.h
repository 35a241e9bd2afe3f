// The reference Euler runs of an odesolve variant as the tables the student draws up: one row
// per step in the columns of the assignment's table heads, each value the single that the run
// stores (or, for h*f, that it would store), and a closing row with the final point.
//
// Row N (N from 0) is the point x_N, y_N and the step taken from it: row 0 holds x0 and y0, row
// steps - 1 the last step. The closing row N = steps holds the final X and the final Y = Y + h*f
// of the last row, the value the check compares; its other cells are empty.
//
// A run that cannot be carried out ends at the row where it stops, with the cells computed up to
// there: y = 0 where f is to be taken (f divides by y), or a value beyond the single range,
// which is the last cell of that row (a Y of the row after the last whole step, or an f, y1 or
// f(x1,y1) within a row). Such a table has no closing row.
#pragma once
#include <optional>
#include <vector>

#include "arithmetic.h"
#include "equation.h"

namespace odesolve {

enum class EulerOutcome {
  Finished,  // all steps carried out: the closing row holds the final Y
  ZeroY,     // f was to be taken where y = 0
  Overflow,  // a value left the single range
};

// N, X, Y, f(x,y), h*f(x,y).
struct SimpleEulerRow {
  int n = 0;
  float x = 0, y = 0;
  std::optional<float> f, hf;
};

// N, X, Y, f(x,y), x1=x+h/2, y1=y+h*f(x,y)/2, f(x1,y1), h*f(x1,y1).
struct ModifiedEulerRow {
  int n = 0;
  float x = 0, y = 0;
  std::optional<float> f, x1, y1, f1, hf1;
};

template <class Row>
struct EulerTable {
  float h = 0;  // the step (xn - x0) / steps
  std::vector<Row> rows;
  std::optional<Row> closing;  // present exactly when the run finished
  EulerOutcome outcome = EulerOutcome::Finished;
};
using SimpleEulerTable = EulerTable<SimpleEulerRow>;
using ModifiedEulerTable = EulerTable<ModifiedEulerRow>;

// The pieces every run is built from, each rounded to single where the run stores it; a
// student's table is checked with the same pieces applied to the values written in it.
float StepLength(const Equation& equation, int steps);  // h = (xn - x0) / steps
float NextX(float h, float x);                          // x + h
float Increment(float h, float slope);                  // h*f, as the tables show it
// y + increment: the run adds h*f unrounded (the product of h and f in extended precision).
float NextY(float y, frame::Extended increment);
float HalfStepX(float h, float x);                // x1 = x + h/2
float HalfStepY(float h, float y, float slope);   // y1 = y + h*f(x,y)/2

// The runs with a number of steps of at least 1; x advances by repeated addition of h.
SimpleEulerTable TabulateSimpleEuler(const Equation& equation, int steps);
ModifiedEulerTable TabulateModifiedEuler(const Equation& equation, int steps);

// The final Y of a run (its closing row), or nothing when the run cannot be carried out.
using EulerResult = std::optional<float>;

template <class Row>
EulerResult FinalY(const EulerTable<Row>& table) {
  if (!table.closing) return std::nullopt;
  return table.closing->y;
}

EulerResult SimpleEuler(const Equation& equation, int steps);
EulerResult ModifiedEuler(const Equation& equation, int steps);

// The end of a run without its table: the final Y, and the Y of the last whole step (the row
// before the closing one); both nothing when the run cannot be carried out.
struct EulerEnd {
  EulerResult finalY, lastStepY;
};
EulerEnd SimpleEulerEnd(const Equation& equation, int steps);
EulerEnd ModifiedEulerEnd(const Equation& equation, int steps);

}  // namespace odesolve

// odesolve's two Euler methods with n = 4 and n = 20 steps from the variant's own start point.
#include <cmath>
#include <limits>

#include "english_text.h"
#include "equation.h"
#include "euler_table.h"
#include "euler_task.h"
#include "document/single_forms.h"
#include "language/texts.h"
#include "trace/trace_causes.h"
#include "trace/trace_subject.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"

namespace labkit::trace_parts {
namespace {

using frame::EnglishText;
using odesolve::Equation;

// Builds the traces of the simple and the modified Euler method: each run's table and final Y,
// with the rules and known mistakes for checking a student's rows. Odesolve picks the equation,
// the methods and the numbers of steps; Simple and Modified tabulate a run, let Begun fill in what
// they share, then add their own cell groups and causes. Within a row the point comes from the
// previous row, and the slopes and increments from cells of the row itself. The column numbers in
// groups and causes must match the order given above each method.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Narrows the student's number to a single before it enters a step; the increment in PointGroup is
// the one value read without it.
float At(const RowValues& row, int column) { return static_cast<float>(row[static_cast<std::size_t>(column)]); }

// The slope at a point, or no value where y = 0 (f divides by y).
double SlopeAt(const Equation& e, float x, float y) {
  const auto slope = odesolve::Slope(e, x, y);
  // NaN marks this one cell as impossible to form, in place of failing the whole group.
  return slope ? *slope : kNone;
}

// Columns X and Y of a row: the start point in the first row, else the previous row's X + h and
// Y + its increment (h*f(x,y) or h*f(x1,y1), in the column `increment`) as the student wrote it.
CellGroup PointGroup(const Equation& e, float h, int increment) {
  return {{0, 1},
          {{true, 0}, {true, 1}, {true, increment}},
          [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
            // The first row takes no step, so h and the increment play no part in it.
            if (!previous) return RowValues{e.x0, e.y0};
            // With h = 0.25 and a previous row of X = 1, Y = 2, increment 0.5, the new point is
            // 1.25, 2.5. A wrong increment is carried into Y and not counted there again.
            return RowValues{odesolve::NextX(h, At(*previous, 0)),
                             odesolve::NextY(At(*previous, 1), (*previous)[static_cast<std::size_t>(increment)])};
          }};
}

// A cell from cells of its own row.
CellGroup RowGroup(int column, std::vector<int> from, std::function<double(const RowValues&)> value) {
  // The list must name every column that value reads: the tolerance allows only for the rounding
  // of listed sources.
  std::vector<CellSource> sources;
  for (int c : from) sources.push_back({false, c});
  return {{column}, sources, [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
            return RowValues{value(row)};
          }};
}

// The h of the run with the other number of steps: 20 for 4, 4 for 20.
float OtherStep(const Equation& e, int steps) {
  // Over an interval of length 2, h is 0.5 for 4 steps and 0.1 for 20.
  return odesolve::StepLength(e, steps == odesolve::kFewSteps ? odesolve::kManySteps : odesolve::kFewSteps);
}

// X of a row from the previous row's X with the step h, where there is a previous row.
std::vector<std::pair<int, double>> NextXFrom(const CauseInput& in, float h) {
  // The first X is x0 whatever h is. The empty list lets the caller still add the cells of the
  // current row.
  if (!in.previous) return {};
  return {{0, odesolve::NextX(h, At(*in.previous, 0))}};
}

// What both methods share: rows N = 0 ... n - 1 with every column, and a last row N = n with the
// final X and Y alone, which the student may leave out.
MethodTrace Begun(const std::string& method, int steps, const Equation& e, const std::string& rule, MethodTable table,
                  std::optional<float> finalY) {
  MethodTrace trace(method,
                    StartText({"x0", "y0", "n"}, {PlainText(e.x0), PlainText(e.y0), std::to_string(steps)}), rule,
                    std::move(table));
  // A run without a final Y gets no answer.
  if (finalY) trace.answers.push_back({Tr("final {1}", "Y"), *finalY});
  TracedMethod& m = trace.check;
  m.firstN = 0;
  // Rows N = 0 ... n: five for n = 4, the last holding X and Y alone.
  m.maxRows = steps + 1;
  m.closingColumns = {0, 1};
  // The first slope would already divide by y0, so no row can be made from such a start.
  if (e.y0 == 0) m.noFirstRow = Tr("y = 0 where f is to be taken");
  // The number of steps is fixed and there is no stopping test, so the end comes from maxRows.
  m.endAfter = [](int, const RowValues&) { return std::string(); };
  return trace;
}

// Columns X, Y, f(x,y), h*f(x,y).
MethodTrace Simple(const Equation& e, int steps) {
  const odesolve::SimpleEulerTable run = odesolve::TabulateSimpleEuler(e, steps);
  MethodTrace trace = Begun("simple", steps, e,
                            Tr("Simple Euler: row N takes the slope f(x,y) at X, Y; the next row's X is X + h and its Y "
                               "is Y + h*f(x,y), with h = (xn - x0)/n; row N = n holds the last X and Y, and its Y is "
                               "the answer."),
                            RunTable(run), odesolve::FinalY(run));
  // Copied out so that the lambdas hold one number and not the whole run.
  const float h = run.h;
  // In the order of computing: point, slope, increment. The 3 given to PointGroup is the column of
  // h*f(x,y), from which the next Y is made.
  trace.check.groups = {
      PointGroup(e, h, 3),
      RowGroup(2, {0, 1}, [=](const RowValues& row) { return SlopeAt(e, At(row, 0), At(row, 1)); }),
      RowGroup(3, {2}, [=](const RowValues& row) { return odesolve::Increment(h, At(row, 2)); }),
  };
  const float other = OtherStep(e, steps);
  trace.check.causes = {
      {"step_size", EnglishText("h taken for the other number of steps (n = 4 for 20, n = 20 for 4)"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         // Y is left out: it is built from the increment written in the previous row, where the
         // wrong h would already show.
         auto cells = NextXFrom(in, other);
         // With h = 0.5 for n = 4 and f = 3 the right increment is 1.5; the h of 20 steps, 0.1,
         // gives 0.3.
         cells.push_back({3, odesolve::Increment(other, At(in.current, 2))});
         return {Given(4, cells)};
       }},
      {"slope_point", EnglishText("the slope f(x,y) taken at the new point X + h, not at X"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         // Only X moves on; Y stays that of the row, which sets this apart from a slope taken at
         // the true next point.
         return {Given(4, {{2, SlopeAt(e, odesolve::NextX(h, At(in.current, 0)), At(in.current, 1))}})};
       }},
  };
  return trace;
}

// Columns X, Y, f(x,y), x1=x+h/2, y1=y+h*f(x,y)/2, f(x1,y1), h*f(x1,y1).
MethodTrace Modified(const Equation& e, int steps) {
  const odesolve::ModifiedEulerTable run = odesolve::TabulateModifiedEuler(e, steps);
  MethodTrace trace =
      Begun("modified", steps, e,
            Tr("Modified Euler: row N takes the slope f(x,y) at X, Y, the half step to x1 = X + h/2, y1 = Y + "
               "h*f(x,y)/2 and the slope f(x1,y1) there; the next row's X is X + h and its Y is Y + h*f(x1,y1), "
               "with h = (xn - x0)/n; row N = n holds the last X and Y, and its Y is the answer."),
            RunTable(run), odesolve::FinalY(run));
  const float h = run.h;
  // The second slope is taken at the x1, y1 the student wrote, so a wrong half step is a slip in
  // columns 3 or 4 and is only carried into 5 and 6. PointGroup gets column 6, the increment from
  // the second slope, not the first.
  trace.check.groups = {
      PointGroup(e, h, 6),
      RowGroup(2, {0, 1}, [=](const RowValues& row) { return SlopeAt(e, At(row, 0), At(row, 1)); }),
      RowGroup(3, {0}, [=](const RowValues& row) { return odesolve::HalfStepX(h, At(row, 0)); }),
      RowGroup(4, {1, 2}, [=](const RowValues& row) { return odesolve::HalfStepY(h, At(row, 1), At(row, 2)); }),
      RowGroup(5, {3, 4}, [=](const RowValues& row) { return SlopeAt(e, At(row, 3), At(row, 4)); }),
      RowGroup(6, {5}, [=](const RowValues& row) { return odesolve::Increment(h, At(row, 5)); }),
  };
  const float other = OtherStep(e, steps);
  trace.check.causes = {
      {"step_size", EnglishText("h taken for the other number of steps (n = 4 for 20, n = 20 for 4)"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         const RowValues& row = in.current;
         auto cells = NextXFrom(in, other);
         // The cells in which h enters directly. The slopes in columns 2 and 5 depend on it only
         // through their points, so they are not given.
         cells.insert(cells.end(), {{3, odesolve::HalfStepX(other, At(row, 0))},
                                    {4, odesolve::HalfStepY(other, At(row, 1), At(row, 2))},
                                    {6, odesolve::Increment(other, At(row, 5))}});
         return {Given(7, cells)};
       }},
      {"slope_point", EnglishText("the half step to x1, y1 taken with h, not with h/2"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         const RowValues& row = in.current;
         // With X = 1, Y = 2, h = 0.5 and f = 1 the mistake gives 1.5 and 2.5, where the half step
         // gives 1.25 and 2.25.
         return {Given(7, {{3, odesolve::NextX(h, At(row, 0))},
                           {4, odesolve::NextY(At(row, 1), frame::Ext(h) * At(row, 2))}})};
       }},
      {"simple_update", EnglishText("Y advanced as in the simple method, Y + h*f(x,y), not Y + h*f(x1,y1)"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         // The first Y is y0, with no update to get wrong.
         if (!in.previous) return {};
         const RowValues& p = *in.previous;
         // Column 2 of the previous row is its first slope, f(x,y). X is not given, since both
         // methods advance it alike.
         return {Given(7, {{1, odesolve::NextY(At(p, 1), frame::Ext(h) * At(p, 2))}})};
       }},
  };
  return trace;
}

std::string EquationText(const Equation& e) {
  // The brackets keep a negative coefficient readable, as in (-2)*y.
  return "dy/dx = (" + PlainText(e.a1) + ")*y + (" + PlainText(e.a2) + ")*x/y + (" + PlainText(e.a3) + ")*x + (" +
         PlainText(e.a4) + "), y(" + PlainText(e.x0) + ") = " + PlainText(e.y0) + ", xn = " + PlainText(e.xn);
}

}  // namespace

TraceSubject Odesolve(const TraceRequest& request) {
  const float v = OneAssignment(request, Numbering::Frame).variant;
  const Equation stored = odesolve::VariantOf(v);
  // The program's own run takes the stored data.
  const TraceData data = request.data.value_or(TraceData::Stored);
  // From here on only e is used, so the tables, the check and the shown equation rest on the same
  // numbers.
  const Equation e = data == TraceData::Printed ? odesolve::PrintedEquation(stored) : stored;
  const std::string& method = request.method;
  if (!method.empty() && method != "simple" && method != "modified") {
    throw UsageError(Tr("odesolve's methods are simple and modified, not \"{1}\"", method));
  }
  // Without a choice of steps both runs are traced.
  std::vector<int> steps{odesolve::kFewSteps, odesolve::kManySteps};
  if (!request.steps.empty()) {
    // The text must match exactly, so "04" is refused and stoi below meets only "4" or "20".
    if (request.steps != "4" && request.steps != "20") {
      throw UsageError(Tr("odesolve's runs have n = 4 or n = 20, not \"{1}\"", request.steps));
    }
    steps = {std::stoi(request.steps)};
  }
  // A start of the student's own is refused rather than ignored, since the runs below begin at
  // e.x0 and e.y0.
  if (!request.start.empty()) throw UsageError(Tr("odesolve's runs start from the variant's own x0 and y0"));
  TraceSubject subject{request.program, PlainText(v), EquationText(e), {}, data};
  // An empty method passes both tests: with no steps chosen that gives four traces, simple with 4
  // and 20 steps, then modified with 4 and 20.
  if (method.empty() || method == "simple") {
    for (int n : steps) subject.methods.push_back(Simple(e, n));
  }
  if (method.empty() || method == "modified") {
    for (int n : steps) subject.methods.push_back(Modified(e, n));
  }
  return subject;
}

}  // namespace labkit::trace_parts

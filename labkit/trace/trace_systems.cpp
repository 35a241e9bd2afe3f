// linsys's Gauss-Seidel iteration and newtonsys's Newton-Raphson method from a student's start vector.
#include <cmath>
#include <cstdio>

#include "gauss_seidel.h"
#include "newton_raphson.h"
#include "document/single_forms.h"
#include "english_text.h"
#include "language/texts.h"
#include "trace/trace_causes.h"
#include "trace/trace_subject.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"

namespace labkit::trace_parts {
namespace {

using frame::EnglishText;
using linsys::kUnknowns;

double At(const RowValues& row, int column) { return row[static_cast<std::size_t>(column)]; }

std::string OrderText(const linsys::EquationOrder& order) {
  std::string text;
  for (int equation : order) text += (text.empty() ? "" : ", ") + std::to_string(equation);
  return text;
}

// Columns x1 to x4, then the change; the columns are the table's. `printed`: the system in the
// order printed.
void AddSeidelCheck(const linsys::SeidelRun& run, const linsys::Augmented& printed, const linsys::Vector& start,
                    TracedMethod& m) {
  m.firstN = 0;
  // Row 0 is the start vector, hence one row more than the iterations allowed.
  m.maxRows = linsys::kMaxSeidelIterations + 1;
  const linsys::Augmented system = run.system;
  // Component i from the new components before it and the previous ones from it on.
  for (int i = 0; i < static_cast<int>(kUnknowns); ++i) {
    // The flag is true for a cell of the previous row. For x3 (i = 2) the sources are x1 and x2 of
    // this row and x4 of the previous one; x3 itself is left out.
    std::vector<CellSource> sources;
    for (int j = 0; j < static_cast<int>(kUnknowns); ++j) {
      if (j != i) sources.push_back({j > i, j});
    }
    m.groups.push_back({{i}, sources, [=](const RowValues* previous, const RowValues& row) -> std::optional<RowValues> {
                          const auto index = static_cast<std::size_t>(i);
                          if (!previous) return RowValues{start[index]};
                          linsys::Vector x{};
                          // For x3, x takes x1 and x2 from the row under check and the rest from
                          // the previous row, so the expected x3 follows from the cells as the
                          // student wrote them.
                          for (std::size_t j = 0; j < kUnknowns; ++j) x[j] = j < index ? row[j] : (*previous)[j];
                          return RowValues{linsys::SeidelComponent(system, index, x)};
                        }});
  }
  std::vector<CellSource> all;
  for (int j = 0; j < static_cast<int>(kUnknowns); ++j) all.insert(all.end(), {{true, j}, {false, j}});
  m.groups.push_back({{4}, all, [](const RowValues* previous, const RowValues& row) -> std::optional<RowValues> {
                        double change = 0;
                        // Without a previous row the loop does not run and the change is 0.
                        // Differences of 0.5, -0.2, 0.1 and 0 give 0.5, the largest in size.
                        for (std::size_t j = 0; previous && j < kUnknowns; ++j) {
                          change = std::max(change, std::fabs(row[j] - (*previous)[j]));
                        }
                        return RowValues{change};
                      }});
  // Each component from the previous row's x and the row's own components before it: `fromRow`
  // of them (none for an iteration that keeps the previous values throughout).
  const auto iteration = [](const linsys::Augmented& on, const RowValues& previous, const RowValues& row,
                            bool fromRow) {
    // The fifth cell, the change, stays NAN, since only the four components are predicted here.
    RowValues values(kUnknowns + 1, NAN);
    for (std::size_t i = 0; i < kUnknowns; ++i) {
      linsys::Vector x{};
      for (std::size_t j = 0; j < kUnknowns; ++j) x[j] = fromRow && j < i ? row[j] : previous[j];
      values[i] = linsys::SeidelComponent(on, i, x);
    }
    return values;
  };
  m.causes = {
      {"jacobi", EnglishText("the previous iteration's values used within the iteration, as Jacobi's method does"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         // The start row is copied rather than computed, so no mistake of iteration can explain
         // it.
         if (!in.previous) return {};
         return {iteration(system, *in.previous, in.current, false)};
       }},
      {"not_reordered", EnglishText("the equations iterated in their printed order, not moved to the dominant order"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         if (!in.previous) return {};
         // Differs from the expected values only through the order of the equations: where the
         // printed order is already the one iterated, both predictions agree.
         return {iteration(printed, *in.previous, in.current, true)};
       }},
  };
  // Turned into text here so that endAfter holds its own copy and does not depend on run.
  const std::string cannot = Tr(linsys::SeidelRemark(run.outcome));
  const bool iterates =
      run.outcome != linsys::SeidelOutcome::NoDominantOrder && run.outcome != linsys::SeidelOutcome::ZeroDiagonal;
  m.endAfter = [=](int n, const RowValues& row) -> std::string {
    // A system that cannot be iterated ends after its first row, whatever the cells hold.
    if (!iterates) return cannot;
    // Row 0 has change 0, which would pass as converged, so the test starts with row 1. There a
    // change of 0.0004 ends the table and 0.002 does not.
    if (n > 0 && At(row, 4) < linsys::kSeidelEps) return Tr("the stopping test is met (the change is below 0.001)");
    return "";
  };
}

// Columns x1, x2, F1, F2, det J, dx1, dx2.
newtonsys::NewtonRow NewtonRowOf(const RowValues& v) {
  // The leading 0 fills the field ahead of x1, as RowValues carry no row number.
  return {0, At(v, 0), At(v, 1), At(v, 2), At(v, 3), At(v, 4), At(v, 5), At(v, 6)};
}

// The columns are the table's.
void AddNewtonCheck(const newtonsys::ShownSystem& s, double x1, double x2, TracedMethod& m) {
  m.firstN = 0;
  m.maxRows = newtonsys::kMaxNewtonIterations;
  // Three groups, each with its sources: the point comes from the previous row's point and steps;
  // F1, F2 and det come from this row's point, and so do the steps. The steps are thus not
  // computed from the written F1, F2 and det, and a slip there leaves the expected steps
  // unchanged.
  m.groups = {{{0, 1},
               {{true, 0}, {true, 1}, {true, 5}, {true, 6}},
               [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
                 if (!previous) return RowValues{x1, x2};
                 const newtonsys::NewtonRow next = newtonsys::NewtonStep(s, NewtonRowOf(*previous));
                 return RowValues{next.x1, next.x2};
               }},
              {{2, 3, 4},
               {{false, 0}, {false, 1}},
               [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
                 const newtonsys::NewtonRow at = newtonsys::NewtonRowAt(s, 0, At(row, 0), At(row, 1));
                 return RowValues{at.f1, at.f2, at.det};
               }},
              {{5, 6},
               {{false, 0}, {false, 1}},
               [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
                 const newtonsys::NewtonRow at = newtonsys::NewtonRowAt(s, 0, At(row, 0), At(row, 1));
                 // A zero determinant leaves no steps to expect, and NAN stands in for both.
                 return RowValues{at.det != 0 ? at.dx1 : NAN, at.det != 0 ? at.dx2 : NAN};
               }}};
  m.causes = {
      {"step_sign", EnglishText("the next point taken as x - dx, not x + dx"),
       [](const CauseInput& in) -> std::vector<RowValues> {
         if (!in.previous) return {};
         const RowValues& p = *in.previous;
         // With x1 = 0.5 and dx1 = 0.2 this predicts 0.3 instead of 0.7. Only the point is given,
         // as the wrong sign enters nowhere else.
         return {Given(7, {{0, p[0] - p[5]}, {1, p[1] - p[6]}})};
       }},
      {"jacobian_transposed", EnglishText("the steps solved with the Jacobian transposed"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         // Needs no previous row, so this cause can be tried on row 0 as well.
         const double u = At(in.current, 0), v = At(in.current, 1);
         const newtonsys::NewtonRow at = newtonsys::NewtonRowAt(s, 0, u, v);
         if (at.det == 0) return {};
         // J' = [3A x1^2, D; B, 3G x2^2] in place of J, with the same determinant.
         const double j11 = 3 * s.A * u * u, j22 = 3 * s.G * v * v;
         // Solves J' dx = -F by Cramer's rule. With A = B = G = 1 and D = 2 at x1 = x2 = 1, F1 = 1
         // and F2 = 0, the determinant is 7 and the steps are -3/7 and 1/7; the untransposed J
         // gives -3/7 and 2/7.
         return {Given(7, {{5, (s.D * at.f2 - j22 * at.f1) / at.det}, {6, (s.B * at.f1 - j11 * at.f2) / at.det}})};
       }},
  };
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    // The determinant is computed anew from the row's point rather than read from its cell, and it
    // is tested before the steps, which do not exist when it is 0.
    if (newtonsys::NewtonRowAt(s, 0, At(row, 0), At(row, 1)).det == 0) {
      return Tr(newtonsys::NewtonRemark(newtonsys::NewtonOutcome::ZeroDeterminant));
    }
    // Both steps must be small: 0.0004 with 0.002 goes on. No row number is tested, since row 0
    // already holds real steps and may end the table.
    if (std::fabs(At(row, 5)) < newtonsys::kNewtonEps && std::fabs(At(row, 6)) < newtonsys::kNewtonEps) {
      return Tr("the stopping test is met (|dx1| and |dx2| below 0.001): x + dx is the solution");
    }
    return "";
  };
}

// The system in the order iterated, one equation a line: "4.00 x1 + -1.25 x2 + ... = 3.10", with
// the screen's two decimals, or as the singles it is stored in.
std::string SystemText(const linsys::Augmented& system, TraceData data) {
  const auto number = [data](double x) {
    if (data == TraceData::Stored) return PlainText(static_cast<float>(x));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    return std::string(text);
  };
  std::string text;
  for (const auto& row : system) {
    text += number(row[0]) + " x1 + " + number(row[1]) + " x2 + " + number(row[2]) + " x3 + " + number(row[3]) +
            " x4 = " + number(row[4]) + "\n";
  }
  return text;
}

// The stored system's equations as the shown ones write them, each coefficient in full.
std::string StoredEquations(const newtonsys::ShownSystem& s) {
  const auto number = [](double x) {
    char text[40];
    // Up to 12 significant digits, with trailing zeros dropped: 2.50 is written 2.5.
    std::snprintf(text, sizeof text, "%.12g", x);
    return std::string(text);
  };
  return number(s.A) + "*x1^3 + " + number(s.B) + "*x2 = " + number(s.H) + "\n" + number(s.D) + "*x1 + " +
         number(s.G) + "*x2^3 = " + number(s.K) + "\n";
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // For two blanks, "x1 = 2" and one blank, first is 2, the last non-blank is at 7, and 6
  // characters are kept. Text of blanks alone is answered separately, as substr would throw at
  // npos.
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TraceSubject Linsys(const TraceRequest& request) {
  if (!request.method.empty() && request.method != "gauss-seidel") {
    throw UsageError(Tr("linsys's traced method is gauss-seidel, not \"{1}\"", request.method));
  }
  const float v = OneAssignment(request, Numbering::Frame).variant;
  const TraceData data = request.data.value_or(TraceData::Printed);
  const linsys::Assignment assignment = linsys::VariantOf(v);
  const linsys::Augmented system =
      data == TraceData::Printed ? linsys::ShownSeidelSystem(assignment) : linsys::StoredSeidelSystem(assignment);
  const std::vector<std::string> names{"x1", "x2", "x3", "x4"};
  const std::vector<std::string> texts = StartTexts(request, names, {"0", "0", "0", "0"});
  linsys::Vector start{};
  for (std::size_t j = 0; j < kUnknowns; ++j) start[j] = StartDouble(texts[j], Tr("the start vector's {1}", names[j]));
  // Tested before the run, so a refused vector never reaches GaussSeidel.
  if (const auto fault = linsys::StartVectorFault(start)) throw UsageError(Tr(*fault));

  const linsys::SeidelRun run = linsys::GaussSeidel(system, start);
  MethodTrace trace("gauss-seidel", StartText(names, texts),
                    Tr(linsys::kSeidelRule) + " " +
                        Tr("The equations in the order iterated: {1} of the printed ones.", OrderText(run.order)),
                    RunTable(run));
  trace.check.formerNames = {{"change", "max change"}};
  // system is passed as the printed one for stored data too: the parameter's name refers to the
  // order of the equations, which run.system may have changed, not to the data.
  AddSeidelCheck(run, system, start, trace.check);
  const std::string arithmetic = data == TraceData::Printed
                                     ? Tr(linsys::kMethodArithmetic)
                                     : Tr("The system as stored, computed in double precision.");
  // SystemText ends with a line break, so the note on the arithmetic takes a line of its own.
  return {request.program, VariantText(v), SystemText(run.system, data) + arithmetic, {trace}, data};
}

TraceSubject Newtonsys(const TraceRequest& request) {
  if (!request.method.empty() && request.method != "newton-raphson") {
    throw UsageError(Tr("newtonsys's method is newton-raphson, not \"{1}\"", request.method));
  }
  const Assignment assignment = OneAssignment(request, Numbering::FacultyGroupVariant);
  const std::int16_t faculty = assignment.faculty, group = assignment.group;
  const auto number = static_cast<std::int16_t>(assignment.variant);
  const TraceData data = request.data.value_or(TraceData::Printed);
  const newtonsys::Coefficients c = newtonsys::ComputeCoefficients(faculty, group, number);
  const newtonsys::ShownSystem s =
      data == TraceData::Printed ? newtonsys::ShownSystemOf(c) : newtonsys::StoredSystemOf(c);
  const std::vector<std::string> names{"x1", "x2"};
  const std::vector<std::string> texts = StartTexts(request, names, {"0.5", "0.5"});
  const double x1 = StartDouble(texts[0], Tr("the start vector's {1}", "x1"));
  const double x2 = StartDouble(texts[1], Tr("the start vector's {1}", "x2"));
  if (const auto fault = newtonsys::StartFault(x1, x2)) throw UsageError(Tr(*fault));

  const newtonsys::NewtonRun run = newtonsys::NewtonRaphson(s, x1, x2);
  MethodTrace trace("newton-raphson", StartText(names, texts), Tr(newtonsys::kNewtonRule), RunTable(run));
  trace.check.formerNames = {{"det", "det J"}};
  // Without convergence there are no answers to show, and answersTitle keeps its default.
  if (run.outcome == newtonsys::NewtonOutcome::Converged) {
    trace.answers = {{"x1", static_cast<float>(run.x1)}, {"x2", static_cast<float>(run.x2)}};
    trace.answersTitle = Tr("The solution");
  }
  AddNewtonCheck(s, x1, x2, trace.check);
  // Built from the request's own text, so 3, 21 and 7 give 3/21/7.
  const std::string variant = request.faculty + "/" + request.group + "/" + request.variant;
  // The printed equations come from c with their outer blanks removed; the stored ones are written
  // from s and already end in a line break.
  const std::string task = data == TraceData::Printed
                               ? Trimmed(newtonsys::FirstEquation(c)) + "\n" + Trimmed(newtonsys::SecondEquation(c)) +
                                     "\n" + Tr(newtonsys::kNewtonArithmetic)
                               : StoredEquations(s) + Tr("The system as stored, computed in double precision.");
  return {request.program, variant, task, {trace}, data};
}

}  // namespace labkit::trace_parts

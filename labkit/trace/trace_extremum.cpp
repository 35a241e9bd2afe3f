// extremum's search from a student's start point, accuracy and first step.
#include <cstdio>

#include "extremum_variant.h"
#include "search_table.h"
#include "document/single_forms.h"
#include "english_text.h"
#include "language/texts.h"
#include "trace/trace_causes.h"
#include "trace/trace_subject.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"

namespace labkit::trace_parts {
namespace {

using extremum::Point;
using extremum::SearchMethod;
using extremum::ShownFunction;

// Turns a request into the trace of an extremum search over two variables: the reference run with
// its answers, and the rules by which a student's rows are checked. Extremum settles the method,
// start data and function, runs the search, and gives the same function and parameters to
// AddCheck. The check's lambdas rebuild a row from the student's previous one, or cells from the
// row's own point. RowOf and ValuesOf functions convert between flat column values and the
// search's row types, so their order must agree with the column numbers in AddCheck.
double At(const RowValues& row, int column) { return row[static_cast<std::size_t>(column)]; }

// One spelling serves both ways: Extremum compares request.method with these names and titles the
// trace with them.
std::string NameOf(SearchMethod method) {
  switch (method) {
    case SearchMethod::SteepestDescent:
      return "steepest";
    case SearchMethod::Simplex:
      return "simplex";
    case SearchMethod::HookeJeeves:
      return "hooke-jeeves";
  }
  return "";
}

// Columns X1, X2, F, dF/dX1, dF/dX2, |grad F|, T.
extremum::SteepestDescentRow SteepestRowOf(const RowValues& v) {
  // The leading 0 fills a field that has no column here; ValuesOf leaves it out again.
  return {0, {At(v, 0), At(v, 1)}, At(v, 2), {At(v, 3), At(v, 4)}, At(v, 5), At(v, 6)};
}
RowValues ValuesOf(const extremum::SteepestDescentRow& r) {
  return {r.x.x1, r.x.x2, r.f, r.gradient.x1, r.gradient.x2, r.norm, r.t};
}

// Columns X1, X2, F, H, P1, P2.
extremum::HookeJeevesRow HookeJeevesRowOf(const RowValues& v) {
  extremum::HookeJeevesRow row;
  row.base = {At(v, 0), At(v, 1)}, row.f = At(v, 2), row.h = At(v, 3), row.next = {At(v, 4), At(v, 5)};
  return row;
}
RowValues ValuesOf(const extremum::HookeJeevesRow& r) { return {r.base.x1, r.base.x2, r.f, r.h, r.next.x1, r.next.x2}; }

// Columns A1, A2, F(A), B1, B2, F(B), C1, C2, F(C), L.
extremum::SimplexRow SimplexRowOf(const RowValues& v) {
  extremum::SimplexRow row;
  for (std::size_t k = 0; k < 3; ++k) {
    // Each vertex takes three columns: for k = 1, c is 3, so B1, B2 and F(B) come from columns 3,
    // 4 and 5. The edge follows the three vertices, at column 9.
    const int c = static_cast<int>(3 * k);
    row.vertex[k] = {At(v, c), At(v, c + 1)};
    row.f[k] = At(v, c + 2);
  }
  row.edge = At(v, 9);
  return row;
}
RowValues ValuesOf(const extremum::SimplexRow& r) {
  RowValues values;
  for (std::size_t k = 0; k < 3; ++k) values.insert(values.end(), {r.vertex[k].x1, r.vertex[k].x2, r.f[k]});
  values.push_back(r.edge);
  return values;
}

std::vector<int> Columns(int count) {
  std::vector<int> columns;
  for (int c = 0; c < count; ++c) columns.push_back(c);
  return columns;
}
// With previous true the cells are those of the row before, which the check skips for the first
// row.
std::vector<CellSource> Sources(bool previous, const std::vector<int>& columns) {
  std::vector<CellSource> sources;
  for (int c : columns) sources.push_back({previous, c});
  return sources;
}

// Cells of a steepest descent row at its point X1, X2.
CellGroup AtPoint(const ShownFunction& f, const std::vector<int>& columns) {
  // The point is read from the student's own row, so a wrong X1 is a slip there only, and F or the
  // gradient is judged at the point he wrote. The capture copies f and columns, which the lambda
  // needs after this call has returned.
  return {columns, Sources(false, {0, 1}), [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
            const RowValues all = ValuesOf(extremum::SteepestDescentRowAt(f, 0, {At(row, 0), At(row, 1)}));
            RowValues values;
            // Picks the group's cells in the order of its columns: {3, 4} gives the two gradient
            // components.
            for (int c : columns) values.push_back(all[static_cast<std::size_t>(c)]);
            return values;
          }};
}

// The steps of the method; the columns are the table's.
void AddCheck(const ShownFunction& f, SearchMethod method, const extremum::SearchParameters& p, TracedMethod& m) {
  m.firstN = 0;
  // The start row N = 0 comes before the first step, hence one row more than the steps.
  m.maxRows = extremum::kMaxSearchSteps + 1;
  const double eps = p.eps;
  switch (method) {
    case SearchMethod::SteepestDescent:
      // F and |grad F| (columns 2 and 5) are not listed as sources of the new point, so their
      // rounding does not widen its tolerance. The groups after it follow the order of computing,
      // which decides the slip told first.
      m.groups = {{{0, 1},
                   Sources(true, {0, 1, 3, 4, 6}),
                   [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
                     if (!previous) return RowValues{p.start.x1, p.start.x2};
                     const auto next = extremum::SteepestDescentStep(f, SteepestRowOf(*previous));
                     return RowValues{next.x.x1, next.x.x2};
                   }},
                  AtPoint(f, {2}), AtPoint(f, {3, 4}), AtPoint(f, {5}), AtPoint(f, {6})};
      m.causes = {{"step_sign", frame::EnglishText("the next point taken as X + T*grad F, not X - T*grad F"),
                   [](const CauseInput& in) -> std::vector<RowValues> {
                     // The first row is the start point itself, with no step whose sign could be
                     // wrong.
                     if (!in.previous) return {};
                     // With X1 = 1, T = 0.5 and dF/dX1 = 2 the mistake gives 2, where the right
                     // step gives 0.
                     const RowValues& row = *in.previous;
                     return {Given(7, {{0, row[0] + row[6] * row[3]}, {1, row[1] + row[6] * row[4]}})};
                   }}};
      // The comparison is strict: with Eps = 0.1 a norm of 0.1 goes on and 0.09 ends the search.
      m.endAfter = [=](int, const RowValues& row) { return At(row, 5) < eps ? Tr("the stopping test is met (|grad F| < Eps)") : ""; };
      break;
    case SearchMethod::HookeJeeves:
      // One step yields the whole row, so all six cells form a single group with the whole
      // previous row as its sources.
      m.groups = {{Columns(6), Sources(true, Columns(6)),
                   [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
                     // Before any move the next point equals the base, and H is the given step.
                     if (!previous)
                       return RowValues{p.start.x1, p.start.x2, f.Value(p.start), p.step, p.start.x1, p.start.x2};
                     return ValuesOf(extremum::HookeJeevesStep(f, HookeJeevesRowOf(*previous)));
                   }}};
      m.endAfter = [=](int, const RowValues& row) { return At(row, 3) < eps ? Tr("the stopping test is met (H < Eps)") : ""; };
      break;
    case SearchMethod::Simplex:
      m.groups = {{Columns(10), Sources(true, Columns(10)),
                   [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
                     if (!previous) return ValuesOf(extremum::SimplexStart(f, p.start, p.step));
                     return ValuesOf(extremum::SimplexStep(f, SimplexRowOf(*previous)));
                   }}};
      m.endAfter = [=](int, const RowValues& row) { return At(row, 9) < eps ? Tr("the stopping test is met (L < Eps)") : ""; };
      break;
  }
}

// The coefficients with the screen's three decimals, or as the singles they are stored in.
std::string FunctionText(const ShownFunction& f, TraceData data) {
  const auto number = [data](double x) {
    // Narrowed first, so that the text is that of the single: as a double, the single nearest 0.1
    // is 0.10000000149.
    if (data == TraceData::Stored) return PlainText(static_cast<float>(x));
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", x);
    return std::string(text);
  };
  // Signs are not merged: a k1 of -1.5 is printed as "+ -1.500*x1".
  return "f(x1, x2) = " + number(f.k0) + " + " + number(f.k1) + "*x1 + " + number(f.k2) + "*x2 + " + number(f.k12) +
         "*x1*x2 + " + number(f.k11) + "*x1^2 + " + number(f.k22) + "*x2^2";
}

}  // namespace

TraceSubject Extremum(const TraceRequest& request) {
  const float v = OneAssignment(request, Numbering::Frame).variant;
  const extremum::Variant variant = extremum::VariantOf(v);
  // The variant's own method holds unless the request names another.
  SearchMethod method = variant.method;
  if (!request.method.empty()) {
    bool known = false;
    for (SearchMethod m : {SearchMethod::SteepestDescent, SearchMethod::Simplex, SearchMethod::HookeJeeves}) {
      if (NameOf(m) == request.method) method = m, known = true;
    }
    if (!known) {
      throw UsageError(Tr("extremum's methods are steepest, simplex and hooke-jeeves, not \"{1}\"", request.method));
    }
  }
  // X1, X2 and Eps are symbols; the step is a word, in the report's language.
  const std::vector<std::string> names{"X1", "X2", "Eps", Tr("step")};
  const std::vector<std::string> texts = StartTexts(request, names, {"0", "0", "0.1", "1"});
  extremum::SearchParameters parameters;
  parameters.start = {StartDouble(texts[0], Tr("the start point's X1")), StartDouble(texts[1], Tr("the start point's X2"))};
  parameters.eps = StartDouble(texts[2], "Eps");
  parameters.step = StartDouble(texts[3], Tr("the step"));
  // Checked before the search and the check are built from these parameters.
  if (const auto fault = extremum::ParameterFault(parameters)) throw UsageError(Tr(*fault));

  const TraceData data = request.data.value_or(TraceData::Printed);
  // The run, the check and the function's text must all follow the same choice of data, or correct
  // rows would be judged against other coefficients.
  const ShownFunction f = data == TraceData::Printed ? extremum::ShownFunctionOf(variant.plane.k)
                                                     : extremum::StoredFunctionOf(variant.plane.k);
  const extremum::SearchTable search = extremum::RunSearch(f, method, parameters);
  MethodTrace trace(
      NameOf(method),
      StartText(method == SearchMethod::SteepestDescent ? std::vector<std::string>{"X1", "X2", "Eps"} : names, texts),
      Tr(search.rule), RunTable(search));
  // A search that stopped for another reason has no answers; its table is still shown.
  if (search.outcome == extremum::SearchOutcome::Converged) {
    trace.answers = {{"x1*", search.end.x1}, {"x2*", search.end.x2}, {"f*", search.end.f}};
  }
  AddCheck(f, method, parameters, trace.check);
  const std::string arithmetic =
      data == TraceData::Printed ? Tr(extremum::kSearchArithmetic) : Tr("The function as stored, computed in double precision.");
  return {request.program, VariantText(v), FunctionText(f, data) + ". " + arithmetic, {trace}, data};
}

}  // namespace labkit::trace_parts

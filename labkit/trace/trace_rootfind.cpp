// rootfind's three methods from a student's interval, tangent start and secant points.
#include <cmath>
#include <limits>

#include "root_checks.h"
#include "root_tables.h"
#include "document/single_forms.h"
#include "english_text.h"
#include "language/texts.h"
#include "trace/trace_causes.h"
#include "trace/trace_subject.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"

namespace labkit::trace_parts {
namespace {

using rootfind::Cubic;
using rootfind::Outcome;
using frame::EnglishText;

// NaN fills a cell whose step gives no number, such as H where f'(X) is 0. It keeps the group's
// answer in place, unlike std::nullopt, which the steps return where the method makes no next row.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

float At(const RowValues& row, int column) { return static_cast<float>(row[static_cast<std::size_t>(column)]); }
std::string Remark(Outcome outcome) { return Tr(rootfind::OutcomeEnglish(outcome)); }
std::string StartMet() { return Tr("the start points are not more than EPS = 0.01 apart: the check compares x = 0"); }

// x is the name of the method's point, "X" or "X2", put into the answer names: "X2" gives "X2 (row
// 3)" and "final f(X2)". A run that converges before its third row has only the final pair, and
// one that reaches row 3 without converging has only the row 3 values.
void AddAnswers(const rootfind::MethodRun& run, const std::string& x, bool tangents, MethodTrace& trace) {
  std::vector<CheckedAnswer>& answers = trace.answers;
  if (run.reachedThird) {
    answers.push_back({Tr("{1} (row 3)", x), run.thirdX});
    answers.push_back({Tr("{1} (row 3)", "f(" + x + ")"), run.thirdFx});
    if (tangents) answers.push_back({Tr("{1} (row 3)", "f'(X)"), run.thirdDfx});
  }
  if (run.outcome == Outcome::Converged) {
    answers.push_back({Tr("final {1}", x), run.x});
    answers.push_back({Tr("final {1}", "f(" + x + ")"), run.fx});
  }
}

// A method's trace with what the three share: rows from N = 1.
MethodTrace Begun(const std::string& method, const std::string& start, const std::string& rule, MethodTable table) {
  MethodTrace trace(method, start, rule, std::move(table));
  trace.check.firstN = 1;
  trace.check.maxRows = rootfind::kMaxIterations;
  return trace;
}

// Columns A, X, B, f(A), f(X), f(B), B - A.
rootfind::BisectionRow BisectionRowOf(const RowValues& v) {
  rootfind::BisectionRow row;
  row.a = At(v, 0), row.x = At(v, 1), row.b = At(v, 2), row.fa = At(v, 3), row.fx = At(v, 4), row.fb = At(v, 5);
  row.length = At(v, 6);
  return row;
}

// Fills two parts of one trace: the table that TabulateBisection computes from a and b, and the
// check by which a student's rows are recomputed one step at a time. The lambdas in the check
// capture by value, since they outlive this call; that copies the cubic too, although it comes in
// as a reference.
MethodTrace Bisection(const Cubic& cubic, float a, float b, const std::string& start) {
  const bool sameSign = rootfind::SameSignAtEnds(cubic, a, b);
  const rootfind::BisectionTable result = sameSign ? rootfind::BisectionTable{} : rootfind::TabulateBisection(cubic, a, b);
  MethodTrace trace =
      Begun("bisection", start,
            Tr("Bisection: row N halves [A, B] at X = (A + B)/2 and keeps the half where f changes sign against f at "
               "the typed left end; it stops when the halved interval is no longer than EPS = 0.01."),
            RunTable(result));
  trace.check.formerNames = {{"B-A", "B - A"}};
  // The check refuses such an interval: the method makes no table.
  if (sameSign) {
    trace.table.notes = {Tr(rootfind::kSameSignEnglish)};
  } else {
    AddAnswers(rootfind::MethodRunOf(result), "X", false, trace);
  }
  // f at the typed left end, fixed for the whole run: each step judges the half by the sign
  // against it and not against the f(A) written in the row.
  const float fa = rootfind::F(cubic, a);
  TracedMethod& m = trace.check;
  // Each group names the columns it yields, the cells they depend on (true for the row before,
  // false for the same row) and the step. Values come back in the order of the columns. A null
  // previous row means the first row, which takes the typed start; std::nullopt means that the
  // method makes no further row.
  m.groups = {
      {{0, 2},
       {{true, 0}, {true, 1}, {true, 2}, {true, 4}},
       [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
         if (!previous) return RowValues{a, b};
         const auto next = rootfind::BisectionStep(cubic, fa, BisectionRowOf(*previous));
         if (!next) return std::nullopt;
         return RowValues{next->a, next->b};
       }},
      {{1},
       {{false, 0}, {false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         // X halves the same row's A and B: from 1 and 2 it is 1.5, even if those two should not
         // have followed from the row before.
         return RowValues{rootfind::BisectionRowOn(cubic, 1, fa, At(row, 0), At(row, 2)).x};
       }},
      {{3, 4, 5},
       {{false, 0}, {false, 1}, {false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         return RowValues{rootfind::F(cubic, At(row, 0)), rootfind::F(cubic, At(row, 1)),
                          rootfind::F(cubic, At(row, 2))};
       }},
      {{6},
       {{false, 0}, {false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         return RowValues{rootfind::BisectionRowOn(cubic, 1, fa, At(row, 0), At(row, 2)).length};
       }},
  };
  // A cause gives the rows that one known mistake would produce, as the number of columns and only
  // the cells that the mistake sets. No rows means that the mistake cannot apply, as in a first
  // row, which has nothing before it.
  m.causes = {
      {"wrong_half", EnglishText("kept the half of the interval without the sign change"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         if (!in.previous) return {};
         const RowValues& p = *in.previous;
         const auto next = rootfind::BisectionStep(cubic, fa, BisectionRowOf(p));
         if (!next) return {};
         // From A = 1, X = 1.5, B = 2, a right step to [1, 1.5] has b equal to X, so the wrong
         // half is [1.5, 2]; a right step to [1.5, 2] leaves b at 2, and the wrong half is [1,
         // 1.5]. X is narrowed by At, as BisectionRowOf narrowed it before the step, or the
         // equality could fail.
         const bool keptLeft = next->b == At(p, 1);  // [A, X]: the other half is [X, B]
         return {Given(7, {{0, keptLeft ? p[1] : p[0]}, {2, keptLeft ? p[2] : p[1]}})};
       }},
      {"midpoint", EnglishText("X taken as (B - A)/2, not as the midpoint (A + B)/2"),
       [](const CauseInput& in) -> std::vector<RowValues> {
         return {Given(7, {{1, static_cast<float>((in.current[2] - in.current[0]) / 2)}})};
       }},
  };
  // Equal signs are tested first, so the message about start points within EPS is left for an
  // interval that has a sign change but yields no first row.
  if (rootfind::SameSignAtEnds(cubic, a, b)) {
    m.noFirstRow = Tr(rootfind::kSameSignEnglish);
  } else if (!rootfind::BisectionFirstRow(cubic, a, b)) {
    m.noFirstRow = StartMet();
  }
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    // An empty string lets the method go on. A failure is looked for before the stopping test, so
    // that it is reported as such and not as an answer.
    const auto on = rootfind::BisectionRowOn(cubic, 1, fa, At(row, 0), At(row, 2));
    if (on.failure) return Remark(*on.failure);
    if (!rootfind::BisectionStep(cubic, fa, BisectionRowOf(row))) return Tr("the stopping test is met: X is the answer");
    return "";
  };
  return trace;
}

// Columns X, f(X), f'(X), H.
rootfind::TangentRow TangentRowOf(const RowValues& v) {
  rootfind::TangentRow row;
  row.x = At(v, 0), row.fx = At(v, 1), row.dfx = At(v, 2), row.h = At(v, 3);
  return row;
}

MethodTrace Tangents(const Cubic& cubic, float t0, const std::string& start) {
  const rootfind::TangentTable result = rootfind::TabulateTangents(cubic, t0);
  MethodTrace trace = Begun("tangents", start,
                            Tr("Tangents: row N takes the tangent at X, H = -f(X)/f'(X), and the next row's X is X + H; "
                               "it stops at the first row with |H| not above EPS = 0.01, and X + H is the answer."),
                            RunTable(result));
  AddAnswers(rootfind::MethodRunOf(result), "X", true, trace);

  TracedMethod& m = trace.check;
  m.groups = {
      {{0},
       {{true, 0}, {true, 3}},
       [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
         if (!previous) return RowValues{t0};
         const auto next = rootfind::TangentStep(cubic, TangentRowOf(*previous));
         if (!next) return std::nullopt;
         return RowValues{next->x};
       }},
      {{1, 2},
       {{false, 0}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         const auto at = rootfind::TangentRowAt(cubic, 1, At(row, 0));
         return RowValues{at.fx, at.dfx};
       }},
      {{3},
       {{false, 1}, {false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         if (At(row, 2) == 0) return RowValues{kNone};
         return RowValues{rootfind::TangentCorrection(At(row, 1), At(row, 2))};
       }},
  };
  m.causes = {
      {"step_sign", EnglishText("the next X taken as X - H, not X + H"),
       [](const CauseInput& in) -> std::vector<RowValues> {
         if (!in.previous) return {};
         // With X = 2 and H = -0.5 the next X is 1.5, and this mistake gives 2.5.
         return {Given(4, {{0, static_cast<float>((*in.previous)[0] - (*in.previous)[3])}})};
       }},
      {"derivative_factor", EnglishText("f'(X) with the factor 3 or 2 of a power left out"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         // In long double, so that the sum is rounded to float once, by the cast below.
         const long double x = At(in.current, 0);
         std::vector<RowValues> rows;
         // The right derivative is 3x^2 + 2*c3*x + c2; the pairs drop the 3, the 2, and both. For
         // x = 2, c3 = 1, c2 = 0 it is 16, and the three candidates are 8, 14 and 6.
         for (const auto& [three, two] : {std::pair{1.0L, 2.0L}, std::pair{3.0L, 1.0L}, std::pair{1.0L, 1.0L}}) {
           rows.push_back(Given(4, {{2, static_cast<float>(three * x * x + two * cubic.c3 * x + cubic.c2)}}));
         }
         return rows;
       }},
  };
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    const auto at = rootfind::TangentRowAt(cubic, 1, At(row, 0));
    if (at.failure) return Remark(*at.failure);
    if (!rootfind::TangentStep(cubic, TangentRowOf(row))) return Tr("the stopping test is met: X + H is the answer");
    return "";
  };
  return trace;
}

// Columns X0, X1, X2, f(X0), f(X1), f(X2), X1-X0.
rootfind::SecantRow SecantRowOf(const RowValues& v) {
  rootfind::SecantRow row;
  row.x0 = At(v, 0), row.x1 = At(v, 1), row.x2 = At(v, 2), row.fx0 = At(v, 3), row.fx1 = At(v, 4);
  row.fx2 = At(v, 5), row.distance = At(v, 6);
  return row;
}

MethodTrace Secants(const Cubic& cubic, float s1, float s2, const std::string& start) {
  const rootfind::SecantTable result = rootfind::TabulateSecants(cubic, s1, s2);
  MethodTrace trace =
      Begun("secants", start,
            Tr("Secants: row N draws the secant through X0 and X1, which meets the axis at X2 = (X0 f(X1) - X1 f(X0))/"
               "(f(X1) - f(X0)); the next row goes on from X1 and X2; it stops at the first row with |X2 - X1| not "
               "above EPS = 0.01, and X2 is the answer."),
            RunTable(result));
  AddAnswers(rootfind::MethodRunOf(result), "X2", false, trace);

  TracedMethod& m = trace.check;
  if (!rootfind::SecantFirstRow(cubic, s1, s2)) m.noFirstRow = StartMet();
  m.groups = {
      {{0, 1, 3, 4},
       {{true, 1}, {true, 2}, {true, 4}, {true, 5}},
       [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
         // The points move on together with their f values: X1 becomes X0 and X2 becomes X1, so a
         // row with X0 = 1, X1 = 2, X2 = 1.6 is followed by X0 = 2, X1 = 1.6. The new X2 is not
         // among the returned values, as the next group computes it.
         const auto next =
             previous ? rootfind::SecantStep(cubic, SecantRowOf(*previous)) : rootfind::SecantFirstRow(cubic, s1, s2);
         if (!next) return std::nullopt;
         return RowValues{next->x0, next->x1, next->fx0, next->fx1};
       }},
      {{2},
       {{false, 0}, {false, 1}, {false, 3}, {false, 4}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         const auto from = rootfind::SecantRowFrom(cubic, 1, At(row, 0), At(row, 1), At(row, 3), At(row, 4));
         return RowValues{from.x2 ? *from.x2 : kNone};
       }},
      {{5},
       {{false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         return RowValues{rootfind::F(cubic, At(row, 2))};
       }},
      {{6},
       {{false, 0}, {false, 1}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         return RowValues{rootfind::SecantRowFrom(cubic, 1, At(row, 0), At(row, 1), At(row, 3), At(row, 4)).distance};
       }},
  };
  m.causes = {
      {"step_sign", EnglishText("X2 with the secant's step added to X1, not subtracted"),
       [=](const CauseInput& in) -> std::vector<RowValues> {
         const RowValues& v = in.current;
         const auto from = rootfind::SecantRowFrom(cubic, 1, At(v, 0), At(v, 1), At(v, 3), At(v, 4));
         if (!from.x2) return {};
         // If X2 = X1 - d, the step added instead gives X1 + d = 2*X1 - X2: for X1 = 2 and X2 =
         // 1.5 that is 2.5.
         return {Given(7, {{2, static_cast<float>(2 * v[1] - *from.x2)}})};
       }},
      {"secant_pair", EnglishText("the wrong pair of points carried to the next row: X0 kept in place of X1"),
       [](const CauseInput& in) -> std::vector<RowValues> {
         if (!in.previous) return {};
         const RowValues& p = *in.previous;
         // X0 and f(X0) stay, and X2 and f(X2) are taken on as X1 and f(X1), where the old X1
         // should have become X0.
         return {Given(7, {{0, p[0]}, {1, p[2]}, {3, p[3]}, {4, p[5]}})};
       }},
  };
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    const auto from = rootfind::SecantRowFrom(cubic, 1, At(row, 0), At(row, 1), At(row, 3), At(row, 4));
    if (from.failure) return Remark(*from.failure);
    if (!rootfind::SecantStep(cubic, SecantRowOf(row))) return Tr("the stopping test is met: X2 is the answer");
    return "";
  };
  return trace;
}

std::string CubicText(const Cubic& c) {
  // The brackets keep a negative coefficient readable: -2 gives "(-2)*x^2". c1 is the constant
  // term, c3 the factor of x^2.
  return "f(x) = x^3 + (" + PlainText(c.c3) + ")*x^2 + (" + PlainText(c.c2) + ")*x + (" + PlainText(c.c1) + ")";
}

}  // namespace

// Reads the variant, chooses the coefficients, then builds one trace for the named method or three
// when none is named. Start values are taken in the fixed order A, B, X0, S1, S2, less those of
// methods not asked for.
TraceSubject Rootfind(const TraceRequest& request) {
  const float v = OneAssignment(request, Numbering::Frame).variant;
  const Cubic stored = rootfind::VariantOf(v).cubic;
  const TraceData data = request.data.value_or(TraceData::Stored);
  const Cubic cubic = data == TraceData::Printed ? rootfind::PrintedCubic(stored) : stored;
  TraceSubject subject{request.program, VariantText(v), CubicText(cubic), {}, data};
  const std::string& method = request.method;
  if (!method.empty() && method != "bisection" && method != "tangents" && method != "secants") {
    throw UsageError(Tr("rootfind's methods are bisection, tangents and secants, not \"{1}\"", method));
  }
  // names, texts and values share one index. The order here has to match the order of the three
  // blocks below, since take hands out the values by position and not by name.
  std::vector<std::string> names;
  if (method.empty() || method == "bisection") names.insert(names.end(), {"A", "B"});
  if (method.empty() || method == "tangents") names.push_back("X0");
  if (method.empty() || method == "secants") names.insert(names.end(), {"S1", "S2"});
  std::vector<std::string> texts = StartTexts(request, names);
  std::vector<float> values;
  for (std::size_t k = 0; k < texts.size(); ++k) values.push_back(StartSingle(texts[k], Tr("start value {1}", names[k])));
  std::size_t next = 0;
  // Returns the start text of the next count values and moves next past them. With no method
  // named, next goes from 0 to 2, 3 and 5; bisection and tangents read their values after the
  // call, by counting back from next.
  const auto take = [&](std::size_t count) {
    std::vector<std::string> slice(texts.begin() + static_cast<long>(next),
                                   texts.begin() + static_cast<long>(next + count));
    std::vector<std::string> shown(names.begin() + static_cast<long>(next),
                                   names.begin() + static_cast<long>(next + count));
    next += count;
    return StartText(shown, slice);
  };
  if (method.empty() || method == "bisection") {
    const std::string start = take(2);
    subject.methods.push_back(Bisection(cubic, values[next - 2], values[next - 1], start));
  }
  if (method.empty() || method == "tangents") {
    const std::string start = take(1);
    subject.methods.push_back(Tangents(cubic, values[next - 1], start));
  }
  if (method.empty() || method == "secants") {
    // Read before take, so they stand at next and next + 1. The comparison is between floats: two
    // different texts that round to the same float are refused too, and no trace is returned, even
    // for methods already built.
    const float s1 = values[next], s2 = values[next + 1];
    if (s1 == s2) throw UsageError(Tr("the secant start points are equal: the check asks for both again"));
    const std::string start = take(2);
    subject.methods.push_back(Secants(cubic, s1, s2, start));
  }
  return subject;
}

}  // namespace labkit::trace_parts

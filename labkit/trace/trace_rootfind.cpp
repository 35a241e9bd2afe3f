// rootfind's three methods from a student's interval, tangent start and secant points.
#include <cmath>
#include <limits>

#include "root_checks.h"
#include "root_tables.h"
#include "document/single_forms.h"
#include "trace/trace_subject.h"
#include "programs/variant_list.h"

namespace labkit::trace_parts {
namespace {

using rootfind::Cubic;
using rootfind::Outcome;
using rootfind::OutcomeRemark;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

float At(const RowValues& row, int column) { return static_cast<float>(row[static_cast<std::size_t>(column)]); }
std::string Remark(Outcome outcome) { return std::string(OutcomeRemark(outcome)); }
const std::string kMet = "the stopping test is met";
const std::string kStartMet = "the start points are not more than EPS = 0.01 apart: the check compares x = 0";

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void AddAnswers(const rootfind::MethodRun& run, const std::string& x, bool tangents, ReferenceTable& table) {
  if (run.reachedThird) {
    table.answers.push_back({x + " (row 3)", run.thirdX});
    table.answers.push_back({"f(" + x + ") (row 3)", run.thirdFx});
    if (tangents) table.answers.push_back({"f'(X) (row 3)", run.thirdDfx});
  }
  if (run.outcome == Outcome::Converged) {
    table.answers.push_back({"final " + x, run.x});
    table.answers.push_back({"final f(" + x + ")", run.fx});
  }
}

template <class Row>
void AddClosing(const rootfind::MethodTable<Row>& source, std::size_t columns, int xColumn, int fxColumn,
                ReferenceTable& table) {
  if (!source.closing) return;
  std::vector<TableCell> row(columns);
  row[0] = TableCell::Whole(source.closing->n);
  row[static_cast<std::size_t>(xColumn)] = TableCell::Single(source.closing->x);
  row[static_cast<std::size_t>(fxColumn)] = TableCell::Single(source.closing->fx);
  table.rows.push_back(row);
}

// A method's table and check with what the three share: the head (N first), rows from N = 1.
MethodTrace Begun(const std::string& method, const std::string& start, const std::string& rule,
                  const std::vector<std::string>& columns) {
  MethodTrace trace;
  trace.table.method = method;
  trace.table.start = start;
  trace.table.rule = rule;
  trace.table.columns = columns;
  trace.check.columns = {columns.begin() + 1, columns.end()};
  trace.check.firstN = 1;
  trace.check.maxRows = rootfind::kMaxIterations;
  return trace;
}

// Columns A, X, B, f(A), f(X), f(B), B-A.
rootfind::BisectionRow BisectionRowOf(const RowValues& v) {
  rootfind::BisectionRow row;
  row.a = At(v, 0), row.x = At(v, 1), row.b = At(v, 2), row.fa = At(v, 3), row.fx = At(v, 4), row.fb = At(v, 5);
  row.length = At(v, 6);
  return row;
}

MethodTrace Bisection(const Cubic& cubic, float a, float b, const std::string& start) {
  MethodTrace trace =
      Begun("bisection", start,
            "Bisection: row N halves [A, B] at X = (A + B)/2 and keeps the half where f changes sign against f at "
            "the typed left end; it stops when the halved interval is no longer than EPS = 0.01.",
            {"N", "A", "X", "B", "f(A)", "f(X)", "f(B)", "B-A"});
  ReferenceTable& table = trace.table;
  if (rootfind::SameSignAtEnds(cubic, a, b)) {
    table.remark = std::string(rootfind::kSameSignRemark);
  } else {
    const rootfind::BisectionTable result = rootfind::TabulateBisection(cubic, a, b);
    for (const auto& r : result.rows) {
      table.rows.push_back({TableCell::Whole(r.n), TableCell::Single(r.a), TableCell::Single(r.x),
                            TableCell::Single(r.b), TableCell::Single(r.fa), TableCell::Single(r.fx),
                            TableCell::Single(r.fb), TableCell::Single(r.length)});
    }
    AddClosing(result, table.columns.size(), 2, 5, table);
    if (result.outcome != Outcome::Converged) table.remark = Remark(result.outcome);
    AddAnswers(rootfind::MethodRunOf(result), "X", false, table);
  }
  const float fa = rootfind::F(cubic, a);
  TracedMethod& m = trace.check;
  m.groups = {
      {{0, 2},
       {{true, 0}, {true, 1}, {true, 2}, {true, 4}},
       [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
         if (!previous) return RowValues{a, b};
         const auto next = rootfind::BisectionStep(cubic, fa, BisectionRowOf(*previous));
         if (!next) return std::nullopt;
         return RowValues{next->a, next->b};
       }},
      {{1, 6},
       {{false, 0}, {false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         const auto on = rootfind::BisectionRowOn(cubic, 1, fa, At(row, 0), At(row, 2));
         return RowValues{on.x, on.length};
       }},
      {{3, 4, 5},
       {{false, 0}, {false, 1}, {false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         return RowValues{rootfind::F(cubic, At(row, 0)), rootfind::F(cubic, At(row, 1)),
                          rootfind::F(cubic, At(row, 2))};
       }},
  };
  if (rootfind::SameSignAtEnds(cubic, a, b)) {
    m.noFirstRow = Trimmed(rootfind::kSameSignRemark);
  } else if (!rootfind::BisectionFirstRow(cubic, a, b)) {
    m.noFirstRow = kStartMet;
  }
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    const auto on = rootfind::BisectionRowOn(cubic, 1, fa, At(row, 0), At(row, 2));
    if (on.failure) return Remark(*on.failure);
    if (!rootfind::BisectionStep(cubic, fa, BisectionRowOf(row))) return kMet + ": X is the answer";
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
  MethodTrace trace = Begun("tangents", start,
                            "Tangents: row N takes the tangent at X, H = -f(X)/f'(X), and the next row's X is X + H; "
                            "it stops at the first row with |H| not above EPS = 0.01, and X + H is the answer.",
                            {"N", "X", "f(X)", "f'(X)", "H"});
  ReferenceTable& table = trace.table;
  const rootfind::TangentTable result = rootfind::TabulateTangents(cubic, t0);
  for (const auto& r : result.rows) {
    table.rows.push_back({TableCell::Whole(r.n), TableCell::Single(r.x), TableCell::Single(r.fx),
                          TableCell::Single(r.dfx), TableCell::Single(r.h)});
  }
  AddClosing(result, table.columns.size(), 1, 2, table);
  if (result.outcome != Outcome::Converged) table.remark = Remark(result.outcome);
  AddAnswers(rootfind::MethodRunOf(result), "X", true, table);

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
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    const auto at = rootfind::TangentRowAt(cubic, 1, At(row, 0));
    if (at.failure) return Remark(*at.failure);
    if (!rootfind::TangentStep(cubic, TangentRowOf(row))) return kMet + ": X + H is the answer";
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
  MethodTrace trace =
      Begun("secants", start,
            "Secants: row N draws the secant through X0 and X1, which meets the axis at X2 = (X0 f(X1) - X1 f(X0))/"
            "(f(X1) - f(X0)); the next row goes on from X1 and X2; it stops at the first row with |X2 - X1| not "
            "above EPS = 0.01, and X2 is the answer.",
            {"N", "X0", "X1", "X2", "f(X0)", "f(X1)", "f(X2)", "X1-X0"});
  ReferenceTable& table = trace.table;
  const rootfind::SecantTable result = rootfind::TabulateSecants(cubic, s1, s2);
  for (const auto& r : result.rows) {
    table.rows.push_back({TableCell::Whole(r.n), TableCell::Single(r.x0), TableCell::Single(r.x1),
                          TableCell::Single(r.x2), TableCell::Single(r.fx0), TableCell::Single(r.fx1),
                          TableCell::Single(r.fx2), TableCell::Single(r.distance)});
  }
  AddClosing(result, table.columns.size(), 3, 6, table);
  if (result.outcome != Outcome::Converged) table.remark = Remark(result.outcome);
  AddAnswers(rootfind::MethodRunOf(result), "X2", false, table);

  TracedMethod& m = trace.check;
  if (!rootfind::SecantFirstRow(cubic, s1, s2)) m.noFirstRow = kStartMet;
  m.groups = {
      {{0, 1, 3, 4},
       {{true, 1}, {true, 2}, {true, 4}, {true, 5}},
       [=](const RowValues* previous, const RowValues&) -> std::optional<RowValues> {
         const auto next =
             previous ? rootfind::SecantStep(cubic, SecantRowOf(*previous)) : rootfind::SecantFirstRow(cubic, s1, s2);
         if (!next) return std::nullopt;
         return RowValues{next->x0, next->x1, next->fx0, next->fx1};
       }},
      {{2, 6},
       {{false, 0}, {false, 1}, {false, 3}, {false, 4}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         const auto from = rootfind::SecantRowFrom(cubic, 1, At(row, 0), At(row, 1), At(row, 3), At(row, 4));
         return RowValues{from.x2 ? *from.x2 : kNone, from.distance};
       }},
      {{5},
       {{false, 2}},
       [=](const RowValues*, const RowValues& row) -> std::optional<RowValues> {
         return RowValues{rootfind::F(cubic, At(row, 2))};
       }},
  };
  m.endAfter = [=](int, const RowValues& row) -> std::string {
    const auto from = rootfind::SecantRowFrom(cubic, 1, At(row, 0), At(row, 1), At(row, 3), At(row, 4));
    if (from.failure) return Remark(*from.failure);
    if (!rootfind::SecantStep(cubic, SecantRowOf(row))) return kMet + ": X2 is the answer";
    return "";
  };
  return trace;
}

std::string CubicText(const Cubic& c) {
  return "f(x) = x^3 + (" + PlainText(c.c3) + ")*x^2 + (" + PlainText(c.c2) + ")*x + (" + PlainText(c.c1) + ")";
}

}  // namespace

TraceSubject Rootfind(const TraceRequest& request) {
  const float v = Variant(request.variant);
  frame::VariantRandom random = Reseeded(v);
  const Cubic cubic = rootfind::GenerateCubic(random, v).cubic;
  TraceSubject subject{request.program, PlainText(v), CubicText(cubic), {}};
  const std::string& method = request.method;
  if (!method.empty() && method != "bisection" && method != "tangents" && method != "secants") {
    throw UsageError("rootfind's methods are bisection, tangents and secants, not \"" + method + "\"");
  }
  std::vector<std::string> names;
  if (method.empty() || method == "bisection") names.insert(names.end(), {"A", "B"});
  if (method.empty() || method == "tangents") names.push_back("X0");
  if (method.empty() || method == "secants") names.insert(names.end(), {"S1", "S2"});
  std::vector<std::string> texts = StartTexts(request, names);
  std::vector<float> values;
  for (std::size_t k = 0; k < texts.size(); ++k) values.push_back(StartSingle(texts[k], "start value " + names[k]));
  std::size_t next = 0;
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
    const float s1 = values[next], s2 = values[next + 1];
    if (s1 == s2) throw UsageError("the secant start points are equal: the check asks for both again");
    const std::string start = take(2);
    subject.methods.push_back(Secants(cubic, s1, s2, start));
  }
  return subject;
}

}  // namespace labkit::trace_parts

/*
 * Produces the rows of bisection, tangents and secants one at a time. Each method supplies a first
 * row and a step that derives the next row from the previous one; Walk drives them and passes each
 * row to a sink. A failure is recorded in the row itself, so steps test it before reading cells
 * that may be empty. The method's row function turns the walk's end into an outcome and, where
 * needed, a closing row. The Tabulate functions run the same code with a sink that stores the
 * rows.
 */
#include "root_tables.h"

#include <cmath>

#include "arithmetic.h"

namespace rootfind {
namespace {

using frame::Ext;
using frame::Single;

// False for NaN as well as for both infinities.
bool Finite(float value) { return std::isfinite(value); }

// The stopping test of bisection and secants: the two points are more than EPS apart.
bool AboveEps(float p, float q) { return std::fabs(Ext(p) - q) > kEps; }

// Needs a row whose h is filled, so callers must rule out a failed row first.
float NextTangentPoint(const TangentRow& row) { return Single(Ext(row.x) + *row.h); }

ClosingRow ClosingAt(int n, float x, float fx) {
  ClosingRow row{n, x, fx, std::nullopt};
  // This is how a run that passed its stopping test can still end as Overflow.
  if (!Finite(fx)) row.failure = Outcome::Overflow;
  return row;
}

// The loop shared by the three methods: the iteration bound is met before a row is entered, a
// row that fails ends the rows, and a step that gives nothing closes them.
template <class Row>
struct Walked {
  Outcome outcome = Outcome::Converged;
  int rows = 0;
  std::optional<Row> last;  // the last row entered
};

// An empty first row gives Converged with no rows, a case the callers must handle themselves.
template <class Row, class Step>
Walked<Row> Walk(std::optional<Row> row, int maxIterations, Step step, RowSink<Row>& sink) {
  Walked<Row> walked;
  while (row) {
    // Reached only when another row is waiting: with a bound of 1000, a run whose 1000th row is
    // its last still converges, while a 1001st row means NoConvergence.
    if (walked.rows == maxIterations) {
      walked.outcome = Outcome::NoConvergence;
      return walked;
    }
    // The sink gets the row before its failure is examined, so a failing row still appears in the
    // table.
    sink.Take(*row);
    ++walked.rows;
    walked.last = row;
    if (row->failure) {
      walked.outcome = *row->failure;
      return walked;
    }
    row = step(*row);
  }
  return walked;
}

// The rows end with a closing row.
RowsEnd Closed(const ClosingRow& closing) { return {closing.failure.value_or(Outcome::Converged), closing}; }

// A table keeps every row.
template <class Row>
class TableRows final : public RowSink<Row> {
 public:
  // Holds a reference, so the table must outlive the sink.
  explicit TableRows(MethodTable<Row>& table) : table_(table) {}
  void Take(const Row& row) override { table_.rows.push_back(row); }

 private:
  MethodTable<Row>& table_;
};

template <class Row, class Rows>
MethodTable<Row> Tabulated(Rows rows) {
  MethodTable<Row> table;
  TableRows<Row> sink(table);
  // The whole method runs inside this call and fills table.rows through the sink; outcome and
  // closing row are known only afterwards.
  const RowsEnd end = rows(sink);
  table.outcome = end.outcome;
  table.closing = end.closing;
  return table;
}

}  // namespace

// The parameter fa is f at the interval's original left end, used here only for the overflow test.
// The row's own fa is computed afresh from the current a.
BisectionRow BisectionRowOn(const Cubic& cubic, int n, float fa, float a, float b) {
  BisectionRow row;
  row.n = n;
  row.a = a;
  row.b = b;
  row.x = Single((Ext(a) + b) / 2);
  row.fx = F(cubic, row.x);
  row.fa = F(cubic, a);
  row.fb = F(cubic, b);
  row.length = Single(Ext(b) - a);
  if (!Finite(fa) || !Finite(row.fx)) row.failure = Outcome::Overflow;
  return row;
}

// The caller must have excluded dfx = 0. For example, fx = 3 and dfx = 2 give -1.5.
float TangentCorrection(float fx, float dfx) { return Single(-Ext(fx) / dfx); }

TangentRow TangentRowAt(const Cubic& cubic, int n, float x) {
  TangentRow row;
  row.n = n;
  row.x = x;
  row.fx = F(cubic, x);
  row.dfx = DF(cubic, x);
  // Overflow and a zero slope are ruled out in turn, so the division happens only with finite
  // values and a nonzero slope.
  if (!Finite(row.fx) || !Finite(row.dfx)) {
    row.failure = Outcome::Overflow;
  } else if (row.dfx == 0) {
    row.failure = Outcome::ZeroDerivative;
  } else {
    row.h = TangentCorrection(row.fx, row.dfx);
    // Checks the next point in advance. The row keeps its h even when that point overflows.
    if (!Finite(Single(Ext(x) + *row.h))) row.failure = Outcome::Overflow;
  }
  return row;
}

SecantRow SecantRowFrom(const Cubic& cubic, int n, float s1, float s2, float f1, float f2) {
  SecantRow row;
  row.n = n;
  row.x0 = s1;
  row.x1 = s2;
  row.fx0 = f1;
  row.fx1 = f2;
  row.distance = Single(Ext(s2) - s1);
  // Tested before equality, because two equal infinities would otherwise be reported as
  // EqualValues.
  if (!Finite(f1) || !Finite(f2)) {
    row.failure = Outcome::Overflow;
    return row;
  }
  // Guards the division below; X2 and f(X2) stay empty.
  if (f1 == f2) {
    row.failure = Outcome::EqualValues;
    return row;
  }
  // The zero of the line through both points: s1 = 1, s2 = 2, f1 = -1 and f2 = 3 give (3 + 2) / 4
  // = 1.25.
  row.x2 = Single((Ext(s1) * f2 - Ext(s2) * f1) / (Ext(f2) - f1));
  if (!Finite(*row.x2)) {
    row.failure = Outcome::Overflow;
    return row;
  }
  row.fx2 = F(cubic, *row.x2);
  if (!Finite(*row.fx2)) row.failure = Outcome::Overflow;
  return row;
}

std::optional<BisectionRow> BisectionFirstRow(const Cubic& cubic, float a, float b) {
  // The distance is absolute, so ends given in reverse order pass too.
  if (!AboveEps(b, a)) return std::nullopt;
  return BisectionRowOn(cubic, 1, F(cubic, a), a, b);
}

std::optional<BisectionRow> BisectionStep(const Cubic& cubic, float fa, const BisectionRow& previous) {
  // An opposite sign at the midpoint keeps the left half. A midpoint exactly on a root gives 0 and
  // becomes the new left end, so the root stays in the interval.
  const bool keepLeft = Ext(fa) * previous.fx < 0;
  const float a = keepLeft ? previous.a : previous.x;
  const float b = keepLeft ? previous.x : previous.b;
  // The new interval is tested before its row is made. Starting from 1 and 2, row 7 has length
  // 0.015625 and the next half, 0.0078125, ends the rows.
  if (previous.failure || !AboveEps(b, a)) return std::nullopt;
  return BisectionRowOn(cubic, previous.n + 1, fa, a, b);
}

TangentRow TangentFirstRow(const Cubic& cubic, float t0) { return TangentRowAt(cubic, 1, t0); }

std::optional<TangentRow> TangentStep(const Cubic& cubic, const TangentRow& previous) {
  // The failure test must come first, since a failed row may have no h. A correction of at most
  // EPS ends the rows but is still applied, by the closing row.
  if (previous.failure || !(std::fabs(*previous.h) > kEps)) return std::nullopt;
  return TangentRowAt(cubic, previous.n + 1, NextTangentPoint(previous));
}

ClosingRow TangentClosingRow(const Cubic& cubic, const TangentRow& last) {
  const float x = NextTangentPoint(last);
  return ClosingAt(last.n + 1, x, F(cubic, x));
}

std::optional<SecantRow> SecantFirstRow(const Cubic& cubic, float s1, float s2) {
  if (!AboveEps(s2, s1)) return std::nullopt;
  return SecantRowFrom(cubic, 1, s1, s2, F(cubic, s1), F(cubic, s2));
}

std::optional<SecantRow> SecantStep(const Cubic& cubic, const SecantRow& previous) {
  // A row without a failure has both X2 and f(X2), which makes the dereferences here and below
  // valid.
  if (previous.failure || !AboveEps(*previous.x2, previous.x1)) return std::nullopt;
  // The pair moves on by one point and takes its f values along, so each further row evaluates f
  // only at its new X2.
  return SecantRowFrom(cubic, previous.n + 1, previous.x1, *previous.x2, previous.fx1, *previous.fx2);
}

RowsEnd BisectionRows(const Cubic& cubic, float a, float b, RowSink<BisectionRow>& sink, int maxIterations) {
  // Computed once for all steps: the left end moves only to points where f does not have the
  // opposite sign, so this sign keeps serving.
  const float fa = F(cubic, a);
  const auto step = [&](const BisectionRow& row) { return BisectionStep(cubic, fa, row); };
  const Walked<BisectionRow> walked = Walk(BisectionFirstRow(cubic, a, b), maxIterations, step, sink);
  // Start data that already meet the stopping test leave x = 0, and the check compares f(0).
  if (walked.rows == 0 && walked.outcome == Outcome::Converged) return Closed(ClosingAt(1, 0, F(cubic, 0)));
  // The last row already holds the answer, so no closing row is needed.
  return {walked.outcome, std::nullopt};
}

RowsEnd TangentRows(const Cubic& cubic, float t0, RowSink<TangentRow>& sink, int maxIterations) {
  const Walked<TangentRow> walked = Walk(std::optional(TangentFirstRow(cubic, t0)), maxIterations,
                                         [&](const TangentRow& row) { return TangentStep(cubic, row); }, sink);
  // Must precede the dereference below: with a bound of 0 no row is entered and last is empty. A
  // converged walk has at least one row, because the first tangent row always exists.
  if (walked.outcome != Outcome::Converged) return {walked.outcome, std::nullopt};
  return Closed(TangentClosingRow(cubic, *walked.last));
}

RowsEnd SecantRows(const Cubic& cubic, float s1, float s2, RowSink<SecantRow>& sink, int maxIterations) {
  const Walked<SecantRow> walked = Walk(SecantFirstRow(cubic, s1, s2), maxIterations,
                                        [&](const SecantRow& row) { return SecantStep(cubic, row); }, sink);
  // Start points not more than EPS apart leave x = 0 and f(x) = 0 to compare.
  if (walked.rows == 0 && walked.outcome == Outcome::Converged) return Closed(ClosingAt(1, 0, 0));
  // X2 of the last row is the answer, so a converged run with rows has no closing row.
  return {walked.outcome, std::nullopt};
}

BisectionTable TabulateBisection(const Cubic& cubic, float a, float b, int maxIterations) {
  // A run stopped by the bound leaves exactly maxIterations rows in the table.
  return Tabulated<BisectionRow>(
      [&](RowSink<BisectionRow>& sink) { return BisectionRows(cubic, a, b, sink, maxIterations); });
}

TangentTable TabulateTangents(const Cubic& cubic, float t0, int maxIterations) {
  return Tabulated<TangentRow>([&](RowSink<TangentRow>& sink) { return TangentRows(cubic, t0, sink, maxIterations); });
}

SecantTable TabulateSecants(const Cubic& cubic, float s1, float s2, int maxIterations) {
  return Tabulated<SecantRow>([&](RowSink<SecantRow>& sink) { return SecantRows(cubic, s1, s2, sink, maxIterations); });
}

}  // namespace rootfind

#include "euler_table.h"

#include <cmath>

#include "arithmetic.h"

namespace odesolve {
namespace {

using frame::Ext;
using frame::Single;

// What stops a run at a value just computed, if anything.
std::optional<EulerOutcome> Beyond(float value) {
  // NaN is not finite either, so it is reported as Overflow too.
  if (std::isfinite(value)) return std::nullopt;
  return EulerOutcome::Overflow;
}

}  // namespace

float StepLength(const Equation& e, int steps) { return Single((Ext(e.xn) - e.x0) / steps); }
float NextX(float h, float x) { return Single(Ext(x) + h); }
float Increment(float h, float slope) { return Single(Ext(h) * slope); }
float NextY(float y, frame::Extended increment) { return Single(increment + y); }
float HalfStepX(float h, float x) { return Single(Ext(h) / 2 + x); }
float HalfStepY(float h, float y, float slope) { return Single(Ext(h) * slope / 2 + y); }

namespace {

// How a run ended: Finished with the closing row, or the reason with the row it stopped at.
template <class Row>
struct RunEnd {
  EulerOutcome outcome = EulerOutcome::Finished;
  Row last;
};

// Each method's steps from row 0, shared by the table and the run without one: `keep` takes
// each whole row in turn.
template <class Keep>
RunEnd<SimpleEulerRow> Run(const Equation& e, float h, int steps, SimpleEulerRow row, Keep keep) {
  for (int n = 0; n < steps; ++n) {
    row.f = Slope(e, row.x, row.y);
    if (!row.f) return {EulerOutcome::ZeroY, row};
    if (const auto stop = Beyond(*row.f)) return {*stop, row};
    row.hf = Increment(h, *row.f);
    keep(row);
    const SimpleEulerRow next{n + 1, NextX(h, row.x), NextY(row.y, Ext(h) * *row.f), {}, {}};
    if (const auto stop = Beyond(next.y)) return {*stop, next};
    row = next;
  }
  return {EulerOutcome::Finished, row};
}

template <class Keep>
RunEnd<ModifiedEulerRow> Run(const Equation& e, float h, int steps, ModifiedEulerRow row, Keep keep) {
  for (int n = 0; n < steps; ++n) {
    row.f = Slope(e, row.x, row.y);
    if (!row.f) return {EulerOutcome::ZeroY, row};
    if (const auto stop = Beyond(*row.f)) return {*stop, row};
    row.x1 = HalfStepX(h, row.x);
    row.y1 = HalfStepY(h, row.y, *row.f);
    if (const auto stop = Beyond(*row.y1)) return {*stop, row};
    row.f1 = Slope(e, *row.x1, *row.y1);
    if (!row.f1) return {EulerOutcome::ZeroY, row};
    if (const auto stop = Beyond(*row.f1)) return {*stop, row};
    row.hf1 = Increment(h, *row.f1);
    keep(row);
    const ModifiedEulerRow next{n + 1, NextX(h, row.x), NextY(row.y, Ext(h) * *row.f1), {}, {}, {}, {}, {}};
    if (const auto stop = Beyond(next.y)) return {*stop, next};
    row = next;
  }
  return {EulerOutcome::Finished, row};
}

// Row 0: x0 and y0.
template <class Row>
Row RowZero(const Equation& e) {
  Row row;
  row.x = e.x0;
  row.y = e.y0;
  return row;
}

// The table of a run: its whole rows, then the closing row, or the row it stopped at.
template <class Row>
EulerTable<Row> Tabulated(const Equation& e, int steps) {
  EulerTable<Row> table;
  table.h = StepLength(e, steps);
  table.rows.reserve(static_cast<std::size_t>(steps) + 1);
  const RunEnd<Row> end =
      Run(e, table.h, steps, RowZero<Row>(e), [&](const Row& row) { table.rows.push_back(row); });
  table.outcome = end.outcome;
  if (end.outcome == EulerOutcome::Finished) {
    table.closing = end.last;
  } else {
    table.rows.push_back(end.last);
  }
  return table;
}

// A run's end alone: the final Y and the Y of its last whole step.
template <class Row>
EulerEnd Ended(const Equation& e, int steps) {
  EulerResult lastStepY;
  const RunEnd<Row> end =
      Run(e, StepLength(e, steps), steps, RowZero<Row>(e), [&](const Row& row) { lastStepY = row.y; });
  if (end.outcome != EulerOutcome::Finished) return {};
  return {end.last.y, lastStepY};
}

}  // namespace

SimpleEulerTable TabulateSimpleEuler(const Equation& e, int steps) { return Tabulated<SimpleEulerRow>(e, steps); }

ModifiedEulerTable TabulateModifiedEuler(const Equation& e, int steps) { return Tabulated<ModifiedEulerRow>(e, steps); }

EulerEnd SimpleEulerEnd(const Equation& e, int steps) { return Ended<SimpleEulerRow>(e, steps); }

EulerEnd ModifiedEulerEnd(const Equation& e, int steps) { return Ended<ModifiedEulerRow>(e, steps); }

EulerResult SimpleEuler(const Equation& e, int steps) { return SimpleEulerEnd(e, steps).finalY; }

EulerResult ModifiedEuler(const Equation& e, int steps) { return ModifiedEulerEnd(e, steps).finalY; }

}  // namespace odesolve

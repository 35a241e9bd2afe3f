#include "euler_table.h"

#include <cmath>

#include "arithmetic.h"

namespace odesolve {
namespace {

using frame::Ext;
using frame::Single;

// Ends the table at its last row for the given reason.
template <class Row>
EulerTable<Row> Stopped(EulerTable<Row> table, Row row, EulerOutcome outcome) {
  table.rows.push_back(row);
  table.outcome = outcome;
  return table;
}

// What stops a run at a value just computed, if anything.
std::optional<EulerOutcome> Beyond(float value) {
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

SimpleEulerTable TabulateSimpleEuler(const Equation& e, int steps) {
  SimpleEulerTable table;
  table.h = StepLength(e, steps);
  const float h = table.h;
  SimpleEulerRow row{0, e.x0, e.y0, {}, {}};
  for (int n = 0; n < steps; ++n) {
    row.f = Slope(e, row.x, row.y);
    if (!row.f) return Stopped(table, row, EulerOutcome::ZeroY);
    if (const auto stop = Beyond(*row.f)) return Stopped(table, row, *stop);
    row.hf = Increment(h, *row.f);
    table.rows.push_back(row);
    const SimpleEulerRow next{n + 1, NextX(h, row.x), NextY(row.y, Ext(h) * *row.f), {}, {}};
    if (const auto stop = Beyond(next.y)) return Stopped(table, next, *stop);
    row = next;
  }
  table.closing = row;
  return table;
}

ModifiedEulerTable TabulateModifiedEuler(const Equation& e, int steps) {
  ModifiedEulerTable table;
  table.h = StepLength(e, steps);
  const float h = table.h;
  ModifiedEulerRow row{0, e.x0, e.y0, {}, {}, {}, {}, {}};
  for (int n = 0; n < steps; ++n) {
    row.f = Slope(e, row.x, row.y);
    if (!row.f) return Stopped(table, row, EulerOutcome::ZeroY);
    if (const auto stop = Beyond(*row.f)) return Stopped(table, row, *stop);
    row.x1 = HalfStepX(h, row.x);
    row.y1 = HalfStepY(h, row.y, *row.f);
    if (const auto stop = Beyond(*row.y1)) return Stopped(table, row, *stop);
    row.f1 = Slope(e, *row.x1, *row.y1);
    if (!row.f1) return Stopped(table, row, EulerOutcome::ZeroY);
    if (const auto stop = Beyond(*row.f1)) return Stopped(table, row, *stop);
    row.hf1 = Increment(h, *row.f1);
    table.rows.push_back(row);
    const ModifiedEulerRow next{n + 1, NextX(h, row.x), NextY(row.y, Ext(h) * *row.f1), {}, {}, {}, {}, {}};
    if (const auto stop = Beyond(next.y)) return Stopped(table, next, *stop);
    row = next;
  }
  table.closing = row;
  return table;
}

EulerResult SimpleEuler(const Equation& e, int steps) { return FinalY(TabulateSimpleEuler(e, steps)); }

EulerResult ModifiedEuler(const Equation& e, int steps) { return FinalY(TabulateModifiedEuler(e, steps)); }

}  // namespace odesolve

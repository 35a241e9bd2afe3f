/*
 * Runs the search as a chain of rows, each holding the full state, so a step needs only the row
 * before it. Both entry points share Search and differ only in the container that receives the
 * rows.
 */
#include "hooke_jeeves.h"

#include "search_loop.h"

namespace extremum {
namespace {

// Tries p with coordinate `which` moved by +h and then -h; keeps the first strictly lower one.
void ExploreCoordinate(const ShownFunction& f, Point& p, double& fp, double Point::*which, double h) {
  // The strict test rejects equal values and NaN, so a flat function leaves p in place and the
  // step can shrink.
  for (double move : {h, -h}) {
    Point trial = p;
    trial.*which += move;
    const double value = f.Value(trial);
    if (value < fp) {
      p = trial;
      fp = value;
      return;
    }
  }
}

// The step h is not tested because it is only copied or halved.
bool Finite(const HookeJeevesRow& row) {
  return AllFinite({row.base.x1, row.base.x2, row.f, row.next.x1, row.next.x2});
}

}  // namespace

std::string_view MoveName(HookeJeevesMove move) {
  switch (move) {
    case HookeJeevesMove::Start:
      return frame::EnglishText("start");
    case HookeJeevesMove::Advance:
      return frame::EnglishText("new base");
    case HookeJeevesMove::Return:
      return frame::EnglishText("back to base");
    case HookeJeevesMove::Halve:
      return frame::EnglishText("step halved");
  }
  return "";
}

// X2 is tried from wherever X1 ended: from (0, 0) with h = 0.5 and +h accepted, the trials are
// (0.5, 0.5), then (0.5, -0.5).
Point Explore(const ShownFunction& f, Point p, double h) {
  double fp = f.Value(p);
  ExploreCoordinate(f, p, fp, &Point::x1, h);
  ExploreCoordinate(f, p, fp, &Point::x2, h);
  return p;
}

HookeJeevesRow HookeJeevesStep(const ShownFunction& f, const HookeJeevesRow& previous) {
  HookeJeevesRow row = previous;
  ++row.n;
  const Point found = Explore(f, previous.next, previous.h);
  const double value = f.Value(found);
  if (value < previous.f) {
    row.move = HookeJeevesMove::Advance;
    row.base = found;
    row.f = value;
    // Needs the old base, as row.base is already replaced: base (0, 0) and found (1, 0.5) give (2,
    // 1).
    row.next = {2 * found.x1 - previous.base.x1, 2 * found.x2 - previous.base.x2};
  } else if (previous.next != previous.base) {
    row.move = HookeJeevesMove::Return;
    row.next = previous.base;
  } else {
    row.move = HookeJeevesMove::Halve;
    row.h = previous.h / 2;
  }
  return row;
}

namespace {

template <class Rows>
SearchOutcome Search(const ShownFunction& f, const SearchParameters& parameters, Rows& rows) {
  HookeJeevesRow start;
  // Equal points make a failed first exploration halve the step instead of returning to the base.
  start.base = start.next = parameters.start;
  start.f = f.Value(parameters.start);
  start.h = parameters.step;
  rows.push_back(start);
  return ContinueSearch(
      rows, [&](const HookeJeevesRow& last) { return HookeJeevesStep(f, last); },
      [&](const HookeJeevesRow& last) { return last.h < parameters.eps; }, Finite);
}

}  // namespace

HookeJeevesRun HookeJeeves(const ShownFunction& f, const SearchParameters& parameters) {
  HookeJeevesRun run;
  run.outcome = Search(f, parameters, run.rows);
  return run;
}

SearchLast<HookeJeevesRow> HookeJeevesLast(const ShownFunction& f, const SearchParameters& parameters) {
  return LastOf<HookeJeevesRow>([&](auto& rows) { return Search(f, parameters, rows); });
}

}  // namespace extremum

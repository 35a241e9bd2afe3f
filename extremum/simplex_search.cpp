/*
 * Searches for a minimum by moving a triangle over the plane, one move per row. Search puts in the
 * start row and hands SimplexStep to ContinueSearch, which applies it to the latest row until the
 * edge is below Eps or the search fails. Simplex keeps every row and SimplexLast only the latest,
 * both through the same Search.
 */
#include "simplex_search.h"

#include <algorithm>
#include <cmath>

#include "search_loop.h"

namespace extremum {
namespace {

// The vertices from the largest f down; of equal ones the first counts as larger.
std::array<std::size_t, 3> Ranked(const SimplexRow& row) {
  // The stable sort keeps equal values in index order: f = (2, 5, 5) ranks as 1, 2, 0, and three
  // equal values leave index 2 last, so C is then the best vertex.
  std::array<std::size_t, 3> order{0, 1, 2};
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return row.f[a] > row.f[b]; });
  return order;
}

std::size_t Best(const SimplexRow& row) { return Ranked(row)[2]; }

bool Finite(const SimplexRow& row) {
  const auto& [a, b, c] = row.vertex;
  return AllFinite({a.x1, a.x2, b.x1, b.x2, c.x1, c.x2, row.f[0], row.f[1], row.f[2]});
}

}  // namespace

std::string_view MoveName(SimplexMove move) {
  switch (move) {
    case SimplexMove::Start:
      return frame::EnglishText("start");
    case SimplexMove::Reflect:
      return frame::EnglishText("reflected");
    case SimplexMove::Shrink:
      return frame::EnglishText("edge halved");
  }
  return "";
}

SimplexRow SimplexStart(const ShownFunction& f, Point start, double edge) {
  // For edge 1, p is about 0.966 and q about 0.259: p^2 + q^2 = 1 gives the sides AB and AC, and
  // (p - q) * sqrt 2 = 1 gives BC.
  const double p = edge * (std::sqrt(3.0) + 1) / (2 * std::sqrt(2.0));
  const double q = edge * (std::sqrt(3.0) - 1) / (2 * std::sqrt(2.0));
  SimplexRow row;
  row.vertex = {start, Point{start.x1 + p, start.x2 + q}, Point{start.x1 + q, start.x2 + p}};
  for (std::size_t k = 0; k < 3; ++k) row.f[k] = f.Value(row.vertex[k]);
  row.edge = edge;
  return row;
}

SimplexRow SimplexStep(const ShownFunction& f, const SimplexRow& previous) {
  SimplexRow row = previous;
  ++row.n;
  // The best vertex stays.
  const std::array<std::size_t, 3> order = Ranked(previous);
  for (std::size_t tried : {order[0], order[1]}) {
    // a and b are the two vertices other than the tried one. Reflecting through their midpoint is
    // a + b - tried, so (0, 0) against (1, 0) and (0, 1) lands on (1, 1).
    const Point& a = previous.vertex[(tried + 1) % 3];
    const Point& b = previous.vertex[(tried + 2) % 3];
    const Point reflected{a.x1 + b.x1 - previous.vertex[tried].x1, a.x2 + b.x2 - previous.vertex[tried].x2};
    const double value = f.Value(reflected);
    // The test is strict, or a vertex could flip back and forth between two points of equal f
    // without the edge ever shrinking.
    if (value < previous.f[tried]) {
      row.move = SimplexMove::Reflect;
      row.vertex[tried] = reflected;
      row.f[tried] = value;
      return row;
    }
  }
  row.move = SimplexMove::Shrink;
  const Point best = previous.vertex[order[2]];
  for (std::size_t k = 0; k < 3; ++k) {
    Point& v = row.vertex[k];
    v = {best.x1 + (v.x1 - best.x1) / 2, best.x2 + (v.x2 - best.x2) / 2};
    row.f[k] = f.Value(v);
  }
  row.edge = previous.edge / 2;
  return row;
}

Point BestVertex(const SimplexRow& row) { return row.vertex[Best(row)]; }

namespace {

template <class Rows>
SearchOutcome Search(const ShownFunction& f, const SearchParameters& parameters, Rows& rows) {
  rows.push_back(SimplexStart(f, parameters.start, parameters.step));
  // Only a shrink changes the edge: from 1 with Eps 0.1 it takes four of them, to 0.5, 0.25, 0.125
  // and 0.0625.
  return ContinueSearch(
      rows, [&](const SimplexRow& last) { return SimplexStep(f, last); },
      [&](const SimplexRow& last) { return last.edge < parameters.eps; }, Finite);
}

}  // namespace

SimplexRun Simplex(const ShownFunction& f, const SearchParameters& parameters) {
  SimplexRun run;
  run.outcome = Search(f, parameters, run.rows);
  return run;
}

SearchLast<SimplexRow> SimplexLast(const ShownFunction& f, const SearchParameters& parameters) {
  return LastOf<SimplexRow>([&](auto& rows) { return Search(f, parameters, rows); });
}

}  // namespace extremum

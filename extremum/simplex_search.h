// The simplex search: a regular triangle reflected away from its worst vertices, its edge halved
// when no reflection helps.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "english_text.h"
#include "search_parameters.h"

namespace extremum {

inline constexpr std::string_view kSimplexRule = frame::EnglishText(
    "Simplex: a regular triangle of edge L (the first step) with vertex A at the start point, "
    "B = A + (p, q) and C = A + (q, p), p = L(sqrt 3 + 1)/(2 sqrt 2), q = L(sqrt 3 - 1)/(2 sqrt 2). "
    "Each step reflects the vertex with the largest f through the midpoint of the other two, and "
    "the reflected point takes its place when f is strictly lower there; when it is not, the vertex "
    "with the second largest f is tried the same way; when neither helps, every vertex moves "
    "halfway to the one with the smallest f and L is halved (of vertices with equal f the first in "
    "the order A, B, C counts as larger). The search stops when L < Eps; the vertex with the "
    "smallest f is the answer.");

enum class SimplexMove { Start, Reflect, Shrink };

// The move's name in a table (UTF-8).
std::string_view MoveName(SimplexMove move);

// One row: the three vertices A, B, C with f at each, and the edge.
struct SimplexRow {
  int n = 0;
  std::array<Point, 3> vertex;
  std::array<double, 3> f{};
  double edge = 0;
  SimplexMove move = SimplexMove::Start;
};

inline constexpr std::array<std::string_view, 12> kSimplexColumns = {
    "N", "A1", "A2", "F(A)", "B1", "B2", "F(B)", "C1", "C2", "F(C)", "L", "move"};

// The start row: the regular triangle of the given edge at the start point.
SimplexRow SimplexStart(const ShownFunction& f, Point start, double edge);
// The next row from the previous row's vertices, their f values as they stand, and its edge.
SimplexRow SimplexStep(const ShownFunction& f, const SimplexRow& previous);
// The vertex with the smallest f in the row (the last of equal ones).
Point BestVertex(const SimplexRow& row);

struct SimplexRun {
  SearchOutcome outcome = SearchOutcome::Converged;
  std::vector<SimplexRow> rows;  // the start row first
};

SimplexRun Simplex(const ShownFunction& f, const SearchParameters& parameters);
// The same search's outcome and last row alone.
SearchLast<SimplexRow> SimplexLast(const ShownFunction& f, const SearchParameters& parameters);

}  // namespace extremum

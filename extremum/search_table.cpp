/*
 * Runs one of the three searches on a quadratic function and copies its rows into one common table
 * of cells, points and, where rows have them, move names. RunSearch picks the builder by method,
 * then sets the method and its rule on the result; a builder fills the rows and leaves the end
 * point to Finish. AssignedSearchEnd skips the table and asks for the last row alone, but goes
 * through the same EndOf, so both paths round the end point the same way.
 */
#include "search_table.h"

namespace extremum {
namespace {

template <std::size_t N>
std::vector<std::string_view> Head(const std::array<std::string_view, N>& columns) {
  return {columns.begin(), columns.end()};
}

// The point each run's row stands for (a simplex: its best vertex).
Point PointOf(const SteepestDescentRow& row) { return row.x; }
Point PointOf(const HookeJeevesRow& row) { return row.base; }
Point PointOf(const SimplexRow& row) { return BestVertex(row); }

// The last row's point and f there, as a student types them.
template <class Row>
SearchEnd EndOf(const ShownFunction& f, SearchOutcome outcome, const Row& last) {
  const Point end = PointOf(last);
  // f is evaluated at the double point and rounded afterwards. It is not f of the two rounded
  // coordinates, so its last digits can differ from a value recomputed from them.
  return {outcome, {static_cast<float>(end.x1), static_cast<float>(end.x2), static_cast<float>(f.Value(end))}};
}

template <class Row>
SearchEnd EndOf(const ShownFunction& f, const SearchLast<Row>& search) {
  return EndOf(f, search.outcome, search.last);
}

// run.rows must hold at least one row, since its last one is read whatever the outcome.
template <class Run>
void Finish(SearchTable& table, const ShownFunction& f, const Run& run) {
  const SearchEnd end = EndOf(f, run.outcome, run.rows.back());
  table.outcome = end.outcome;
  table.end = end.end;
}

SearchTable SteepestDescentTable(const ShownFunction& f, const SearchParameters& parameters) {
  const SteepestDescentRun run = SteepestDescent(f, parameters);
  SearchTable table;
  table.columns = Head(kSteepestDescentColumns);
  for (const SteepestDescentRow& row : run.rows) {
    // Cells match kSteepestDescentColumns by position alone, so a column added there needs its
    // cell here. row.n is converted explicitly because a braced list of doubles accepts no int
    // variable.
    table.cells.push_back({double(row.n), row.x.x1, row.x.x2, row.f, row.gradient.x1, row.gradient.x2, row.norm,
                           row.t});
    table.path.push_back(PointOf(row));
  }
  Finish(table, f, run);
  return table;
}

SearchTable HookeJeevesTable(const ShownFunction& f, const SearchParameters& parameters) {
  const HookeJeevesRun run = HookeJeeves(f, parameters);
  SearchTable table;
  table.columns = Head(kHookeJeevesColumns);
  for (const HookeJeevesRow& row : run.rows) {
    table.cells.push_back({double(row.n), row.base.x1, row.base.x2, row.f, row.h, row.next.x1, row.next.x2});
    table.moves.push_back(MoveName(row.move));
    table.path.push_back(PointOf(row));
  }
  Finish(table, f, run);
  return table;
}

SearchTable SimplexTable(const ShownFunction& f, const SearchParameters& parameters) {
  const SimplexRun run = Simplex(f, parameters);
  SearchTable table;
  table.columns = Head(kSimplexColumns);
  for (const SimplexRow& row : run.rows) {
    // Eleven numbers stand under twelve column heads: N, then x1, x2 and f for each of A, B and C,
    // then the edge. The twelfth head, the move, is filled from moves.
    std::vector<double> cells{double(row.n)};
    for (std::size_t k = 0; k < 3; ++k) cells.insert(cells.end(), {row.vertex[k].x1, row.vertex[k].x2, row.f[k]});
    cells.push_back(row.edge);
    table.cells.push_back(cells);
    table.moves.push_back(MoveName(row.move));
    table.path.push_back(PointOf(row));
  }
  Finish(table, f, run);
  return table;
}

}  // namespace

std::string_view MethodRule(SearchMethod method) {
  switch (method) {
    case SearchMethod::SteepestDescent:
      return kSteepestDescentRule;
    case SearchMethod::Simplex:
      return kSimplexRule;
    case SearchMethod::HookeJeeves:
      return kHookeJeevesRule;
  }
  return "";
}

SearchTable RunSearch(const ShownFunction& f, SearchMethod method, const SearchParameters& parameters) {
  SearchTable table;
  switch (method) {
    case SearchMethod::SteepestDescent:
      table = SteepestDescentTable(f, parameters);
      break;
    case SearchMethod::Simplex:
      table = SimplexTable(f, parameters);
      break;
    case SearchMethod::HookeJeeves:
      table = HookeJeevesTable(f, parameters);
      break;
  }
  table.method = method;
  table.rule = MethodRule(method);
  return table;
}

SearchTable AssignedSearch(const Variant& variant, const SearchParameters& parameters) {
  return RunSearch(ShownFunctionOf(variant.plane.k), variant.method, parameters);
}

SearchEnd AssignedSearchEnd(const Variant& variant) {
  const ShownFunction f = ShownFunctionOf(variant.plane.k);
  const SearchParameters parameters;
  switch (variant.method) {
    case SearchMethod::SteepestDescent:
      return EndOf(f, SteepestDescentLast(f, parameters));
    case SearchMethod::Simplex:
      return EndOf(f, SimplexLast(f, parameters));
    case SearchMethod::HookeJeeves:
      break;
  }
  return EndOf(f, HookeJeevesLast(f, parameters));
}

frame::Residual EndResidual(const Variant& variant, const SearchTable& table) {
  // A failed search still leaves its last row's point in table.end, so the outcome is tested first
  // and that point never reaches the residual.
  if (table.outcome != SearchOutcome::Converged) return frame::Residual::WithRemark(SearchRemark(table.outcome));
  return MinimumResidual(variant.reference, table.end);
}

}  // namespace extremum

/*
 * Runs one of the three searches and flattens its typed rows into a common table of numbers, move
 * names and path points. RunSearch picks a converter; the converter runs its search, copies the
 * rows in order and ends with Finish, after which RunSearch adds the method and its rule. An index
 * names the same row in cells, path and, where it is filled, moves. AssignedSearch feeds in the
 * variant's coefficients as printed, and EndResidual measures the end point against the variant's
 * reference.
 */
#include "search_table.h"

namespace extremum {
namespace {

template <std::size_t N>
std::vector<std::string_view> Head(const std::array<std::string_view, N>& columns) {
  return {columns.begin(), columns.end()};
}

// Needs a non-empty path, so it is called after the row loop; the start row of a search provides
// at least one point. f is evaluated at the double-precision point and only then narrowed, so
// end.f can differ slightly from f at the narrowed coordinates.
void Finish(SearchTable& table, const ShownFunction& f, SearchOutcome outcome) {
  table.outcome = outcome;
  const Point end = table.path.back();
  table.end = {static_cast<float>(end.x1), static_cast<float>(end.x2), static_cast<float>(f.Value(end))};
}

SearchTable SteepestDescentTable(const ShownFunction& f, const SearchParameters& parameters) {
  const SteepestDescentRun run = SteepestDescent(f, parameters);
  SearchTable table;
  table.columns = Head(kSteepestDescentColumns);
  for (const SteepestDescentRow& row : run.rows) {
    // The values are matched to the headings by position alone, so a change of order here needs
    // the same change in the column array.
    table.cells.push_back({double(row.n), row.x.x1, row.x.x2, row.f, row.gradient.x1, row.gradient.x2, row.norm,
                           row.t});
    table.path.push_back(row.x);
  }
  Finish(table, f, run.outcome);
  return table;
}

SearchTable HookeJeevesTable(const ShownFunction& f, const SearchParameters& parameters) {
  const HookeJeevesRun run = HookeJeeves(f, parameters);
  SearchTable table;
  table.columns = Head(kHookeJeevesColumns);
  for (const HookeJeevesRow& row : run.rows) {
    table.cells.push_back({double(row.n), row.base.x1, row.base.x2, row.f, row.h, row.next.x1, row.next.x2});
    table.moves.push_back(MoveName(row.move));
    table.path.push_back(row.base);
  }
  Finish(table, f, run.outcome);
  return table;
}

SearchTable SimplexTable(const ShownFunction& f, const SearchParameters& parameters) {
  const SimplexRun run = Simplex(f, parameters);
  SearchTable table;
  table.columns = Head(kSimplexColumns);
  for (const SimplexRow& row : run.rows) {
    std::vector<double> cells{double(row.n)};
    // Adds x1, x2 and f for A, B and C in turn. With N and the edge that makes 11 numbers under 12
    // headings; the last heading is served by moves.
    for (std::size_t k = 0; k < 3; ++k) cells.insert(cells.end(), {row.vertex[k].x1, row.vertex[k].x2, row.f[k]});
    cells.push_back(row.edge);
    table.cells.push_back(cells);
    table.moves.push_back(MoveName(row.move));
    table.path.push_back(BestVertex(row));
  }
  Finish(table, f, run.outcome);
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
  // Set after the switch because each case assigns a whole new table, which would overwrite
  // earlier values.
  table.method = method;
  table.rule = MethodRule(method);
  return table;
}

SearchTable AssignedSearch(const Variant& variant, const SearchParameters& parameters) {
  return RunSearch(ShownFunctionOf(variant.plane.k), variant.method, parameters);
}

frame::Residual EndResidual(const Variant& variant, const SearchTable& table) {
  // Finish fills end for a failed search too, from its last row, so the outcome has to be tested
  // before end is used.
  if (table.outcome != SearchOutcome::Converged) return frame::Residual::WithRemark(SearchRemark(table.outcome));
  return MinimumResidual(variant.reference, table.end);
}

}  // namespace extremum

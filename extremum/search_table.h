// Any of the three searches as one table: what a key prints and plots, and the residual its end
// point would get in the check.
#pragma once
#include <string_view>
#include <vector>

#include "extremum_variant.h"
#include "hooke_jeeves.h"
#include "residual.h"
#include "simplex_search.h"
#include "steepest_descent.h"

namespace extremum {

struct SearchTable {
  SearchMethod method = SearchMethod::SteepestDescent;
  std::string_view rule;
  std::vector<std::string_view> columns;   // the table head; the last one is "move" when rows have one
  std::vector<std::vector<double>> cells;  // per row, the numbers in the order of the columns
  std::vector<std::string_view> moves;     // per row, the move's name; empty for steepest descent
  std::vector<Point> path;                 // per row, the point it stands for (a simplex: its best vertex)
  SearchOutcome outcome = SearchOutcome::Converged;
  Minimum end;                             // the last row's point and f there, as a student types them
};

// The method's rule text (UTF-8).
std::string_view MethodRule(SearchMethod method);

// The search from the parameters, which ParameterFault accepts.
SearchTable RunSearch(const ShownFunction& f, SearchMethod method, const SearchParameters& parameters);

// The variant's assigned search on its function as printed, from the recommended start point.
SearchTable AssignedSearch(const Variant& variant, const SearchParameters& parameters = {});

// Where the variant's assigned search ends, as AssignedSearch's table says, without forming the
// table (grading asks it of every row).
struct SearchEnd {
  SearchOutcome outcome = SearchOutcome::Converged;
  Minimum end;
};
SearchEnd AssignedSearchEnd(const Variant& variant);

// The residual the check gives the table's end point typed as the answers (a search that failed
// has no end point: the remark of its outcome).
frame::Residual EndResidual(const Variant& variant, const SearchTable& table);

}  // namespace extremum

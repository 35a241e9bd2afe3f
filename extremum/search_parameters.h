// What every search of the assignment starts from, how it ends, and the bound on its rows.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "english_text.h"
#include "shown_function.h"

namespace extremum {

// The assignment's recommended start point and accuracy; the first step of Hooke-Jeeves in each
// coordinate and the first edge of the simplex.
struct SearchParameters {
  Point start{0, 0};
  double eps = 0.1;
  double step = 1;  // Hooke-Jeeves and simplex; steepest descent has no step to choose
};

// Rows after the start row. The assignment's searches need a few dozen at most; a search that
// has not met its stopping test by then does not converge for these parameters.
inline constexpr int kMaxSearchSteps = 1000;

enum class SearchOutcome {
  Converged,
  NoConvergence,  // the stopping test was not met within kMaxSearchSteps
  Overflow,       // a point or a value left the double range
};

// How a search ended and its last row, for a caller that asks only where it ends.
template <class Row>
struct SearchLast {
  SearchOutcome outcome = SearchOutcome::Converged;
  Row last;
};

// The remark a table shows in place of an answer (UTF-8); empty for a converged search.
std::string_view SearchRemark(SearchOutcome outcome);

// Why parameters cannot start a search (UTF-8, one line), or nothing when they can: every value
// finite, Eps and the step positive.
std::optional<std::string> ParameterFault(const SearchParameters& parameters);

inline constexpr std::string_view kSearchArithmetic = frame::EnglishText(
    "The function as printed: each coefficient with its three decimals, computed in double "
    "precision; the search stops after 1000 steps at most.");

}  // namespace extremum

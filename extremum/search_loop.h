// The loop the three searches share: rows added one step at a time, bounded.
#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>

#include "search_parameters.h"

namespace extremum {

inline bool AllFinite(std::initializer_list<double> values) {
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// Adds step(last row) until done(last row), a row that holds a value beyond the double range, or
// kMaxSearchSteps rows after the start row. rows holds the start row.
template <class Row, class Step, class Done, class Finite>
SearchOutcome ContinueSearch(std::vector<Row>& rows, Step step, Done done, Finite finite) {
  for (;;) {
    const Row& last = rows.back();
    if (!finite(last)) return SearchOutcome::Overflow;
    if (done(last)) return SearchOutcome::Converged;
    if (last.n == kMaxSearchSteps) return SearchOutcome::NoConvergence;
    Row next = step(last);
    rows.push_back(next);
  }
}

}  // namespace extremum

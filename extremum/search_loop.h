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
// kMaxSearchSteps rows after the start row. rows holds the start row: all of them (a vector) or
// the last alone (LastRow).
template <class Rows, class Step, class Done, class Finite>
SearchOutcome ContinueSearch(Rows& rows, Step step, Done done, Finite finite) {
  for (;;) {
    const auto& last = rows.back();
    if (!finite(last)) return SearchOutcome::Overflow;
    if (done(last)) return SearchOutcome::Converged;
    if (last.n == kMaxSearchSteps) return SearchOutcome::NoConvergence;
    auto next = step(last);
    rows.push_back(next);
  }
}

// The rows of a search whose end is all that is asked: each row replaces the one before.
template <class Row>
class LastRow {
 public:
  void push_back(const Row& row) { row_ = row; }
  const Row& back() const { return row_; }

 private:
  Row row_;
};

// A search's last row from its rows(holder), which puts the start row in and continues the search.
template <class Row, class Search>
SearchLast<Row> LastOf(Search search) {
  LastRow<Row> rows;
  const SearchOutcome outcome = search(rows);
  return {outcome, rows.back()};
}

}  // namespace extremum

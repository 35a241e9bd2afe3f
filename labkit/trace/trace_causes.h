// The known mistakes a slip may come from, and the naming of a row's first slip: a mistake is
// named where recomputing the row with it gives the student's values within their tolerances.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "trace/trace_check.h"

namespace labkit {

// A recomputed row of `columns` cells: these, and NaN for the others.
RowValues Given(std::size_t columns, const std::vector<std::pair<int, double>>& cells);

// The mistakes of every method, before each method's own: the right value rounded to fewer
// digits than the row's others, the right value with the wrong sign, the value of another cell
// of this row or the previous one.
const std::vector<SlipCause>& GeneralCauses();

// The causes of the row's first slip (empty where the row has none): every mistake whose
// recomputation gives each slipped cell of the first slip's group, the general ones first, then
// the method's in their order.
std::vector<NamedCause> CausesOfFirstSlip(const TracedMethod& method, const StudentRow* previous,
                                          const StudentRow& current, const RowVerdict& verdict);

}  // namespace labkit

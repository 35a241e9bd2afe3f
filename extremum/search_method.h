// The search method an assignment asks for, chosen by divisibility of the variant number.
#pragma once

namespace extremum {

enum class SearchMethod { SteepestDescent = 1, Simplex = 2, HookeJeeves = 3 };

// Hooke-Jeeves when 3 divides v, else simplex when 2 does, else steepest descent. A variant
// number that is not whole names steepest descent, so that an assignment depends on its
// variant number alone.
SearchMethod MethodOf(float v);

}  // namespace extremum

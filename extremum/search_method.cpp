#include "search_method.h"

#include "arithmetic.h"

#include <cmath>

namespace extremum {
namespace {

// The quotient is stored as a single first; it is whole when nothing follows the point.
bool IsWholeQuotient(float v, int divisor) {
  const auto quotient = static_cast<float>(frame::Ext(v) / divisor);
  return quotient - std::trunc(quotient) == 0;
}

constexpr SearchMethod kMethods[] = {SearchMethod::SteepestDescent, SearchMethod::Simplex,
                                     SearchMethod::HookeJeeves};

}  // namespace

SearchMethod MethodOf(float v) {
  SearchMethod method = SearchMethod::SteepestDescent;
  // The divisors are tried in ascending order; the last one that divides decides.
  for (SearchMethod candidate : kMethods) {
    if (IsWholeQuotient(v, static_cast<int>(candidate))) method = candidate;
  }
  return method;
}

}  // namespace extremum

/*
 * Turns a search outcome into the remark shown for it, and tells a caller whether a set of
 * parameters can start a search, naming the first fault found.
 */
#include "search_parameters.h"

#include <cmath>

namespace extremum {

static_assert(kMaxSearchSteps == 1000, "the remark and the arithmetic text name the bound");

std::string_view SearchRemark(SearchOutcome outcome) {
  switch (outcome) {
    case SearchOutcome::Converged:
      return "";
    case SearchOutcome::NoConvergence:
      return frame::EnglishText("no convergence within 1000 steps");
    case SearchOutcome::Overflow:
      return frame::EnglishText("a point or a value left the range of the arithmetic");
  }
  return "";
}

std::optional<std::string> ParameterFault(const SearchParameters& parameters) {
  if (!std::isfinite(parameters.start.x1) || !std::isfinite(parameters.start.x2))
    return std::string(frame::EnglishText("the start point must be finite"));
  // The finite test is needed beside the sign test: NaN <= 0 is false and infinity is above 0, so
  // the sign test alone would let both through.
  if (!std::isfinite(parameters.eps) || parameters.eps <= 0) return std::string(frame::EnglishText("Eps must be a positive number"));
  if (!std::isfinite(parameters.step) || parameters.step <= 0) return std::string(frame::EnglishText("the step must be a positive number"));
  return std::nullopt;
}

}  // namespace extremum

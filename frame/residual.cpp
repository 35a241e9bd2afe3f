/*
 * Narrows an extended sum to single and marks a result that is not finite.
 */
#include "residual.h"

#include <cmath>

namespace frame {

Residual ResidualOf(long double sum) {
  const float value = static_cast<float>(sum);
  if (!std::isfinite(value)) return {Residual::Status::TooLarge, 0};
  return {Residual::Status::Value, value};
}

}  // namespace frame

/*
 * Narrows an extended sum to single precision; infinity or NaN after narrowing gives TooLarge.
 */
#include "residual.h"

#include <cmath>

namespace expdata {

Residual ResidualOf(long double sum) {
  const float value = static_cast<float>(sum);
  if (!std::isfinite(value)) return {Residual::Status::TooLarge, 0};
  return {Residual::Status::Value, value};
}

}  // namespace expdata

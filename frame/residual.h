// The value of a residual line: a weighted sum of squared differences, or why it has none.
#pragma once

namespace frame {

struct Residual {
  enum class Status {
    Value,      // value holds the residual
    Undefined,  // the reference solution could not be computed, so there is nothing to compare
    TooLarge,   // the sum itself is beyond the single range
  };
  Status status = Status::Value;
  float value = 0;
};

// Rounds an extended sum to the residual, or marks it as too large for a single.
Residual ResidualOf(long double sum);

}  // namespace frame

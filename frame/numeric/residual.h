// The value of a residual line: a weighted sum of squared differences, or why it has none.
#pragma once
#include <string>
#include <string_view>

#include "arithmetic.h"

namespace frame {

struct Residual {
  enum class Kind {
    Value,     // value holds the residual
    TooLarge,  // the sum is beyond the single range: printed as "больше 3.402823E+38"
    Remark,    // the program's own remark in place of a value (a reference it could not compute)
  };
  Kind kind = Kind::Value;
  float value = 0;
  std::string remark;  // Kind::Remark: UTF-8 text of the remark

  // Rounds an extended sum to the residual, or marks it as too large for a single.
  static Residual Of(Extended sum);
  // A residual already rounded to single; an infinity or NaN is too large.
  static Residual OfSingle(float value);
  static Residual WithRemark(std::string_view remark);

  bool operator==(const Residual&) const = default;
};

// The text that stands for a residual beyond the single range (UTF-8): more than the largest
// single, written as the console writes that number.
inline constexpr std::string_view kTooLargeRemark = "больше 3.402823E+38";

// What a residual line shows after its label, in UTF-8: the plain number form, or the remark.
std::string ResidualText(const Residual& residual);

}  // namespace frame

/*
 * Sorts a sum or a ready single into a number or a too-large mark by testing whether it is finite,
 * and turns the result into the text to print.
 */
#include "residual.h"

#include <cmath>

#include "number_text.h"

namespace frame {

Residual Residual::Of(Extended sum) { return OfSingle(Single(sum)); }

Residual Residual::OfSingle(float value) {
  if (!std::isfinite(value)) return {Kind::TooLarge, 0, {}};
  return {Kind::Value, value, {}};
}

Residual Residual::WithRemark(std::string_view remark) { return {Kind::Remark, 0, std::string(remark)}; }

std::string ResidualText(const Residual& residual) {
  switch (residual.kind) {
    case Residual::Kind::Value:
      return PlainNumber(residual.value);
    case Residual::Kind::TooLarge:
      return std::string(kTooLargeRemark);
    case Residual::Kind::Remark:
      break;
  }
  // Remark breaks out to here, while the other two kinds return inside the switch.
  return residual.remark;
}

}  // namespace frame

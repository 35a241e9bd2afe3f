// The value a number field shows: what a student reads off the screen and computes with.
#pragma once

namespace frame {

// x as a field with `decimalPlaces` decimals shows it (the exact value's 16 digits rounded half
// up at that place, the rounding of the field patterns), returned as the nearest double to that
// decimal. x must be finite; the field is taken wide enough for its integer digits.
double ShownValue(float x, int decimalPlaces);

// The same rule worked on the exact value's 16 digits, for any x: ShownValue takes this way where
// the binary value alone does not settle the shown whole number.
double ShownValueFromDigits(float x, int decimalPlaces);

}  // namespace frame

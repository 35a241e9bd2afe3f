// Conversions of extended values to whole numbers used by the generation.
#pragma once
#include <cmath>

#include "arithmetic.h"

namespace expdata {

// The integer nearest to x, a half going to the even neighbour.
inline int Nearest(frame::Extended x) { return static_cast<int>(std::lrint(x)); }

}  // namespace expdata

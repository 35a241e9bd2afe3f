// A slow second writer of the plain number form, built on the C library's exact decimal
// expansion of a float, to check the console's own exact conversion against.
#pragma once
#include <string>

namespace oracle {

std::string PlainNumber(float x);

}  // namespace oracle

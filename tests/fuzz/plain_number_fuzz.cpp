// Every bit pattern of a single that is a number prints as the slow oracle prints it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "number_text.h"
#include "plain_number_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  float x;
  std::memcpy(&x, data, 4);
  if (!std::isfinite(x)) return 0;
  if (frame::PlainNumber(x) != oracle::PlainNumber(x)) std::abort();
  return 0;
}

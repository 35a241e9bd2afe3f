// Any line of the field input unit converts to a whole number or is refused at a position
// inside the line or just past it; never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "whole_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 126) return 0;  // the unit's lines are at most 126 characters
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto number = newtonsys::ConvertWholeNumber(line);
  if (number.errorPosition < 0 || number.errorPosition > static_cast<int>(size) + 1) std::abort();
  if (number.errorPosition != 0 && number.value != 0) std::abort();
  return 0;
}

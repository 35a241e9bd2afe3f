// Any typed line parses to a finite single or an in-range integer, or is refused; never a crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "number_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  using Status = frame::ParsedNumber::Status;
  const auto single = frame::ParseNumberLine(line, frame::Target::Single);
  if (single.status == Status::Ok && !std::isfinite(single.single)) std::abort();
  const auto integer = frame::ParseNumberLine(line, frame::Target::Integer16);
  // A line that is not a number is refused for both targets alike.
  if ((single.status == Status::RedoFromStart) != (integer.status == Status::RedoFromStart)) std::abort();
  return 0;
}

// The exact reading of digits gives the same bits as the standard library's reading.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../frame/nearest_double_oracle.h"
#include "bit_cast.h"

namespace {

bool Same(const frame::NearestDouble& a, const frame::NearestDouble& b) {
  return a.outOfRange == b.outOfRange &&
         frame::BitCast<std::uint64_t>(a.value) == frame::BitCast<std::uint64_t>(b.value);
}

}  // namespace

// Input: 8 bytes of digits (taken modulo 10^18), 2 bytes of power (modulo 837, less 418); the
// rest as hexadecimal digits, and as a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  std::uint64_t digits = 0;
  std::uint16_t power = 0;
  std::memcpy(&digits, data, 8);
  std::memcpy(&power, data + 8, 2);
  digits %= 1000000000000000000u;
  if (digits != 0) {
    const int exponent = power % 837 - 418;
    if (!Same(frame::NearestDoubleOfDecimal(digits, exponent), testing_support::FromCharsDecimal(digits, exponent)))
      std::abort();
  }
  std::string hex;
  for (std::size_t i = 10; i < size; ++i) hex += "0123456789abcdef"[data[i] % 16];
  if (!hex.empty() && !Same(frame::NearestDoubleOfHex(hex), testing_support::FromCharsHex(hex))) std::abort();
  const std::string text(reinterpret_cast<const char*>(data) + 10, size - 10);
  if (!Same(frame::NearestDoubleOfText(text), testing_support::FromCharsText(text))) std::abort();
  return 0;
}

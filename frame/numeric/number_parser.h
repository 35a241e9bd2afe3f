// Turning one typed line into one number, by the rules of the number input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace frame {

// What a typed line parses to.
struct ParsedNumber {
  enum class Status { Ok, RedoFromStart, Overflow, TypeMismatch };
  Status status = Status::Ok;
  float single = 0;          // for a single-precision target
  std::int16_t integer = 0;  // for a 16-bit integer target
};
enum class Target { Single, Integer16 };

// The longest line the number input takes (CP866 bytes).
inline constexpr std::size_t kMaxTypedLine = 255;
ParsedNumber ParseNumberLine(std::string_view line, Target target);

}  // namespace frame

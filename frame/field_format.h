// Field patterns such as "##.###", "+##.###" or "\    \##": parsed once into literal texts and
// fields, then values are formatted through them one after the other.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

class FieldFormat {
 public:
  // Parses a CP866 pattern. Throws std::logic_error for a pattern without fields, a field of
  // 25 or more positions, or a form the programs never use.
  explicit FieldFormat(std::string_view pattern);

  // Each call uses the next field (restarting the pattern when it has no further field) and
  // returns the leading literal text (at the pattern's start), the field, and the literal
  // text after it. Throws std::logic_error when the item's kind does not suit the field.
  std::string Format(float value);
  std::string Format(std::int16_t value);
  std::string Format(std::string_view text);

 private:
  std::vector<std::string> literals_;  // literals_[i] stands before field i; one extra at the end
  struct Field {
    bool numeric = true;
    bool leadingPlus = false;
    bool hasPoint = false;
    int integerPositions = 0;  // '#' before the point, plus one for a leading '+'
    int decimalPlaces = 0;
    int textWidth = 0;         // text fields
  };
  std::vector<Field> fields_;
  std::size_t next_ = 0;

  std::string Around(std::string field);
};

}  // namespace frame

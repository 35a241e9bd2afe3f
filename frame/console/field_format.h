// Field patterns such as "##.###", "+##.###" or "\    \##": parsed once into literal texts and
// fields, then values are formatted through them one after the other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "number_text.h"

namespace frame {

class FieldFormat {
 public:
  // Parses a CP866 pattern. Throws std::logic_error for a pattern without fields, a field of
  // 25 or more positions, or a form the programs never use (asterisk fill "**", currency
  // "$$", digit grouping with ",", exponent fields "^^^^", trailing signs).
  explicit FieldFormat(std::string_view pattern);

  // Each call uses the next field (restarting the pattern when it has no further field) and
  // returns the leading literal text (at the pattern's start), the field, and the literal
  // text after it. Throws std::logic_error when the item's kind does not suit the field.
  std::string Format(float value);
  std::string Format(std::int16_t value);
  std::string Format(std::string_view text);

  const std::string& pattern() const { return pattern_; }
  // The next item uses the first field again, as in a new statement.
  void Restart() { next_ = 0; }

 private:
  enum class Kind {
    Number,     // "#" digits, optional ".", optional leading "+"
    Text,       // "\  \" (width = blanks + 2) or "!" (width 1)
    WholeText,  // "&": the whole text
  };
  struct Field {
    Kind kind = Kind::Number;
    bool leadingPlus = false;
    bool hasPoint = false;
    int integerPositions = 0;  // '#' before the point, plus one for a leading '+'
    int decimalPlaces = 0;
    int textWidth = 0;         // Kind::Text
  };

  Field ReadNumericField(std::size_t& position) const;
  const Field& NextField();
  std::string Around(const std::string& field);
  std::string NumberInField(const Field& field, const DecimalDigits& value) const;
  [[noreturn]] void Refuse(const std::string& reason) const;

  std::string pattern_;
  std::vector<std::string> literals_;  // literals_[i] stands before field i; one extra at the end
  std::vector<Field> fields_;
  std::size_t next_ = 0;               // the field the next item uses
};

}  // namespace frame

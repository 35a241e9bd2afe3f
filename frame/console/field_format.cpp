#include "field_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "cp866.h"

namespace frame {
namespace {

// Integer positions, point and decimal places of one numeric field must stay below this.
constexpr int kMaxFieldPositions = 25;
// An excess of this many positions or more switches a numeric field to the exponent form.
constexpr int kExponentExcess = 5;

DecimalDigits DigitsOfInteger(std::int16_t value) {
  const int wide = value;  // widened so that -32768 has a magnitude
  DecimalDigits digits;
  digits.negative = wide < 0;
  char text[8];
  const char* end = wide == 0 ? text : std::to_chars(text, text + sizeof text, std::abs(wide)).ptr;
  digits.digits = DigitString({text, static_cast<std::size_t>(end - text)});
  digits.pointPosition = static_cast<int>(digits.digits.size());
  return digits;
}

// Digits rounded half up to `count` of them (padded with zeros), written at `out`; a carry out
// of the first digit gives "1" and `count` zeros. Returns how many were written.
std::size_t RoundedDigits(std::string_view digits, std::size_t count, char* out) {
  const std::size_t kept = std::min(count, digits.size());
  std::copy_n(digits.data(), kept, out);
  std::fill(out + kept, out + count, '0');
  if (count >= digits.size() || digits[count] < '5' || !CarryDigitsUp(out, count)) return count;
  out[count] = '0';
  out[0] = '1';
  return count + 1;
}

// The text of one field, formed in place: at most a sign, a point and the digits of a value up
// to 10^39 with 24 decimal places, or the exponent form within the field's 24 positions.
class FieldText {
 public:
  void Put(char c) { text_[size_++] = c; }
  void Put(std::string_view text) {
    std::copy(text.begin(), text.end(), text_.data() + size_);
    size_ += text.size();
  }
  void Blanks(std::size_t count) {
    std::fill_n(text_.data() + size_, count, ' ');
    size_ += count;
  }
  void Exponent(int exponent) { size_ = static_cast<std::size_t>(ExponentText(text_.data() + size_, exponent) - text_.data()); }
  std::string_view View() const { return {text_.data(), size_}; }

 private:
  std::array<char, 96> text_{};
  std::size_t size_ = 0;
};

}  // namespace

FieldFormat::FieldFormat(std::string_view pattern) : pattern_(pattern), literals_(1) {
  const auto at = [&](std::size_t i) { return i < pattern_.size() ? pattern_[i] : '\0'; };
  std::size_t position = 0;
  while (position < pattern_.size()) {
    const char c = pattern_[position];
    const char next = at(position + 1);
    if (c == '_') {  // the next character is literal; a final "_" stands for itself
      literals_.back() += position + 1 < pattern_.size() ? next : '_';
      // After a final "_" this lands one past the end, which the loop condition still handles.
      position += 2;
      continue;
    }
    if (c == '*' && next == '*') Refuse("asterisk fill \"**\" is not supported");
    if (c == '$' && next == '$') Refuse("currency sign \"$$\" is not supported");

    const bool digitStart = c == '#' || (c == '.' && next == '#');
    const bool signedStart = c == '+' && (next == '#' || (next == '.' && at(position + 2) == '#'));
    // "\", blanks, "\" is a text field; a "\" not closed that way is literal.
    const std::size_t close = c == '\\' ? pattern_.find_first_not_of(' ', position + 1) : std::string::npos;
    const bool textStart = close != std::string::npos && pattern_[close] == '\\';
    Field field;
    if (digitStart || signedStart) {
      field = ReadNumericField(position);
    } else if (textStart) {
      field.kind = Kind::Text;
      // Both backslashes count, so two blanks between them make a width of 4.
      field.textWidth = static_cast<int>(close - position + 1);
      position = close + 1;
    } else if (c == '!') {
      field.kind = Kind::Text;
      field.textWidth = 1;
      ++position;
    } else if (c == '&') {
      field.kind = Kind::WholeText;
      ++position;
    } else {
      literals_.back() += c;
      ++position;
      continue;
    }
    fields_.push_back(field);
    literals_.emplace_back();
  }
  // Without this check NextField would index an empty vector.
  if (fields_.empty()) Refuse("the pattern has no field");
}

// Leaves position just past the field, where the constructor goes on parsing. "+##.###" gives 3
// integer positions, the plus included, and 3 decimal places.
FieldFormat::Field FieldFormat::ReadNumericField(std::size_t& position) const {
  const auto is = [&](char c) { return position < pattern_.size() && pattern_[position] == c; };
  Field field;
  if (is('+')) {
    field.leadingPlus = true;
    field.integerPositions = 1;
    ++position;
  }
  for (; is('#') || is(','); ++position) {
    if (is(',')) Refuse("digit grouping with \",\" is not supported");
    ++field.integerPositions;
  }
  if (is('.')) {
    field.hasPoint = true;
    for (++position; is('#'); ++position) ++field.decimalPlaces;
  }
  if (is('-') || is('+')) Refuse("a trailing sign after a numeric field is not supported");
  // position may equal the pattern's length here; compare then sees an empty rest and does not
  // throw.
  if (pattern_.compare(position, 4, "^^^^") == 0) Refuse("exponent fields \"^^^^\" are not supported");
  if (field.integerPositions + (field.hasPoint ? 1 : 0) + field.decimalPlaces >= kMaxFieldPositions)
    Refuse("a numeric field has 25 or more positions");
  return field;
}

std::string FieldFormat::Format(float value) {
  const Field& field = NextField();
  if (field.kind != Kind::Number) Refuse("a number was given to a text field");
  // Zero (also negative zero) has no digits and no sign.
  return Around(NumberInField(field, value == 0 ? DecimalDigits{} : ExactDigits16(value)));
}

std::string FieldFormat::Format(std::int16_t value) {
  const Field& field = NextField();
  if (field.kind != Kind::Number) Refuse("a number was given to a text field");
  return Around(NumberInField(field, DigitsOfInteger(value)));
}

std::string FieldFormat::Format(std::string_view text) {
  const Field& field = NextField();
  switch (field.kind) {
    case Kind::Number:
      // Refuse never returns, so control does not fall into the next case.
      Refuse("a text was given to a numeric field");
    case Kind::WholeText:
      return Around(std::string(text));
    case Kind::Text:
      break;
  }
  // Texts are left-justified: at width 3, "ABCDE" becomes "ABC" and "A" gets two blanks.
  std::string fitted(text.substr(0, static_cast<std::size_t>(field.textWidth)));
  fitted.resize(static_cast<std::size_t>(field.textWidth), ' ');
  return Around(fitted);
}

const FieldFormat::Field& FieldFormat::NextField() {
  // Around leaves next_ at the size after the last field; the restart waits for the next item.
  if (next_ == fields_.size()) next_ = 0;
  return fields_[next_];
}

std::string FieldFormat::Around(const std::string& field) {
  // With the pattern "A#B#C", items 1, 2 and 3 give "A1B", "2C" and "A3B". The opening literal is
  // added only at field 0, since the others already followed the field before them.
  std::string text = next_ == 0 ? literals_[0] : std::string();
  text += field;
  text += literals_[next_ + 1];
  ++next_;
  return text;
}

std::string FieldFormat::NumberInField(const Field& field, const DecimalDigits& value) const {
  // The value rounded to the field's decimal places, as the digits of value * 10^places.
  char scaled[80];
  const int kept = value.pointPosition + field.decimalPlaces;
  const std::size_t scaledSize =
      kept < 0 || value.digits.empty() ? 0 : RoundedDigits(value.digits.View(), static_cast<std::size_t>(kept), scaled);
  const std::size_t places = static_cast<std::size_t>(field.decimalPlaces);
  const std::string_view all(scaled, scaledSize);
  std::string_view integerDigits = all.size() > places ? all.substr(0, all.size() - places) : std::string_view();
  const std::string_view decimals = all.substr(integerDigits.size());
  const std::size_t leadingZeros = places - decimals.size();  // of the decimals, where the value has fewer

  // A value rounded to zero keeps its "-".
  const std::string_view sign = value.negative ? "-" : field.leadingPlus ? "+" : "";
  const int excess = static_cast<int>(sign.size() + integerDigits.size()) - field.integerPositions;

  FieldText text;
  if (excess >= kExponentExcess) {
    // d digits before the point (one position is left for the sign), at least one digit in all.
    int before = std::max(field.integerPositions - 1, 0);
    int significant = before + field.decimalPlaces;
    if (significant == 0) before = significant = 1;
    char digits[32];
    int pointPosition = value.pointPosition;
    if (RoundedDigits(value.digits.View(), static_cast<std::size_t>(significant), digits) >
        static_cast<std::size_t>(significant)) {
      ++pointPosition;  // "1" and zeros: the last one dropped
    }
    const std::string_view rounded(digits, static_cast<std::size_t>(significant));
    const std::size_t mantissaSize = static_cast<std::size_t>(field.hasPoint ? significant + 1 : before);
    const int width = field.integerPositions + (field.hasPoint ? 1 : 0) + field.decimalPlaces;
    text.Put('%');
    text.Blanks(static_cast<std::size_t>(std::max(width - static_cast<int>(sign.size() + mantissaSize), 0)));
    text.Put(sign);
    text.Put(rounded.substr(0, static_cast<std::size_t>(before)));
    if (field.hasPoint) {
      text.Put('.');
      text.Put(rounded.substr(static_cast<std::size_t>(before)));
    }
    text.Exponent(pointPosition - before);
    return std::string(text.View());
  }

  if (excess > 0) {
    text.Put('%');
  } else if (integerDigits.empty() && excess < 0) {
    // A free position takes a "0" before the point.
    text.Blanks(static_cast<std::size_t>(-excess - 1));
    integerDigits = "0";
  } else {
    text.Blanks(static_cast<std::size_t>(-excess));
  }
  text.Put(sign);
  text.Put(integerDigits);
  if (field.hasPoint) {
    text.Put('.');
    for (std::size_t i = 0; i < leadingZeros; ++i) text.Put('0');
    text.Put(decimals);
  }
  return std::string(text.View());
}

void FieldFormat::Refuse(const std::string& reason) const {
  // The pattern is held in CP866, so it is converted for the UTF-8 message.
  throw std::logic_error("field pattern \"" + Utf8(pattern_) + "\": " + reason);
}

}  // namespace frame

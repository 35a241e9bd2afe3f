/*
 * Parses a pattern once into fields and the literal texts around them, then formats one item per
 * call. Each Format takes its field from NextField, renders it, and passes it to Around, which
 * adds the literals and advances next_; a refused item therefore does not use up its field.
 * Numbers are handled as decimal digit strings with a point position, so rounding and width checks
 * work on characters. literals_ must stay one longer than fields_, because Around reads the text
 * after the current field.
 */
#include "field_format.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "cp866.h"

namespace frame {
namespace {

// Integer positions, point and decimal places of one numeric field must stay below this.
constexpr int kMaxFieldPositions = 25;
// An excess of this many positions or more switches a numeric field to the exponent form.
constexpr int kExponentExcess = 5;

// 120 gives the digits "120" with point position 3. Zero gives no digits and position 0, the same
// form Format(float) uses for zero.
DecimalDigits DigitsOfInteger(std::int16_t value) {
  const int wide = value;  // widened so that -32768 has a magnitude
  DecimalDigits digits;
  digits.negative = wide < 0;
  if (wide != 0) digits.digits = std::to_string(std::abs(wide));
  digits.pointPosition = static_cast<int>(digits.digits.size());
  return digits;
}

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
  std::string scaled = value.digits;
  // Digits "12345" with point position 2 stand for 12.345; two decimal places keep 4 digits,
  // rounded to "1235" and split below into "12" and "35". The split relies on RoundDigitsHalfUp
  // padding shorter digit strings with zeros up to kept.
  const int kept = value.pointPosition + field.decimalPlaces;
  // Below zero the value is less than a tenth of the last place and rounds to nothing. Exactly 0
  // must still go through rounding: 0.006 at two places can become 0.01.
  if (kept < 0) {
    scaled.clear();
  } else if (!scaled.empty()) {
    RoundDigitsHalfUp(scaled, static_cast<std::size_t>(kept));
  }
  const std::size_t places = static_cast<std::size_t>(field.decimalPlaces);
  std::string integerDigits;
  std::string decimals;
  if (scaled.size() > places) {
    integerDigits = scaled.substr(0, scaled.size() - places);
    decimals = scaled.substr(scaled.size() - places);
  } else {
    // Restores zeros right after the point: "1" at two places becomes "01", and an empty string
    // becomes "00".
    decimals = std::string(places - scaled.size(), '0') + scaled;
  }

  // A value rounded to zero keeps its "-".
  const std::string sign = value.negative ? "-" : field.leadingPlus ? "+" : "";
  // The sign competes with the digits for positions: -123 in "##" has 1 + 3 - 2 = 2 too many and
  // prints as "%-123".
  const int excess = static_cast<int>(sign.size() + integerDigits.size()) - field.integerPositions;

  if (excess >= kExponentExcess) {
    // d digits before the point (one position is left for the sign), at least one digit in all.
    int before = std::max(field.integerPositions - 1, 0);
    int significant = before + field.decimalPlaces;
    // A lone "#" would otherwise leave no digit at all for the mantissa.
    if (significant == 0) before = significant = 1;
    std::string digits = value.digits;
    int pointPosition = value.pointPosition;
    // A carry such as "996" to "100" at two digits makes the string one longer; the surplus zero
    // goes and the point moves right instead.
    if (RoundDigitsHalfUp(digits, static_cast<std::size_t>(significant))) {
      digits.pop_back();
      ++pointPosition;
    }
    std::string mantissa = digits.substr(0, static_cast<std::size_t>(before));
    if (field.hasPoint) mantissa += '.' + digits.substr(static_cast<std::size_t>(before));
    const int width = field.integerPositions + (field.hasPoint ? 1 : 0) + field.decimalPlaces;
    const int blanks = std::max(width - static_cast<int>(sign.size() + mantissa.size()), 0);
    // 1234567 in "##.##" has an excess of 5. One digit before the point and two after give the
    // mantissa "1.23", one blank fills the width of 5, and the exponent is 7 - 1 = 6.
    return '%' + std::string(static_cast<std::size_t>(blanks), ' ') + sign + mantissa +
           ExponentText(pointPosition - before);
  }

  std::string text;
  if (excess > 0) {
    text = "%";
  } else if (integerDigits.empty() && excess < 0) {
    // A free position takes a "0" before the point.
    text.assign(static_cast<std::size_t>(-excess - 1), ' ');
    // 0.25 in "##.##" becomes " 0.25". In ".##" no position is free, so it stays ".25", and -0.25
    // in "#.##" gives "-.25".
    integerDigits = "0";
  } else {
    text.assign(static_cast<std::size_t>(-excess), ' ');
  }
  text += sign + integerDigits;
  if (field.hasPoint) text += '.' + decimals;
  return text;
}

void FieldFormat::Refuse(const std::string& reason) const {
  // The pattern is held in CP866, so it is converted for the UTF-8 message.
  throw std::logic_error("field pattern \"" + Utf8(pattern_) + "\": " + reason);
}

}  // namespace frame

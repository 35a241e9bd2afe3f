#include "key_decoder.h"

#include <vector>

#include "cp866.h"

namespace frame {
namespace {

using Kind = Key::Kind;

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;

// ESC and one of these open a control string (OSC, DCS, SOS, PM, APC): a terminal's report.
bool OpensControlString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}
// Parameters of an escape sequence longer than this are a stream of garbage, not a key.
constexpr std::size_t kMaxParameterBytes = 32;

Key Function(int number) { return Key{Kind::Function, 0, number}; }
Key Alt(std::uint8_t byte) { return Key{Kind::Alt, byte, 0}; }
Key Control(std::uint8_t byte) { return Key{Kind::Control, byte, 0}; }

bool Printable(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// Keys of ESC [ n ~ (and rxvt's ESC [ n ^, which adds Ctrl), by n.
std::optional<Key> TildeKey(int n, bool ctrl) {
  switch (n) {
    case 1: case 7: return Key::Of(ctrl ? Kind::CtrlHome : Kind::Home);
    case 4: case 8: return Key::Of(ctrl ? Kind::CtrlEnd : Kind::End);
    case 2: return Key::Of(Kind::Insert);
    case 3: return Key::Of(Kind::Delete);
    case 5: return Key::Of(Kind::PageUp);
    case 6: return Key::Of(Kind::PageDown);
    case 11: case 12: case 13: case 14: case 15: return Function(n - 10);
    case 17: case 18: case 19: case 20: case 21: return Function(n - 11);
    case 23: case 24: return Function(n - 12);
    default: return std::nullopt;
  }
}

// Keys of the final byte of ESC [ ... f and ESC O ... f (arrows, Home/End, F1-F4).
std::optional<Key> FinalKey(std::uint8_t final, bool ctrl) {
  switch (final) {
    case 'A': return Key::Of(Kind::Up);
    case 'B': return Key::Of(Kind::Down);
    case 'C': return Key::Of(ctrl ? Kind::CtrlRight : Kind::Right);
    case 'D': return Key::Of(ctrl ? Kind::CtrlLeft : Kind::Left);
    case 'H': return Key::Of(ctrl ? Kind::CtrlHome : Kind::Home);
    case 'F': return Key::Of(ctrl ? Kind::CtrlEnd : Kind::End);
    case 'P': case 'Q': case 'R': case 'S': return Function(final - 'P' + 1);
    default: return std::nullopt;
  }
}

// Keys only ESC O sends: rxvt's Ctrl+arrows and the keypad in application mode.
std::optional<Key> Ss3OnlyKey(std::uint8_t final) {
  switch (final) {
    case 'a': return Key::Of(Kind::Up);
    case 'b': return Key::Of(Kind::Down);
    case 'c': return Key::Of(Kind::CtrlRight);
    case 'd': return Key::Of(Kind::CtrlLeft);
    case 'M': return Key::Of(Kind::Enter);
    case 'j': return Key::Char('*');
    case 'k': return Key::Char('+');
    case 'l': return Key::Char(',');
    case 'm': return Key::Char('-');
    case 'n': return Key::Char('.');
    case 'o': return Key::Char('/');
    case 'X': return Key::Char('=');
    default:
      if (final >= 'p' && final <= 'y') return Key::Char(static_cast<std::uint8_t>('0' + final - 'p'));
      return std::nullopt;
  }
}

// Numbers of a parameter string "1;5"; nothing when it holds other bytes (private modes etc.).
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() < 10000) numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<Key> KeyDecoder::Take(bool final) {
  while (start_ < buffer_.size()) {
    const auto first = static_cast<std::uint8_t>(buffer_[start_]);
    if (inControlString_) {  // its text goes; BEL or ESC \ ends it, another control byte too
      if (first >= 0x20) {
        ++start_;
        continue;
      }
      if (first == kEsc && start_ + 1 >= buffer_.size() && !final) break;
      inControlString_ = false;
      if (first == kBel) {
        ++start_;
        continue;
      }
      if (first == kEsc && start_ + 1 < buffer_.size() && buffer_[start_ + 1] == '\\') {
        start_ += 2;
        continue;
      }
    }
    if (inOverlongSequence_) {  // the rest of a sequence cut off for its length goes too
      const bool parameter = first >= 0x20 && first <= 0x3F;
      inOverlongSequence_ = parameter;
      if (parameter || (first >= 0x40 && first <= 0x7E)) {
        ++start_;
        continue;
      }
    }
    if (afterCarriageReturn_ && first == '\n') {
      afterCarriageReturn_ = false;
      ++start_;
      continue;
    }
    const Result result = Decode(start_, final);
    if (result.step == Step::NeedMore) break;
    afterCarriageReturn_ = result.step == Step::Key && first == '\r';
    inOverlongSequence_ = result.step == Step::Dropped && result.overlong;
    inControlString_ = result.step == Step::Dropped && result.opensString;
    start_ += result.length;
    if (result.step == Step::Key) return result.key;
  }
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return std::nullopt;
}

KeyDecoder::Result KeyDecoder::Decode(std::size_t at, bool final) const {
  const auto byte = static_cast<std::uint8_t>(buffer_[at]);
  if (Printable(byte)) return {Step::Key, 1, Key::Char(byte)};
  if (byte >= 0x80) return DecodeUtf8(at, final);
  switch (byte) {
    case kEsc: return DecodeEscape(at, final);
    case '\r': case '\n': return {Step::Key, 1, Key::Of(Kind::Enter)};
    case 0x7F: case 0x08: return {Step::Key, 1, Key::Of(Kind::Backspace)};
    case '\t': return {Step::Key, 1, Key::Of(Kind::Tab)};
    case 0x03: return {Step::Key, 1, Key::Of(Kind::CtrlC)};
    case 0x1C: return {Step::Key, 1, Key::Of(Kind::CtrlBreak)};
    default: return {Step::Key, 1, Control(byte)};
  }
}

KeyDecoder::Result KeyDecoder::DecodeEscape(std::size_t at, bool final) const {
  const Result esc{Step::Key, 1, Key::Of(Kind::Esc)};
  if (at + 1 >= buffer_.size()) return final ? esc : Result{Step::NeedMore, 0, {}};
  const auto next = static_cast<std::uint8_t>(buffer_[at + 1]);
  if (next == '[' || next == 'O') {
    if (at + 2 >= buffer_.size() && final) return altKeys_ ? Result{Step::Key, 2, Alt(next)} : esc;
    return DecodeSequence(at, next == 'O', final);
  }
  if (!altKeys_) return esc;
  // A control string comes in one burst; ESC and its opener alone, then a pause, were typed.
  if (OpensControlString(next)) {
    if (at + 2 < buffer_.size()) return {Step::Dropped, 2, {}, false, true};
    return final ? Result{Step::Key, 2, Alt(next)} : Result{Step::NeedMore, 0, {}};
  }
  if (Printable(next) || next == 0x7F) return {Step::Key, 2, Alt(next)};
  if (next >= 0x80) {
    const Result letter = DecodeUtf8(at + 1, final);
    if (letter.step == Step::NeedMore) return letter;
    if (letter.step == Step::Key && letter.key.kind == Kind::Char) return {Step::Key, letter.length + 1, Alt(letter.key.byte)};
  }
  return esc;  // ESC before a control byte, another ESC or a broken character
}

// ESC [ or ESC O at `at`: parameter and intermediate bytes, then one final byte.
KeyDecoder::Result KeyDecoder::DecodeSequence(std::size_t at, bool ss3, bool final) const {
  const std::size_t size = buffer_.size();
  std::size_t i = at + 2;
  if (i >= size) return {Step::NeedMore, 0, {}};
  if (!ss3 && buffer_[i] == '[') {  // the Linux console's F1-F5: ESC [ [ A..E
    if (i + 1 >= size) return final ? Result{Step::Dropped, size - at, {}} : Result{Step::NeedMore, 0, {}};
    const auto letter = static_cast<std::uint8_t>(buffer_[i + 1]);
    if (letter >= 'A' && letter <= 'E') return {Step::Key, 4, Function(letter - 'A' + 1)};
    return {Step::Dropped, Printable(letter) ? std::size_t{4} : std::size_t{3}, {}};
  }
  std::size_t end = i;
  while (end < size) {
    const auto byte = static_cast<std::uint8_t>(buffer_[end]);
    if (byte < 0x20 || byte > 0x3F) break;
    if (end - i >= kMaxParameterBytes) return {Step::Dropped, end - at, {}, true};
    ++end;
  }
  if (end >= size) return final ? Result{Step::Dropped, size - at, {}} : Result{Step::NeedMore, 0, {}};
  const auto last = static_cast<std::uint8_t>(buffer_[end]);
  // A control or non-ASCII byte breaks the sequence off; it is decoded on its own.
  if (last < 0x40 || last > 0x7E) return {Step::Dropped, end - at, {}};
  const Result dropped{Step::Dropped, end + 1 - at, {}};
  const auto parameters = Parameters(std::string_view(buffer_).substr(i, end - i));
  if (!parameters) return dropped;
  const int modifier = parameters->size() > 1 ? (*parameters)[1] : 1;
  const bool ctrl = modifier >= 2 && ((modifier - 1) & 4) != 0;
  std::optional<Key> key;
  if (!ss3 && (last == '~' || last == '^')) {
    key = TildeKey((*parameters)[0], ctrl || last == '^');
  } else {
    key = FinalKey(last, ctrl);
    if (!key && ss3) key = Ss3OnlyKey(last);
  }
  if (!key) return dropped;
  return {Step::Key, end + 1 - at, *key};
}

KeyDecoder::Result KeyDecoder::DecodeUtf8(std::size_t at, bool final) const {
  const auto lead = static_cast<std::uint8_t>(buffer_[at]);
  std::size_t extra = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return {Step::Dropped, 1, {}};
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (at + k >= buffer_.size()) return final ? Result{Step::Dropped, k, {}} : Result{Step::NeedMore, 0, {}};
    const auto byte = static_cast<std::uint8_t>(buffer_[at + k]);
    const bool fits = k == 1 ? byte >= low && byte <= high : (byte & 0xC0) == 0x80;
    if (!fits) return {Step::Dropped, k, {}};  // the unfitting byte starts over on its own
    code = (code << 6) | (byte & 0x3F);
  }
  const auto cp866 = Cp866OfUnicode(code);
  if (!cp866) return {Step::Key, extra + 1, Key::Of(Kind::Unshowable)};
  return {Step::Key, extra + 1, Key::Char(*cp866)};
}

}  // namespace frame

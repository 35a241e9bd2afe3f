// Turns the bytes a terminal (or a script) sends into Keys.
//
// Bytes are fed into a buffer; Next() yields one key at a time, or nothing while the buffer is
// empty or holds only the start of a key. A lone ESC looks like the start of an escape sequence,
// so the reader calls Flush() after a quiet interval (or at end of input) to settle it.
//
// Byte mapping:
//   0x20..0x7E            Char with that byte
//   UTF-8 sequence        Char with its CP866 byte (a Cyrillic letter is ONE key); a character
//                         CP866 lacks is one Unshowable key; invalid UTF-8 is dropped
//   CR, LF                Enter (CR LF counts once)
//   0x7F, 0x08            Backspace
//   0x09                  Tab
//   0x03 (Ctrl+C)         CtrlC
//   0x1C (Ctrl+\)         CtrlBreak: terminals send no Break key; Ctrl+\ is the terminal's
//                         other interrupt key ("quit"), so it stands for Ctrl+Break
//   other 0x00..0x1F      Control with that byte (Ctrl+A = 0x01, Ctrl+S = 0x13, ...)
//   ESC alone             Esc (settled by Flush)
//   ESC + printable byte  Alt with that byte (ESC + UTF-8 letter: Alt with its CP866 byte),
//                         unless the decoder was made without Alt keys (for scripts): then Esc
//                         followed by the byte's own key
//   ESC [ ... final       CSI keys (table in key_decoder.cpp); unknown ones are dropped whole
//   ESC O x               SS3 keys (arrows, Home/End, F1-F4, keypad); unknown ones are dropped
//   ESC [ [ A..E          F1-F5 of the Linux console
//   ESC ] ... BEL, ESC P ... ESC \  (and ESC X, ESC ^, ESC _): a control string, a terminal's
//                         report, dropped whole; it ends at BEL, ESC \ or any other control
//                         byte (which is then a key of its own). Only with Alt keys, and only
//                         when a byte follows the opener at once: ESC ] alone, then a pause,
//                         is Alt+]. A script has no terminal to report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "key.h"

namespace frame {

class KeyDecoder {
 public:
  // altKeys: whether ESC followed by a printable byte is one Alt key (a real keyboard) or the
  // Esc key followed by that byte's key (a script, where no pause separates them).
  explicit KeyDecoder(bool altKeys = true) : altKeys_(altKeys) {}

  void Feed(std::string_view bytes);
  // The next complete key, or nothing when more bytes are needed (or none are buffered).
  std::optional<Key> Next() {
    // The common case inline: a printable byte outside any sequence (a long pasted line is
    // millions of them).
    if (start_ < buffer_.size() && !inOverlongSequence_ && !inControlString_) {
      const auto first = static_cast<std::uint8_t>(buffer_[start_]);
      if (first >= 0x20 && first < 0x7F) {
        afterCarriageReturn_ = false;
        ++start_;
        return Key::Char(first);
      }
    }
    return Take(false);
  }
  // True when buffered bytes wait to be decoded (after Next: the start of an unfinished key).
  bool HasPartial() const { return start_ < buffer_.size(); }
  // Settles the buffered bytes as if nothing more will follow them: a lone ESC is Esc, ESC [
  // and ESC O are Alt keys (Esc keys without Alt), anything else unfinished is dropped.
  std::optional<Key> Flush() { return Take(true); }

 private:
  enum class Step { Key, Dropped, NeedMore };
  struct Result {
    Step step;
    std::size_t length;  // bytes consumed
    Key key;
    bool overlong = false;  // a sequence cut off for its length: its rest is dropped too
    bool opensString = false;  // ESC and a string opener: the string's text is dropped too
  };
  std::optional<Key> Take(bool final);
  // Each decodes at buffer_[at]; `final` means no more bytes will follow the buffer.
  Result Decode(std::size_t at, bool final) const;
  Result DecodeEscape(std::size_t at, bool final) const;
  Result DecodeSequence(std::size_t at, bool ss3, bool final) const;
  Result DecodeUtf8(std::size_t at, bool final) const;

  bool altKeys_;
  bool afterCarriageReturn_ = false;
  bool inOverlongSequence_ = false;
  bool inControlString_ = false;
  std::string buffer_;
  std::size_t start_ = 0;  // bytes before start_ are decoded already
};

}  // namespace frame

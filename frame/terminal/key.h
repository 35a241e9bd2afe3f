// One key as the programs see it, whichever backend delivered it.
#pragma once
#include <cstdint>

namespace frame {

struct Key {
  enum class Kind {
    Char,         // a printable CP866 byte in `byte`
    Control,      // any other control byte (0x01..0x1F) in `byte`, e.g. Ctrl+A = 0x01
    Enter,
    Backspace,
    Tab,
    Esc,
    Up,
    Down,
    Left,
    Right,
    CtrlLeft,
    CtrlRight,
    Home,
    End,
    CtrlHome,
    CtrlEnd,
    Insert,
    Delete,
    PageUp,
    PageDown,
    Function,     // F1..F12 in `number`
    Alt,          // Alt with a byte in `byte`
    CtrlC,
    CtrlBreak,    // terminals send no Break key: Ctrl+\ (byte 0x1C) stands for Ctrl+Break
    Unshowable,   // a character CP866 lacks: nothing is typed, the line inputs sound the bell
    EndOfInput,   // no more input will ever come (end of a script, hang-up)
  };
  Kind kind = Kind::Char;
  std::uint8_t byte = 0;
  int number = 0;

  static Key Of(Kind kind) { return Key{kind, 0, 0}; }
  static Key Char(std::uint8_t byte) { return Key{Kind::Char, byte, 0}; }
  bool operator==(const Key&) const = default;
};

}  // namespace frame

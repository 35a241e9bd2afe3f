// A tiny program on the terminal layer for its end-to-end tests: it shows a fixed screen and
// tells on row 3 which key it read last (other than Enter and Tab).
//   printable keys   are written on row 5 (the cursor follows them)
//   Enter            scrolls rows 1-24 and writes "строка N" on row 24
//   Tab              scrolls the whole screen and writes "низ N" on row 25
//   q                ends the program normally;  x  fails with an internal error
//   Ctrl+C, Ctrl+\   end it with the break status; the end of input with its own status
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "cp866.h"
#include "program.h"

namespace {

using frame::Key;

void Put(frame::Screen& screen, int row, int column, const std::string& utf8) {
  for (char byte : frame::Cp866(utf8)) screen.At(row, column++) = static_cast<std::uint8_t>(byte);
}

std::string Describe(const Key& key) {
  static const char* const kNames[] = {
      "Char",     "Control",  "Enter",    "Backspace", "Tab",     "Esc",      "Up",       "Down",   "Left",
      "Right",    "CtrlLeft", "CtrlRight", "Home",     "End",     "CtrlHome", "CtrlEnd",  "Insert", "Delete",
      "PageUp",   "PageDown", "Function", "Alt",       "CtrlC",   "CtrlBreak", "EndOfInput"};
  std::string text = kNames[static_cast<int>(key.kind)];
  char hex[8];
  if (key.kind == Key::Kind::Char || key.kind == Key::Kind::Control || key.kind == Key::Kind::Alt) {
    std::snprintf(hex, sizeof hex, " %02X", key.byte);
    text += hex;
  }
  if (key.kind == Key::Kind::Function) text += " " + std::to_string(key.number);
  return text;
}

void Body(frame::Terminal& terminal) {
  frame::Screen& screen = terminal.screen();
  Put(screen, 1, 1, "ZU-ZIRU  проба терминала");
  Put(screen, 2, 1, "┌──┐ Ёё № ░▒▓█ ═╬═");
  Put(screen, 25, 1, "строка 25");
  screen.cursorRow = 5;
  screen.cursorColumn = 1;
  int column = 1, lines = 0, bottoms = 0;
  for (;;) {
    const Key key = terminal.ReadKey();
    if (key.kind != Key::Kind::Enter && key.kind != Key::Kind::Tab) {  // those two scroll instead
      screen.Blank(3, 3);
      Put(screen, 3, 1, Describe(key));
    }
    switch (key.kind) {
      case Key::Kind::Char:
        if (key.byte == 'q') return;
        if (key.byte == 'x') throw std::runtime_error("probe fault");
        if (column <= frame::kColumns) screen.At(5, column++) = key.byte;
        screen.cursorColumn = std::min(column, frame::kColumns);
        break;
      case Key::Kind::Enter:
        screen.ScrollUp(1, 24);
        Put(screen, 24, 1, "строка " + std::to_string(++lines));
        break;
      case Key::Kind::Tab:
        screen.ScrollUp(1, frame::kRows);
        Put(screen, 25, 1, "низ " + std::to_string(++bottoms));
        break;
      case Key::Kind::CtrlC:
      case Key::Kind::CtrlBreak:
        throw frame::ProgramEnd{frame::kExitBreak};
      case Key::Kind::EndOfInput:
        throw frame::ProgramEnd{frame::kExitEndOfInput};
      default:
        break;
    }
  }
}

}  // namespace

int main() { return frame::RunProgram(Body); }

#include "zizer.h"

#include <algorithm>

#include "cp866.h"
#include "program.h"
#include "whole_number.h"

namespace newtonsys {
namespace {

using Kind = frame::Key::Kind;

// Control bytes the line input acts on.
constexpr std::uint8_t kCtrlA = 0x01;  // like Esc: removes the whole line
constexpr std::uint8_t kCtrlD = 0x04;  // copies one character of the previous line
constexpr std::uint8_t kCtrlF = 0x06;  // copies the rest of the previous line
constexpr std::uint8_t kCtrlS = 0x13;  // like Backspace

}  // namespace

ZIZER::ZIZER(frame::Terminal& terminal)
    : terminal_(terminal), screen_(terminal), refusal_(frame::Cp866("Введен неверный символ ")) {}

void ZIZER::CLEARROW(std::uint8_t column, std::uint8_t row) {
  screen_.PlaceCursor(column, row);
  screen_.ClearToEndOfRow();
}

void ZIZER::PUTSTRING(std::uint8_t column, std::uint8_t row, std::string_view text) {
  screen_.PlaceCursor(column, row);
  screen_.Write(text);
}

void ZIZER::PUTERROR(std::string_view text) {
  PUTSTRING(kErrorColumn, kErrorRow, text);
  ReadKey();
  CLEARROW(kErrorColumn, kErrorRow);
}

void ZIZER::READINT(std::int16_t& value) {
  const int column = screen_.CursorColumn();
  int row = screen_.CursorRow();
  for (;;) {
    const std::uint64_t scrollsBefore = terminal_.screen().scrollsOfAll;
    const std::string line = ReadLine();
    const WholeNumber number = ConvertWholeNumber(line);
    value = number.value;
    if (number.errorPosition == 0) return;

    screen_.WriteByte(UnitScreen::kBell);
    // A line refused past its end (no digits at all) has no offending character to show.
    const auto at = static_cast<std::size_t>(number.errorPosition - 1);
    PUTERROR(refusal_ + (at < line.size() ? line.substr(at, 1) : std::string()));

    // Erase the refused text: the field start moved up with any scrolling of the echo, and a
    // long line continued on the rows below the field.
    row -= static_cast<int>(terminal_.screen().scrollsOfAll - scrollsBefore);
    const int lastRow = line.empty() ? row : row + (column - 2 + static_cast<int>(line.size())) / frame::kColumns;
    screen_.ClearRows(row + 1, lastRow);
    CLEARROW(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
  }
}

void ZIZER::READINTXY(std::uint8_t column, std::uint8_t row, std::string_view prompt, std::int16_t& value) {
  PUTSTRING(column, row, prompt);
  READINT(value);
}

frame::Key ZIZER::ReadKey() {
  const frame::Key key = terminal_.ReadKey();
  if (key.kind == Kind::CtrlBreak) {
    screen_.Write("^C");
    screen_.NewLine();
    throw frame::ProgramEnd{frame::kExitBreak};
  }
  if (key.kind == Kind::EndOfInput) throw frame::ProgramEnd{frame::kExitEndOfInput};
  return key;
}

std::string ZIZER::ReadLine() {
  std::string line;
  for (;;) {
    const frame::Key key = ReadKey();
    if (key.kind == Kind::Enter) break;
    const bool control = key.kind == Kind::Control;
    if (key.kind == Kind::Char) {
      Append(line, key.byte);
    } else if (key.kind == Kind::Backspace || (control && key.byte == kCtrlS)) {
      EraseLast(line);
    } else if (key.kind == Kind::Esc || (control && key.byte == kCtrlA)) {
      while (!line.empty()) EraseLast(line);
    } else if (control && key.byte == kCtrlD) {
      if (previousLine_.size() > line.size()) Append(line, static_cast<std::uint8_t>(previousLine_[line.size()]));
    } else if (control && key.byte == kCtrlF) {
      const std::size_t end = std::min(previousLine_.size(), kLineCapacity);
      while (line.size() < end) Append(line, static_cast<std::uint8_t>(previousLine_[line.size()]));
    } else if (key.kind == Kind::Unshowable) {
      screen_.WriteByte(UnitScreen::kBell);  // a character the screen cannot show is not typed
    }
    // Ctrl+C, Ctrl+Z, other control bytes and keys without a character code change nothing.
  }
  previousLine_ = line;
  screen_.NewLine();
  return line;
}

void ZIZER::Append(std::string& line, std::uint8_t byte) {
  if (byte < ' ' || line.size() >= kLineCapacity) return;
  line += static_cast<char>(byte);
  screen_.WriteByte(byte);
}

void ZIZER::EraseLast(std::string& line) {
  if (line.empty()) return;
  line.pop_back();
  screen_.StepBack();
  screen_.WriteByte(' ');
  screen_.StepBack();
}

}  // namespace newtonsys

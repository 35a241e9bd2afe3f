// ZIZER: the field input unit of newtonsys. It writes texts at screen positions, shows one-line
// messages on row 25 and reads whole numbers in place. Positions are (column, row) from 1.
//
// Ctrl+Break (the terminal's Ctrl+\) at any of its key waits writes "^C", breaks the line and
// ends the program; the end of the input ends it too.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "key.h"
#include "terminal.h"
#include "unit_screen.h"

namespace newtonsys {

class ZIZER {
 public:
  static constexpr std::size_t kLineCapacity = 126;
  static constexpr int kErrorColumn = 10;
  static constexpr int kErrorRow = 25;

  explicit ZIZER(frame::Terminal& terminal);

  // Places the cursor at (column, row) and clears from there to the end of the row.
  void CLEARROW(std::uint8_t column, std::uint8_t row);
  // Places the cursor at (column, row) and writes the text; the cursor stays after it.
  void PUTSTRING(std::uint8_t column, std::uint8_t row, std::string_view text);
  // Writes the text at (10, 25), waits for one key, then clears row 25 from column 10.
  void PUTERROR(std::string_view text);
  // Reads lines at the cursor until one is a whole number, refusing the others with a message.
  void READINT(std::int16_t& value);
  void READINTXY(std::uint8_t column, std::uint8_t row, std::string_view prompt, std::int16_t& value);

  // Waits for one key without echo.
  frame::Key ReadKey();

 private:
  // One line, echoed at the cursor; Enter leaves the cursor at column 1 of the next row.
  std::string ReadLine();
  void Append(std::string& line, std::uint8_t byte);
  void EraseLast(std::string& line);

  frame::Terminal& terminal_;
  UnitScreen screen_;
  std::string refusal_;       // the message text before the offending character, CP866
  std::string previousLine_;  // the last line typed, for Ctrl+D and Ctrl+F
};

}  // namespace newtonsys

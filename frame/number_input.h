// Reading one number per typed line, with the line editor and "Redo from start" re-prompting.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"
#include "key.h"

namespace frame {

// What a typed line parses to.
struct ParsedNumber {
  enum class Status { Ok, RedoFromStart, Overflow, TypeMismatch };
  Status status = Status::Ok;
  float single = 0;        // for a single-precision target
  std::int16_t integer = 0;  // for a 16-bit integer target
};
enum class Target { Single, Integer16 };
ParsedNumber ParseNumberLine(std::string_view line, Target target);

// The state of one line being edited; fed one key at a time, it never reads the terminal.
struct LineEditor {
  static constexpr std::size_t kMaxLength = 255;
  enum class Outcome { Editing, Accepted, Bell, Break };

  std::string line;       // CP866 bytes
  std::size_t position = 0;
  bool insertMode = false;

  Outcome Feed(const Key& key);
};

// Shows the prompt (CP866, possibly empty), reads lines until one is a number, and returns
// it. Ctrl+C / Ctrl+Break write "*Break*" and end the program (throws ProgramEnd);
// end of input ends it too.
float ReadNumber(Console& console, std::string_view prompt);
// As ReadNumber, but a number for which `acceptable` is false is refused like a line that is
// not a number ("Redo from start", the prompt again).
float ReadNumber(Console& console, std::string_view prompt, bool (*acceptable)(float));
std::int16_t ReadInteger(Console& console, std::string_view prompt);

}  // namespace frame

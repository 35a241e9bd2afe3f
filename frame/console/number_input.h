// Reading one number per typed line, with the line editor and "Redo from start" re-prompting.
#pragma once
#include <cstdint>
#include <string_view>

#include "console.h"
#include "line_editor.h"
#include "number_parser.h"

namespace frame {

// Shows the prompt (CP866, possibly empty), reads lines until one is a number, and returns
// it. Ctrl+C / Ctrl+Break write "*Break*" and end the program (throws ProgramEnd);
// end of input ends it too.
float ReadNumber(Console& console, std::string_view prompt);
// As ReadNumber, but a number for which `acceptable` is false is refused like a line that is
// not a number ("Redo from start", the prompt again).
float ReadNumber(Console& console, std::string_view prompt, bool (*acceptable)(float));
std::int16_t ReadInteger(Console& console, std::string_view prompt);

}  // namespace frame

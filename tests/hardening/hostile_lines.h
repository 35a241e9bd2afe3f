// Lines a student (or a cat on the keyboard) may type at any prompt, and what a refusal of
// one leaves on the screen.
#pragma once
#include <string>
#include <vector>

#include "program_table.h"

namespace hardening {

struct HostileLine {
  std::string name;
  std::string bytes;      // typed before the Enter
  bool overflow = false;  // a frame program answers "Overflow" before "Redo from start"
};

// Every one of them is refused at every prompt of every program.
const std::vector<HostileLine>& HostileLines();

// Pseudo-random bytes for a paste of binary junk, always the same for the same length. It
// holds no byte that would end the program or the line (Ctrl+C, Ctrl+\, CR, LF) and no Esc,
// Backspace or Del, which could erase what went before and leave a number.
std::string BinaryJunk(std::size_t length);

// Empty when the rows end with the refusal of a line: for a frame program the empty row
// (and "Overflow"), "Redo from start" and the prompt again, with nothing below; for
// newtonsys the message on row 25. Otherwise what is wrong.
std::string RefusalProblem(const ProgramCase& program, const std::vector<std::string>& rows,
                           const std::string& reprompt, bool overflow);

// True when a text shows a value that is no number ("inf", "nan" in any case).
bool ShowsNonNumber(const std::string& text);

}  // namespace hardening

// newtonsys: the assignment on a system of nonlinear equations, until Esc.
#include "command_line.h"
#include "newtonsys_program.h"
#include "program.h"

// Lets HandleArguments deal with the command line first; if it returns a status, the program exits
// with that and the dialogue never starts. Otherwise RunProgram runs the dialogue and supplies the
// exit code.
int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "newtonsys", "the assignment on a system of nonlinear equations",
      "The program asks for the faculty code, the group number and the variant number\n"
      "and shows the assignment on an 80 x 25 screen; any key but Esc starts the next\n"
      "one, Esc ends the program. Ctrl+\\ ends it at any input; Ctrl+C does not."};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(newtonsys::Run);
}

// newtonsys: the assignment on a system of nonlinear equations, until Esc.
#include "command_line.h"
#include "newtonsys_program.h"
#include "program.h"

int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "newtonsys", "the assignment on a system of nonlinear equations, until Esc"};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(newtonsys::Run);
}

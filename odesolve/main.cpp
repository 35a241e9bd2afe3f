// odesolve: the assignment on the simple and the modified Euler method, and its check.
#include "command_line.h"
#include "odesolve_program.h"
#include "program.h"

int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "odesolve", "the assignment on the simple and the modified Euler method",
      frame::kFrameSession};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(odesolve::Run);
}

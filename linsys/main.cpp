// linsys: two systems of linear equations, for Gauss's and the Gauss-Seidel method.
#include "command_line.h"
#include "linsys_program.h"
#include "program.h"

int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "linsys", "two linear systems, for Gauss's and the Gauss-Seidel method",
      frame::kFrameSession};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(linsys::Run);
}

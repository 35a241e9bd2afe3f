// rootfind: the assignment on one cubic equation for bisection, tangents and secants, and its check.
#include "command_line.h"
#include "program.h"
#include "rootfind_program.h"

int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "rootfind", "the assignment on a cubic equation: bisection, tangents, secants",
      frame::kFrameSession};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(rootfind::Run);
}

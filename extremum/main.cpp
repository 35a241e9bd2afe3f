// extremum: the assignment on minimising a function of two variables, and its check.
#include "command_line.h"
#include "extremum_program.h"
#include "program.h"

int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "extremum", "the assignment on minimising a function of two variables",
      frame::kFrameSession};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(extremum::Run);
}

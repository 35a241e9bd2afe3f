// expdata: the assignments on the statistics of a measurement series and on a polynomial
// model of a data table, with their check.
#include "command_line.h"
#include "expdata_program.h"
#include "program.h"

int main(int argc, char** argv) {
  static constexpr frame::ProgramAbout kAbout{
      "expdata", "the assignments on a measurement series and a polynomial model",
      frame::kFrameSession};
  if (const auto status = frame::HandleArguments(argc, argv, kAbout)) return *status;
  return frame::RunProgram(expdata::Run);
}

// labkit: the instructors' tool. Each subcommand is a file over the shared library.
#include "cli/command_line.h"
#include "cli/grade_command.h"
#include "cli/key_command.h"
#include "cli/sheets_command.h"
#include "cli/trace_command.h"

int main(int argc, char** argv) {
  return labkit::RunTool(argc, argv, {labkit::AddGradeCommand, labkit::AddKeyCommand, labkit::AddSheetsCommand,
                                      labkit::AddTraceCommand});
}

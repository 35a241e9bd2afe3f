// labkit: the instructors' tool. Each subcommand is a file over the shared library.
#include "command_line.h"
#include "grade_command.h"

int main(int argc, char** argv) { return labkit::RunTool(argc, argv, {labkit::AddGradeCommand}); }

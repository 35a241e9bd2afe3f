// `labkit grade PROGRAM FILE`: a class's answers from a CSV file, graded as the check grades them.
#pragma once
#include "cli/command_line.h"

namespace labkit {
void AddGradeCommand(CommandRules& tool, std::function<int()>& run);
}  // namespace labkit

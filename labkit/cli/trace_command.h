// labkit trace: a method's tables from the start data a student chose, and the first slip in the
// student's own table.
#pragma once
#include "cli/command_line.h"

namespace labkit {

void AddTraceCommand(CommandRules& tool, std::function<int()>& run);

}  // namespace labkit

// `labkit key PROGRAM VARIANTS`: the answer key of each variant, with the complete tables.
#pragma once
#include "cli/command_line.h"

namespace labkit {
void AddKeyCommand(CommandRules& tool, std::function<int()>& run);
}  // namespace labkit

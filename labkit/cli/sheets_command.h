// `labkit sheets PROGRAM (VARIANTS | --roster FILE)`: printable assignment sheets for a group.
#pragma once
#include "cli/command_line.h"

namespace labkit {
void AddSheetsCommand(CommandRules& tool, std::function<int()>& run);
}  // namespace labkit

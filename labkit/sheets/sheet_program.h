// The assignment screens a program shows, captured from its own dialogue on the headless terminal.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/lab_program.h"
#include "programs/printed_screen.h"
#include "programs/variant_list.h"
#include "terminal.h"

namespace labkit {

// Why the program cannot show the assignment of this frame variant (the check-mode code of a
// program with a check opens the check instead), or nothing.
std::optional<std::string> ShowRefusal(const LabProgram& program, float variant);

// The lines a student types to see the assignment's first screen (Enter shows the next ones).
std::string AssignmentInput(const LabProgram& program, const Assignment& assignment);

// The assignment screens as the student sees them while the program waits (WaitingScreens on
// AssignmentInput). Throws std::runtime_error when the program does not show them.
std::vector<ScreenPage> CaptureAssignment(const LabProgram& program, const Assignment& assignment);

}  // namespace labkit

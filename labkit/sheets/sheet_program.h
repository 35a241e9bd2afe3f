// The programs whose assignments go on sheets, and the assignment screens each one shows,
// captured from the program's own dialogue on the headless terminal.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/printed_screen.h"
#include "programs/variant_list.h"
#include "terminal.h"

namespace labkit {

struct SheetProgram {
  std::string_view name;
  void (*run)(frame::Terminal&);
  // The five frame programs take one variant number; newtonsys takes faculty, group, variant.
  bool threeNumbers = false;
  // The check-mode code typed as a variant opens the check instead of an assignment.
  bool hasCheckMode = false;
  // Screens the assignment fills (expdata: task 1, then task 2 after Enter).
  int screens = 1;
};

// The program of that name, or nothing.
const SheetProgram* FindSheetProgram(std::string_view name);
// "expdata, extremum, ..." for messages.
std::string SheetProgramNames();

// What one student's assignment is drawn from. faculty and group are read by newtonsys only.
struct Assignment {
  float variant = 0;
  std::int16_t faculty = 0, group = 0;
};

// Why the program cannot show the assignment of this frame variant (the check-mode code of a
// program with a check opens the check instead), or nothing.
std::optional<std::string> ShowRefusal(const SheetProgram& program, float variant);

// The lines a student types to see the assignment's first screen (Enter shows the next ones).
std::string AssignmentInput(const SheetProgram& program, const Assignment& assignment);

// The assignment screens as the student sees them while the program waits (WaitingScreens on
// AssignmentInput). Throws std::runtime_error when the program does not show them.
std::vector<ScreenPage> CaptureAssignment(const SheetProgram& program, const Assignment& assignment);

}  // namespace labkit

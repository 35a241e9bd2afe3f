// The programs whose assignments go on sheets, and the assignment screens each one shows,
// captured from the program's own dialogue on the headless terminal.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A screen as the headless terminal writes its page: rows 1 to 25, UTF-8, trailing blanks removed.
using ScreenPage = std::vector<std::string>;

// Why the program cannot show the assignment of this frame variant (the check-mode code of a
// program with a check opens the check instead), or nothing.
std::optional<std::string> ShowRefusal(const SheetProgram& program, float variant);

// The lines a student types to see the assignment (the input then ends).
std::string AssignmentInput(const SheetProgram& program, const Assignment& assignment);

// Runs the program's dialogue headless on AssignmentInput and returns the pages shown after
// the last number was typed: the assignment screens, with the prompt waiting below them.
// Throws std::runtime_error when the program does not show them (it refused the input).
std::vector<ScreenPage> CaptureAssignment(const SheetProgram& program, const Assignment& assignment);

// The variant number as typed: whole numbers without a fraction.
std::string VariantText(float variant);

}  // namespace labkit

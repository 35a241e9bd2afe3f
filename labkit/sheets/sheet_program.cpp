/*
 * Turns an assignment into the lines typed at a program and captures the screens that come back.
 * The capture does not call ShowRefusal, so a caller has to ask that first.
 */
#include "sheets/sheet_program.h"

#include <stdexcept>

#include "document/single_forms.h"
#include "language/texts.h"
#include "task_loop.h"

namespace labkit {

std::optional<std::string> ShowRefusal(const LabProgram& program, float variant) {
  if (program.hasCheck && variant == frame::CheckModeCode()) {
    return Tr("is the check-mode code: {1} opens its check for it, not an assignment", program.name);
  }
  return std::nullopt;
}

std::string AssignmentInput(const LabProgram& program, const Assignment& assignment) {
  if (program.ThreeNumbers()) {
    return std::to_string(assignment.faculty) + "\n" + std::to_string(assignment.group) + "\n" +
           VariantText(assignment.variant) + "\n";
  }
  return VariantText(assignment.variant) + "\n";
}

std::vector<ScreenPage> CaptureAssignment(const LabProgram& program, const Assignment& assignment) {
  try {
    return WaitingScreens(program.run, AssignmentInput(program, assignment), program.screens);
  } catch (const std::runtime_error&) {
    // Only a std::runtime_error is reworded, so that the message names the program and the
    // variant; other exceptions pass through unchanged.
    throw std::runtime_error(
        Tr("{1} did not show an assignment for variant {2}", program.name, VariantText(assignment.variant)));
  }
}

}  // namespace labkit

#include "sheets/sheet_program.h"

#include <stdexcept>

#include "task_loop.h"

namespace labkit {

std::optional<std::string> ShowRefusal(const LabProgram& program, float variant) {
  if (program.hasCheck && variant == frame::CheckModeCode()) {
    return "is the check-mode code: " + std::string(program.name) + " opens its check for it, not an assignment";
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
    throw std::runtime_error(std::string(program.name) + " did not show an assignment for variant " +
                             VariantText(assignment.variant));
  }
}

}  // namespace labkit

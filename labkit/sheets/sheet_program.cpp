#include "sheets/sheet_program.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "expdata_program.h"
#include "extremum_program.h"
#include "headless_backend.h"
#include "linsys_program.h"
#include "newtonsys_program.h"
#include "odesolve_program.h"
#include "program.h"
#include "rootfind_program.h"
#include "task_loop.h"

namespace labkit {
namespace {

constexpr std::array<SheetProgram, 6> kPrograms{{
    {"expdata", expdata::Run, false, true, 2},
    {"extremum", extremum::Run, false, true, 1},
    {"linsys", linsys::Run, false, false, 1},
    {"newtonsys", newtonsys::Run, true, false, 1},
    {"odesolve", odesolve::Run, false, true, 1},
    {"rootfind", rootfind::Run, false, true, 1},
}};

}  // namespace

const SheetProgram* FindSheetProgram(std::string_view name) {
  for (const SheetProgram& program : kPrograms) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

std::string SheetProgramNames() {
  std::string names;
  for (const SheetProgram& program : kPrograms) {
    if (!names.empty()) names += ", ";
    names += program.name;
  }
  return names;
}

std::optional<std::string> ShowRefusal(const SheetProgram& program, float variant) {
  if (program.hasCheckMode && variant == frame::CheckModeCode()) {
    return "is the check-mode code: " + std::string(program.name) + " opens its check for it, not an assignment";
  }
  return std::nullopt;
}

std::string AssignmentInput(const SheetProgram& program, const Assignment& assignment) {
  if (program.threeNumbers) {
    return std::to_string(assignment.faculty) + "\n" + std::to_string(assignment.group) + "\n" +
           VariantText(assignment.variant) + "\n";
  }
  return VariantText(assignment.variant) + "\n";
}

std::vector<ScreenPage> CaptureAssignment(const SheetProgram& program, const Assignment& assignment) {
  try {
    return WaitingScreens(program.run, AssignmentInput(program, assignment), program.screens);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(std::string(program.name) + " did not show an assignment for variant " +
                             VariantText(assignment.variant));
  }
}

}  // namespace labkit

#include "sheets/sheet.h"

#include "document/labkit_version.h"

namespace labkit {
namespace {

// Blank lines to write a name or a group on when the sheet was made without a roster.
constexpr const char* kNameBlank = "______________________________";
constexpr const char* kGroupBlank = "__________";

}  // namespace

std::string RebuildCommand(const LabProgram& program, const Assignment& assignment) {
  std::string command = "labkit sheets " + std::string(program.name);
  if (program.ThreeNumbers()) {
    command += " --faculty " + std::to_string(assignment.faculty) + " --group " + std::to_string(assignment.group);
  }
  return command + " " + VariantText(assignment.variant);
}

Sheet BuildSheet(const LabProgram& program, const Student& student, const Assignment& assignment) {
  Sheet sheet;
  sheet.student = student;
  sheet.heading = "Студент: " + (student.name.empty() ? kNameBlank : student.name) +
                  "    Группа: " + (student.group.empty() ? kGroupBlank : student.group);
  sheet.screens = CaptureAssignment(program, assignment);
  sheet.tables = BlankTables(program, assignment);
  sheet.variant = "Вариант " + VariantText(assignment.variant);
  sheet.command = RebuildCommand(program, assignment) + "    labkit " + kVersion;
  sheet.footer = sheet.variant + "    " + sheet.command;
  return sheet;
}

}  // namespace labkit

#include "sheets/sheet.h"

#include "document/labkit_version.h"
#include "io/visible_text.h"

namespace labkit {
namespace {

// Blank lines to write a name or a group on when the sheet was made without a roster.
constexpr const char* kNameBlank = "______________________________";
constexpr const char* kGroupBlank = "__________";

constexpr std::string_view kNameLabel = "Студент: ", kGroupLabel = "    Группа: ";
// The heading's width, and the most of it a group takes.
constexpr std::size_t kHeadingColumns = 80, kGroupColumns = 20;

// The heading, with the name and the group each between `before` and `after`.
std::string Heading(const Student& student, std::string_view before, std::string_view after) {
  const std::string group = Shortened(VisibleText(student.group.empty() ? kGroupBlank : student.group), kGroupColumns);
  const std::size_t taken = CharacterCount(kNameLabel) + CharacterCount(kGroupLabel) + CharacterCount(group);
  const std::string name = Shortened(VisibleText(student.name.empty() ? kNameBlank : student.name), kHeadingColumns - taken);
  std::string heading(kNameLabel);
  ((heading += before) += name) += after;
  (((heading += kGroupLabel) += before) += group) += after;
  return heading;
}

}  // namespace

std::string RebuildCommand(const SheetProgram& program, const Assignment& assignment) {
  std::string command = "labkit sheets " + std::string(program.name);
  if (program.threeNumbers) {
    command += " --faculty " + std::to_string(assignment.faculty) + " --group " + std::to_string(assignment.group);
  }
  return command + " " + VariantText(assignment.variant);
}

Sheet BuildSheet(const SheetProgram& program, const Student& student, const Assignment& assignment) {
  Sheet sheet;
  sheet.student = student;
  sheet.heading = Heading(student, "", "");
  sheet.pageHeading = Heading(student, "\u2068", "\u2069");  // first strong isolate ... pop directional isolate
  sheet.screens = CaptureAssignment(program, assignment);
  sheet.tables = BlankTables(program, assignment, sheet.screens);
  sheet.footer = "Вариант " + VariantText(assignment.variant) + "    " + RebuildCommand(program, assignment) +
                 "    labkit " + kVersion;
  return sheet;
}

}  // namespace labkit

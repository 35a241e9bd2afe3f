#include "sheets/sheet.h"

#include <functional>

#include "document/labkit_version.h"
#include "document/html_escaped.h"
#include "document/single_forms.h"
#include "io/visible_text.h"

namespace labkit {
namespace {

// Blank lines to write a name or a group on when the sheet was made without a roster.
constexpr const char* kNameBlank = "______________________________";
constexpr const char* kGroupBlank = "__________";

constexpr std::string_view kNameLabel = "Студент: ", kGroupLabel = "    Группа: ";
// The heading's width, and the most of it a group takes.
constexpr std::size_t kHeadingColumns = 80, kGroupColumns = 20;

// The heading, with the name and the group each passed through `shown`.
std::string Heading(const Student& student, const std::function<std::string(const std::string&)>& shown) {
  const std::string group = Shortened(VisibleText(student.group.empty() ? kGroupBlank : student.group), kGroupColumns);
  const std::size_t taken = CharacterCount(kNameLabel) + CharacterCount(kGroupLabel) + CharacterCount(group);
  const std::string name = Shortened(VisibleText(student.name.empty() ? kNameBlank : student.name), kHeadingColumns - taken);
  return std::string(kNameLabel) + shown(name) + std::string(kGroupLabel) + shown(group);
}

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
  sheet.heading = Heading(student, [](const std::string& text) { return text; });
  sheet.headingHtml = Heading(student, [](const std::string& text) { return "<bdi>" + HtmlEscaped(text) + "</bdi>"; });
  sheet.screens = CaptureAssignment(program, assignment);
  sheet.tables = BlankTables(program, assignment);
  sheet.variant = "Вариант " + VariantText(assignment.variant);
  sheet.command = RebuildCommand(program, assignment) + "    labkit " + kVersion;
  sheet.footer = sheet.variant + "    " + sheet.command;
  return sheet;
}

}  // namespace labkit

// One student's assignment sheet: the name and group, the program's own assignment screens,
// the blank tables to fill in, and the variant and the command from which it can be rebuilt.
#pragma once
#include <string>
#include <vector>

#include "sheets/sheet_program.h"
#include "sheets/sheet_tables.h"

namespace labkit {

struct Student {
  std::string name, group;  // either may be empty (sheets from a variant list)
};

struct Sheet {
  Student student;
  // "Студент: ...    Группа: ...", within the screen's 80 columns: a long name or group is
  // shortened, a control character shown as an escape.
  std::string heading;
  // The same on the page, the name and the group each isolated (<bdi>) from the text around
  // them, so that a right-to-left name cannot reorder the group.
  std::string headingHtml;
  std::string variant;  // "Вариант 7"
  std::vector<ScreenPage> screens;
  std::vector<BlankTable> tables;
  std::string command;  // the command that rebuilds the sheet, and the tool's version
  std::string footer;   // the variant and the command
};

Sheet BuildSheet(const LabProgram& program, const Student& student, const Assignment& assignment);

// The command line that prints this assignment's sheet again.
std::string RebuildCommand(const LabProgram& program, const Assignment& assignment);

}  // namespace labkit

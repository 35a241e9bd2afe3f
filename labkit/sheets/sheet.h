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
  std::string heading;  // "Студент: ...    Группа: ..."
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

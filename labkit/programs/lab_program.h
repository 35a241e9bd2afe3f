// What labkit knows of one program, for all its commands: its name, how its variants are
// numbered, whether its check mode grades answers, and what key, grade and sheets do with it
// (the traced methods are listed in trace/trace_programs.h). The programs themselves are listed
// once, in the registry (program_registry.h).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/grade_layouts.h"
#include "programs/variant_list.h"

namespace frame {
class Terminal;
}

namespace labkit {

struct VariantKey;
struct KeyContent;
struct TableRun;

struct LabProgram {
  std::string_view name;
  Numbering numbering = Numbering::Frame;
  // Its check mode grades a student's answers (the check-mode code typed as a variant opens it).
  bool hasCheck = false;
  // The program's own dialogue, and the screens its assignment fills (expdata: two).
  void (*run)(frame::Terminal&) = nullptr;
  int screens = 1;

  // key: the key of one variant, and the rules every key of the program follows.
  VariantKey (*key)(const Assignment&, const KeyContent&) = nullptr;
  std::vector<std::string> (*keyRules)() = nullptr;
  // grade: the layout of the check's answers; nothing without a check.
  std::optional<CheckedProgram> graded;
  // sheets: the runs under each open table head of the assignment; null where it has none.
  std::vector<std::vector<TableRun>> (*sheetRuns)(float variant) = nullptr;

  bool ThreeNumbers() const { return numbering == Numbering::FacultyGroupVariant; }
};

}  // namespace labkit

// The fixture class: rows of answers for the four checked programs, exact, rounded to the
// screen's digits, random, and the cases where the check prints a remark, each row with the
// lines a student would type at the real check's prompts.
#pragma once
#include <string>
#include <vector>

#include "programs/grade_layouts.h"

namespace labkit_test {

struct FixtureRow {
  std::string student;  // names the kind of row: "v7 exact", "v2 same sign", ...
  std::string variant;
  std::vector<std::string> cells;  // in the order of the answer columns
  std::vector<std::string> typed;  // the lines typed after the student's variant number
  bool exact = false;              // the answers are the references themselves
};

struct FixtureClass {
  labkit::CheckedProgram program{};
  int coefficientColumns = 0;  // expdata
  std::vector<FixtureRow> rows;

  std::vector<std::string> AnswerColumns() const { return labkit::AnswerColumns(program, coefficientColumns); }
  // The class as a CSV file in the comma style.
  std::string Csv() const;
  // A check-mode session of the real program: every row's check cycle, then variant 0.
  std::string Session() const;
};

FixtureClass MakeFixtureClass(labkit::CheckedProgram program);

}  // namespace labkit_test

/*
 * Prints the assignment as a fixed screen layout and supplies the header values for it.
 * PrintAssignment writes the two task lines and, through PrintEquationRow, the equations below
 * them, then the tag and the cursor position for the next prompt. The wording sits in one shared
 * Texts object.
 */
#include "linsys_screens.h"

#include <string>

#include "cp866.h"
#include "print_helpers.h"

namespace linsys {

namespace {

using frame::Console;
using frame::Cp866;
using frame::Sep;

struct Texts {
  std::string title = Cp866("Задание на лабоpатоpную pаботу по теме: pешение СЛАУ");
  std::string gaussTask = Cp866("Решить СЛАУ методом Гаусса:");
  std::string seidelTask = Cp866("Решить СЛАУ методом Гаусса-Зейделя:");
};

// The texts are converted once, at the first call, and the reference stays valid until the program
// ends.
const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

void EmptyLines(Console& console, int count) {
  for (int k = 0; k < count; ++k) frame::PrintLine(console, "");
}

}  // namespace

frame::HeaderLayout Header() {
  frame::HeaderLayout header;
  header.title = ScreenTexts().title;
  header.blankLineAfterTag = false;
  header.spacesBeforeTitle = 10;
  header.spacesBeforeVariant = 30;
  return header;
}

// The index i is 1-based and refers to the generated row. The widths add up to 7 + 3 * (6 + 6) +
// (6 + 8) + 7 = 64 columns, so a changed pattern or separator shifts the line.
void PrintEquationRow(Console& console, const LinearSystem& system, int i) {
  console.Spaces(7);
  frame::PrintField(console, "###.##", system.a(i, 1));
  console.PrintItem(" * x1 ", Sep::Semicolon);
  frame::PrintField(console, "+##.##", system.a(i, 2));
  console.PrintItem(" * x2 ", Sep::Semicolon);
  frame::PrintField(console, "+##.##", system.a(i, 3));
  console.PrintItem(" * x3 ", Sep::Semicolon);
  frame::PrintField(console, "+##.##", system.a(i, 4));
  console.PrintItem(" * x4 = ", Sep::Semicolon);
  frame::PrintField(console, "####.##", system.b(i, 1));
  frame::PrintLine(console, "");
}

void PrintAssignment(Console& console, const Assignment& assignment) {
  const Texts& t = ScreenTexts();
  EmptyLines(console, 1);
  frame::PrintLine(console, t.gaussTask);
  EmptyLines(console, 1);
  for (int i = 1; i <= kUnknowns; ++i) PrintEquationRow(console, assignment.gauss, i);
  EmptyLines(console, 2);
  frame::PrintLine(console, t.seidelTask);
  EmptyLines(console, 1);
  // Coefficients and right-hand side are taken from the same row, so showing the rows in another
  // order leaves the solution as it was.
  for (int row : assignment.seidelRows) PrintEquationRow(console, assignment.seidel, row);
  EmptyLines(console, 1);
  console.TabTo(66);
  console.PrintItem(frame::kTag, Sep::LineEnd);
  EmptyLines(console, 2);
  console.TabTo(30);
  console.EndStatement();
}

}  // namespace linsys

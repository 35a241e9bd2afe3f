/*
 * Prints the closing lines of a check: one or two residuals, or two fixed remarks, each after an
 * empty line. Both public functions take their texts from one shared table.
 */
#include "check_screens.h"

#include <string>

#include "cp866.h"
#include "polynomial_task.h"
#include "print_helpers.h"

namespace expdata {

namespace {

using frame::Console;
using frame::Cp866;
using frame::Sep;

struct Texts {
  std::string residual1 = Cp866("Невязка по заданию N 1 = ");
  std::string residual2 = Cp866("Невязка по заданию N 2 = ");
  std::string patience = Cp866(kPatienceRemark);
  std::string study = Cp866(kStudyRemark);
  // In place of a residual that cannot be shown as a number.
};

// The table is built at the first call and then kept, so each text goes through Cp866 once.
const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

void ResidualLine(Console& console, const std::string& text, const frame::Residual& residual) {
  frame::PrintLine(console, "");
  console.PrintItem(text, Sep::Comma);
  frame::PrintResidual(console, residual);
}

void Remark(Console& console, const std::string& text) {
  frame::PrintLine(console, "");
  frame::PrintLineAtColumn(console, 22, text);
}

}  // namespace

void PrintResidualLines(Console& console, const frame::Residual& r1, const std::optional<frame::Residual>& r2) {
  const Texts& t = ScreenTexts();
  ResidualLine(console, t.residual1, r1);
  // An empty r2 means that the typed degree was 0 or below, which leaves no polynomial to compare.
  if (r2) ResidualLine(console, t.residual2, *r2);
}

void PrintRemarks(Console& console) {
  const Texts& t = ScreenTexts();
  Remark(console, t.patience);
  Remark(console, t.study);
}

}  // namespace expdata

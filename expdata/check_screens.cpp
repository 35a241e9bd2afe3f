#include "check_screens.h"

#include <string>

#include "cp866.h"

namespace expdata {

namespace {

using frame::Console;
using frame::Cp866;
using frame::Sep;

struct Texts {
  std::string residual1 = Cp866("Невязка по заданию N 1 = ");
  std::string residual2 = Cp866("Невязка по заданию N 2 = ");
  std::string patience = Cp866("Ведь хватает же у некотоpых теpпения !!!");
  std::string study = Cp866("Лучше надо учить куpс, умница ты моя ...");
  // In place of a residual that cannot be shown as a number.
  std::string undefined = Cp866("не вычисляется: пеpеполнение в pасчете");
  std::string tooLarge = Cp866("больше 3.402823E+38");
};

const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

void ResidualLine(Console& console, const std::string& text, const Residual& residual) {
  const Texts& t = ScreenTexts();
  console.PrintItem("", Sep::LineEnd);
  console.PrintItem(text, Sep::Comma);
  switch (residual.status) {
    case Residual::Status::Value:
      console.PrintItem(residual.value, Sep::LineEnd);
      break;
    case Residual::Status::Undefined:
      console.PrintItem(t.undefined, Sep::LineEnd);
      break;
    case Residual::Status::TooLarge:
      console.PrintItem(t.tooLarge, Sep::LineEnd);
      break;
  }
}

void Remark(Console& console, const std::string& text) {
  console.PrintItem("", Sep::LineEnd);
  console.TabTo(22);
  console.PrintItem(text, Sep::LineEnd);
}

}  // namespace

void PrintResidualLines(Console& console, const Residual& r1, const std::optional<Residual>& r2) {
  const Texts& t = ScreenTexts();
  ResidualLine(console, t.residual1, r1);
  if (r2) ResidualLine(console, t.residual2, *r2);
}

void PrintRemarks(Console& console) {
  const Texts& t = ScreenTexts();
  Remark(console, t.patience);
  Remark(console, t.study);
}

}  // namespace expdata

/*
 * Prints the assignment for a differential equation, reads the student's four final Y values and
 * prints a residual for each Euler method. The fixed texts live in one shared table, converted on
 * first use. ReadAnswers fills the Answers that PrintCheck later hands to Check together with the
 * equation, so the same equation has to be kept between the two calls.
 */
#include "euler_screens.h"

#include <string>

#include "cp866.h"
#include "number_input.h"
#include "print_helpers.h"

namespace odesolve {

using frame::Console;
using frame::Cp866;
using frame::Sep;

namespace {

// The constant texts, converted to the screen's character set once.
struct Texts {
  // Several lowercase letters in these texts are the Latin p, not the Cyrillic letter that looks
  // the same; retyping them changes the bytes sent to the screen.
  std::string title = Cp866("Задание на лабоpатоpную pаботу по теме: РЕШЕНИЕ ДИФФЕРЕНЦИАЛЬНЫХ УРАВНЕНИЙ");
  std::string onInterval = Cp866("На интеpвале от");
  std::string to = Cp866(" до ");
  std::string solve = Cp866(" pешить дифференциальное уpавнение:");
  // Plain ASCII has the same bytes in CP866, so this and the similar texts below need no
  // conversion.
  std::string dydx = "dy/dx = ";
  std::string timesY = " * y ";
  std::string timesXOverY = " * x / y ";
  std::string timesX = " * x ";
  std::string initial = Cp866("Начальное условие: при  x = ");
  std::string y = " y = ";
  // The counts 4 and 20 are fixed in the wording here and in the two prompts, and the fields of
  // Answers follow them; change them together.
  std::string partitions = Cp866("Число разбиений: n1 = 4 и n2 = 20");
  std::string methods = Cp866("Методы решения :");
  std::string simpleMethod = Cp866("1 - простой метод Эйлера");
  std::string modifiedMethod = Cp866("2 - модифицированный метод Эйлера");
  std::string illustrate = Cp866("Результаты вычислений проиллюстрировать графически и свести в таблицы");
  std::string followingForm = Cp866("следующего вида:");
  std::string simpleTitle = Cp866("Простой метод Эйлера");
  // The three lines of this frame are 43 cells wide each, so from column 18 they end at column 60.
  std::string simpleTop = Cp866("┌───┬───────┬───────┬────────┬────────────┐");
  std::string simpleHead = Cp866("│ N │   X   │   Y   │ f(x,y) │  h*f(x,y)  │");
  std::string simpleRule = Cp866("├───┼───────┼───────┼────────┼────────────┤");
  std::string modifiedTitle = Cp866("Модифицированный метод Эйлера");
  // This frame is 75 cells wide: from column 3 it ends at column 77, which leaves little room to
  // widen a cell on an 80-column row.
  std::string modifiedTop =
      Cp866("┌───┬───┬───┬────────┬──────────┬─────────────────┬──────────┬────────────┐");
  std::string modifiedHead =
      Cp866("│ N │ X │ Y │ f(x,y) │ x1=x+h/2 │ y1=y+h*f(x,y)/2 │ f(x1,y1) │ h*f(x1,y1) │");
  std::string modifiedRule =
      Cp866("├───┼───┼───┼────────┼──────────┼─────────────────┼──────────┼────────────┤");
  std::string simpleAsk = Cp866("ПРОСТОЙ МЕТОД ЭЙЛЕРА:");
  std::string modifiedAsk = Cp866("МОДИФИЦИРОВАННЫЙ МЕТОД ЭЙЛЕРА:");
  // Both methods use these two prompts; only the heading printed before them tells the student
  // which method is meant.
  std::string last4 = Cp866("Введите последнее значение Y, полученное при 4 разбиениях: ");
  std::string last20 = Cp866("Введите последнее значение Y, полученное при 20 разбиениях: ");
  std::string simpleResidual = Cp866("Простой Эйлер: невязка = ");
  std::string modifiedResidual = Cp866("Модифицированный Эйлер: невязка = ");
};

// The table is built on the first call and lives until the program ends, so references to its
// strings stay valid.
const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

void ResidualLine(Console& console, const std::string& text, const Residual& residual) {
  frame::PrintLine(console, "");
  console.PrintItem(text, Sep::Comma);
  frame::PrintResidual(console, residual);
}

}  // namespace

// Only describes the header and prints nothing itself.
frame::HeaderLayout Header() {
  frame::HeaderLayout header;
  header.title = ScreenTexts().title;
  header.blankLineAfterTag = false;
  header.spacesBeforeTitle = 0;
  header.spacesBeforeVariant = 34;
  header.lineAfterVariant = std::string();
  return header;
}

// The patterns show the interval ends with two decimals and the other values with three, the same
// decimals PrintedEquation rounds to. Changing a pattern here without changing that function would
// make the student compute from other numbers than the ones it returns.
void PrintAssignment(Console& console, const Equation& e) {
  const Texts& t = ScreenTexts();
  console.Spaces(6);
  console.PrintItem(t.onInterval, Sep::Semicolon);
  frame::PrintField(console, "###.##", e.x0);
  console.PrintItem(t.to, Sep::Semicolon);
  frame::PrintField(console, "##.##", e.xn);
  frame::PrintLine(console, t.solve);

  console.Spaces(12);
  console.PrintItem(t.dydx, Sep::Semicolon);
  frame::PrintField(console, "##.###", e.a1);
  console.PrintItem(t.timesY, Sep::Semicolon);
  // The + in the pattern shows the sign of positive values too, so the terms join into a sum and
  // the texts between them carry no sign of their own.
  frame::PrintField(console, "+##.###", e.a2);
  console.PrintItem(t.timesXOverY, Sep::Semicolon);
  frame::PrintField(console, "+##.###", e.a3);
  console.PrintItem(t.timesX, Sep::Semicolon);
  frame::PrintField(console, "+##.###", e.a4);
  // The items above end with a semicolon and stay on one line; this empty item ends that line.
  console.PrintItem("", Sep::LineEnd);

  console.Spaces(18);
  console.PrintItem(t.initial, Sep::Semicolon);
  frame::PrintField(console, "##.##", e.x0);
  console.PrintItem(t.y, Sep::Semicolon);
  frame::PrintField(console, "##.###", e.y0);
  console.PrintItem("", Sep::LineEnd);

  frame::PrintLineAfterSpaces(console, 24, t.partitions);
  frame::PrintLineAfterSpaces(console, 34, t.methods);
  console.Spaces(8);
  console.PrintItem(t.simpleMethod, Sep::Semicolon);
  // No row is given, so the second method goes on the same row. The first one, 24 characters after
  // 8 spaces, ends at column 32, clear of column 41.
  console.MoveCursor(std::nullopt, 41);
  frame::PrintLine(console, t.modifiedMethod);
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 5, t.illustrate);
  frame::PrintLineAfterSpaces(console, 30, t.followingForm);
  frame::PrintLineAfterSpaces(console, 27, t.simpleTitle);
  frame::PrintLineAtColumn(console, 18, t.simpleTop);
  frame::PrintLineAtColumn(console, 18, t.simpleHead);
  frame::PrintLineAtColumn(console, 18, t.simpleRule);
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 22, t.modifiedTitle);
  frame::PrintLineAtColumn(console, 3, t.modifiedTop);
  frame::PrintLineAtColumn(console, 3, t.modifiedHead);
  frame::PrintLineAtColumn(console, 3, t.modifiedRule);
  console.TabTo(71);
  console.PrintItem(frame::kTag, Sep::LineEnd);
}

// The answers are read in the order of the prompts, 4 partitions before 20 and the simple method
// before the modified one.
Answers ReadAnswers(Console& console) {
  const Texts& t = ScreenTexts();
  Answers a;
  frame::PrintLine(console, "");
  frame::PrintLineAtColumn(console, 7, t.simpleAsk);
  a.simple4 = frame::ReadNumber(console, t.last4);
  a.simple20 = frame::ReadNumber(console, t.last20);
  frame::PrintLine(console, "");
  frame::PrintLineAtColumn(console, 7, t.modifiedAsk);
  a.modified4 = frame::ReadNumber(console, t.last4);
  a.modified20 = frame::ReadNumber(console, t.last20);
  return a;
}

// Passes the equation on as it is, without rounding, so the caller decides whether the residuals
// refer to the drawn values or to those of PrintedEquation.
void PrintCheck(Console& console, const Equation& e, const Answers& a) {
  const Texts& t = ScreenTexts();
  // The names bind by position, so the simple method's residual has to come first in what Check
  // returns.
  const auto [simple, modified] = Check(e, a);
  ResidualLine(console, t.simpleResidual, simple);
  ResidualLine(console, t.modifiedResidual, modified);
}

}  // namespace odesolve

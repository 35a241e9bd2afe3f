/*
 * Lays out the dialogue's screens and gathers the typed answers; the numerical work is left to
 * Check. The texts are built once, in one shared object that each screen function reads through
 * ScreenTexts. ReadCheckInput fills a CheckInput method by method, in the order bisection,
 * tangents, secants, and PrintCheck hands that same structure with the cubic to Check and prints
 * the outcomes in the same order. Small helpers keep indents and line forms equal across the three
 * methods. Nothing typed is stored here between calls, so the caller carries the input from prompt
 * to check.
 */
#include "rootfind_screens.h"

#include <string>

#include "cp866.h"
#include "number_input.h"
#include "print_helpers.h"

namespace rootfind {

using frame::Console;
using frame::Cp866;
using frame::Sep;

// Strings with Cyrillic letters or frame characters go through Cp866 in their initialisers; plain
// ASCII ones need no conversion, since code page 866 agrees with ASCII there. A new text with any
// other character needs the call too.
struct Texts {
  std::string title = Cp866("Задание на лабоpатоpную pаботу по теме: РЕШЕНИЕ УРАВНЕНИЯ с одним неизвестным");

  std::string onInterval = Cp866("На интеpвале от -5 до +5 pешить уpавнение:");
  std::string y = "y = ";
  std::string timesX = " * x";
  std::string cubicTail = " * x * x + x * x * x";
  std::string threeRoots = Cp866("Необходимо найти тpи коpня.");
  std::string methods = Cp866("Методы поиска (с точностью EPS = 0.01) :");
  std::string bisectionMethod = Cp866("1 - половинное деление");
  std::string tangentMethod = Cp866("2 - касательных");
  std::string secantMethod = Cp866("3 - секущих");
  std::string tables = Cp866("Результаты вычислений свести в таблицы следующего вида:");
  std::string bisectionTitle = Cp866("Метод половинного деления");
  // Code page 866 has one byte per character, so the top, head and rule of a table line up only
  // while they have equal character counts. This table is 62 wide and, printed from column 8, ends
  // at column 69.
  std::string bisectionTop = Cp866("┌───┬───────┬──────┬──────┬──────┬────────┬────────┬─────────┐");
  std::string bisectionHead = Cp866("│ N │   A   │  X   │  B   │ f(A) │  f(X)  │  f(B)  │  B - A  │");
  std::string bisectionRule = Cp866("├───┼───────┼──────┼──────┼──────┼────────┼────────┼─────────┤");
  std::string tangentTitle = Cp866("     Метода касательных");
  std::string secantTitle = Cp866("Метод секущих");
  std::string tangentTop = Cp866("┌───┬───┬──────┬──────┬───┐");
  std::string tangentHead = Cp866("│ N │ X │ f(X) │ f'(X)│ H │");
  std::string tangentRule = Cp866("├───┼───┼──────┼──────┼───┤");
  std::string secantTop = Cp866("┌───┬────┬────┬────┬──────┬───────┬──────┬───────┐");
  std::string secantHead = Cp866("│ N │ X0 │ X1 │ X2 │ f(X0)│ f(X1) │ f(X2 │ X1-X0 │");
  std::string secantRule = Cp866("├───┼────┼────┼────┼──────┼───────┼──────┼───────┤");

  std::string bisectionAsk = Cp866("МЕТОД ПОЛОВИННОГО ДЕЛЕНИЯ:");
  std::string leftEnd = Cp866("Левая гpаница исходного интеpвала = ");
  std::string rightEnd = Cp866("Пpавая гpаница исходного интеpвала = ");
  std::string bisectionThird =
      Cp866("Ввод pезультатов, полученных после 3-ей итеpации метода ПОЛОВИННОГО ДЕЛЕНИЯ:");
  std::string x = "x = ";
  std::string fx = "f(x) = ";
  std::string dfx = "f '(x) = ";
  std::string finalAnswer = Cp866("Ввод окончательного ответа:");
  std::string tangentAsk = Cp866("МЕТОД КАСАТЕЛЬНЫХ:");
  std::string startPoint = Cp866("Выбpанная начальная точка = ");
  std::string tangentThird = Cp866("Ввод pезультатов, полученных после 3-ей итеpации метода КАСАТЕЛЬНЫХ:");
  std::string secantAsk = Cp866("МЕТОД СЕКУЩИХ:");
  std::string firstPoint = Cp866("Пеpвая начальная точка = ");
  std::string secondPoint = Cp866("Втоpая начальная точка = ");
  std::string equalPoints = Cp866("Н Е    Ш А Л И !!!");
  std::string secantThird = Cp866("Ввод pезультатов, полученных после 3-ей итеpации метода СЕКУЩИХ:");
  std::string variant = Cp866("Ваpиант N ");

  std::string bisectionCheck = Cp866("Пpовеpка метода половинного деления:");
  std::string sameSign = Cp866(kSameSignRemark);
  std::string tangentCheck = Cp866("Пpовеpка метода касательных:");
  std::string secantCheck = Cp866("Пpовеpка метода секущих:");
  std::string residual = Cp866("Невязка pешения = ");
};

// The static is built on the first call, whichever function makes it, and lives to the end of the
// program, so callers may keep the reference. Later calls convert nothing.
const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

namespace {

constexpr int kPromptIndent = 10;
constexpr int kSubheadingIndent = 5;
constexpr int kMessageColumn = 30;

// Texts that stand side by side on one row, each from its own column.
void SideBySide(Console& console, const std::string& left, int column, const std::string& right) {
  // The left text must end before `column`, as the right one is placed there regardless of the
  // left one's length.
  frame::PrintText(console, left);
  console.MoveCursor(std::nullopt, column);
  frame::PrintLine(console, right);
}

void Heading(Console& console, const std::string& text) {
  frame::PrintLine(console, "");
  frame::PrintLine(console, text);
}

float Ask(Console& console, const std::string& prompt) {
  console.Spaces(kPromptIndent);
  return frame::ReadNumber(console, prompt);
}

// Shared by the three methods, whose final answers are the same pair; x is asked before f(x).
void AskFinalAnswer(Console& console, MethodAnswers& answers) {
  const Texts& t = ScreenTexts();
  frame::PrintLineAfterSpaces(console, kSubheadingIndent, t.finalAnswer);
  answers.finalX = Ask(console, t.x);
  answers.finalFx = Ask(console, t.fx);
}

void ResidualLine(Console& console, const frame::Residual& residual) {
  const Texts& t = ScreenTexts();
  console.TabTo(15);
  console.PrintItem(t.residual, Sep::Comma);
  frame::PrintResidual(console, residual);
}

}  // namespace

frame::HeaderLayout Header() {
  frame::HeaderLayout header;
  header.title = ScreenTexts().title;
  header.blankLineAfterTag = true;
  header.spacesBeforeTitle = 0;
  header.spacesBeforeVariant = 33;
  return header;
}

void PrintAssignment(Console& console, const Cubic& cubic) {
  const Texts& t = ScreenTexts();
  frame::PrintLineAfterSpaces(console, 20, t.onInterval);

  console.Spaces(9);
  frame::PrintText(console, t.y);
  frame::PrintField(console, "####.###", cubic.c1);
  frame::PrintText(console, " ");
  // The text printed between the terms holds no operator, so the + in the format supplies it: the
  // sign shows for positive coefficients as well as negative ones. The constant term stands first
  // and needs none.
  frame::PrintField(console, "+####.###", cubic.c2);
  frame::PrintText(console, t.timesX);
  frame::PrintField(console, "+####.###", cubic.c3);
  frame::PrintLine(console, t.cubicTail);

  frame::PrintLineAtColumn(console, 26, t.threeRoots);
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 18, t.methods);
  frame::PrintText(console, t.bisectionMethod);
  // SideBySide places two texts, so the first of the three methods is printed and the cursor moved
  // to column 31 beforehand; all three share one row.
  console.MoveCursor(std::nullopt, 31);
  SideBySide(console, t.tangentMethod, 60, t.secantMethod);
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 11, t.tables);
  frame::PrintLineAfterSpaces(console, 25, t.bisectionTitle);
  frame::PrintLineAtColumn(console, 8, t.bisectionTop);
  frame::PrintLineAtColumn(console, 8, t.bisectionHead);
  frame::PrintLineAtColumn(console, 8, t.bisectionRule);
  frame::PrintLine(console, "");
  SideBySide(console, t.tangentTitle, 47, t.secantTitle);
  // The tangent frame takes columns 1 to 27 and the secant frame, 50 wide, columns 30 to 79.
  // Widening a cell in either soon breaks the fit on an 80-column row.
  SideBySide(console, t.tangentTop, 30, t.secantTop);
  SideBySide(console, t.tangentHead, 30, t.secantHead);
  SideBySide(console, t.tangentRule, 30, t.secantRule);
  frame::PrintLine(console, "");
  // The tag has a fixed place whatever row the tables ended on. The cursor then goes to the start
  // of row 24, so later output does not continue behind the tag.
  console.MoveCursor(23, 70);
  console.PrintItem(frame::kTag, Sep::Semicolon);
  console.EndStatement();
  console.MoveCursor(24, 1);
}

// The interval ends are taken as typed, without a test of order or signs; an interval that
// bisection cannot run on shows up only in PrintCheck. Tangents alone are also asked for the
// derivative after the 3rd iteration.
CheckInput ReadCheckInput(Console& console) {
  const Texts& t = ScreenTexts();
  CheckInput in;

  Heading(console, t.bisectionAsk);
  in.a = Ask(console, t.leftEnd);
  in.b = Ask(console, t.rightEnd);
  frame::PrintLineAfterSpaces(console, kSubheadingIndent, t.bisectionThird);
  in.bisection.thirdX = Ask(console, t.x);
  in.bisection.thirdFx = Ask(console, t.fx);
  AskFinalAnswer(console, in.bisection);

  Heading(console, t.tangentAsk);
  in.t0 = Ask(console, t.startPoint);
  frame::PrintLineAfterSpaces(console, kSubheadingIndent, t.tangentThird);
  in.tangents.thirdX = Ask(console, t.x);
  in.tangents.thirdFx = Ask(console, t.fx);
  in.tangents.thirdDfx = Ask(console, t.dfx);
  AskFinalAnswer(console, in.tangents);

  Heading(console, t.secantAsk);
  // Both points are asked again until they differ, since one point gives no secant. The comparison
  // is exact: 1 and 1 are refused, while 1 and 1.005 pass although they are closer than EPS, and
  // the secant rows then end before the first one.
  for (;;) {
    in.s1 = Ask(console, t.firstPoint);
    in.s2 = Ask(console, t.secondPoint);
    if (in.s1 != in.s2) break;
    frame::PrintLineAtColumn(console, kMessageColumn, t.equalPoints);
  }
  frame::PrintLineAfterSpaces(console, kSubheadingIndent, t.secantThird);
  in.secants.thirdX = Ask(console, t.x);
  in.secants.thirdFx = Ask(console, t.fx);
  AskFinalAnswer(console, in.secants);
  return in;
}

void PrintVariantLine(Console& console, float v) {
  console.TabTo(kMessageColumn);
  console.PrintItem(ScreenTexts().variant, Sep::Comma);
  console.PrintItem(v, Sep::LineEnd);
}

void PrintCheck(Console& console, const Cubic& cubic, const CheckInput& in) {
  const Texts& t = ScreenTexts();
  // The indices follow the order of the prompts: 0 bisection, 1 tangents, 2 secants. A change of
  // order in Check must be matched here.
  const std::array<MethodCheck, 3> lines = Check(cubic, in);
  Heading(console, t.bisectionCheck);
  // Without a bisection run there is no residual to show, so the same-sign remark takes its place.
  // The other two methods are still reported.
  if (!lines[0].run) {
    frame::PrintLine(console, "");
    frame::PrintLineAtColumn(console, 17, t.sameSign);
  } else {
    ResidualLine(console, lines[0].residual);
  }
  Heading(console, t.tangentCheck);
  ResidualLine(console, lines[1].residual);
  Heading(console, t.secantCheck);
  ResidualLine(console, lines[2].residual);
}

}  // namespace rootfind

/*
 * Prints a variant's assignment, prompts for the three answers and prints the residual line. The
 * wording comes from one shared Texts object that is built once and then only read. Rows are not
 * addressed by number, so the layout follows from the order of the print calls. The task heading
 * belongs to the header values, so the header has to be printed before the assignment.
 */
#include "extremum_screens.h"

#include <cmath>
#include <string>

#include "cp866.h"
#include "number_input.h"
#include "print_helpers.h"

namespace extremum {

using frame::Console;
using frame::Cp866;
using frame::Sep;

namespace {

struct Texts {
  std::string title = Cp866("Задание на лабоpатоpную pаботу по теме: ПОИСК ЭКСТРЕМУМА");
  std::string taskHead = Cp866("ЗАДАНИЕ N 1: ");
  // Indexed by the search method; the spaces around the names belong to them.
  std::string methodNames[3] = {Cp866(" метод наискоpейшего спуска "), Cp866(" симплексный метод "),
                                Cp866(" метод Хука - Дживса ")};
  // The trailing underscore is needed because "using" is a keyword.
  std::string using_ = Cp866("Используя");
  std::string refine = Cp866("уточните положение минимума функции:");
  std::string accuracy = Cp866("Точность поиска экстpемума Eps = 0.1. Паpаметpы метода взять исходя из");
  std::string reasonable = Cp866("pазумных сообpажений. Рекомендуемая начальная точка x1=0  x2=0 .");
  std::string illustrate =
      Cp866("Движение к оптимуму пpоиллюстpиpуйте гpафически, построив линии равного");
  std::string levels = Cp866("уровня и нанеся на этот график траекторию движения в данном методе.");
  std::string ways = Cp866("Варианты выполнения задания:");
  std::string fullProgram = Cp866("     - создание и отладка полной программы метода;");
  std::string semiAutomatic =
      Cp866("     - поиск экстремума полуавтоматически, используя программу вычисления");
  std::string objective = Cp866("       целевой функции.");
  // Unlike taskHead, this has no trailing space, so the two are not interchangeable.
  std::string answerHead = Cp866("ЗАДАНИЕ N 1:");
  std::string answersFor = Cp866("Ввод ответов для функции двух пеpеменных:");
  std::string x1Min = "x1 min = ";
  std::string x2Min = "x2 min = ";
  std::string fMin = "f min = ";
  std::string residual = Cp866("Невязка по многомерной оптимизации = ");
};

// Built on the first call, so the conversions do not depend on the initialisation order of other
// files' statics.
const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

// A term after the first: " -" or " +", then the magnitude through the pattern.
void SignedTerm(Console& console, const char* pattern, float value) {
  // The sign is printed here, so the pattern must get the magnitude: -2.5 gives " -" and then 2.5.
  // Zero takes " +".
  console.PrintItem(value < 0 ? " -" : " +", Sep::Semicolon);
  frame::PrintField(console, pattern, std::fabs(value));
}

// The first term has no separate sign item, so its value goes to the field with its own sign. The
// squares come before the product, so the order is k11, k22, k12.
void PrintFunction(Console& console, const Coefficients& k) {
  // Each term is its pattern with the value, in a statement of its own.
  frame::PrintField(console, "f(X) = ##.###*X1*X1", k.k11);
  SignedTerm(console, "##.###*X2*X2", k.k22);
  SignedTerm(console, "##.###*X1*X2", k.k12);
  SignedTerm(console, "##.###*X1", k.k1);
  SignedTerm(console, "##.###*X2", k.k2);
  SignedTerm(console, "##.###", k.k0);
  // Ends the row that the terms share; the blank row after the function is printed by the caller.
  frame::PrintLine(console, "");
}

// The name is printed as an item of its own, which is why ReadNumber gets an empty prompt.
float ReadAnswer(Console& console, const std::string& name) {
  console.Spaces(10);
  console.PrintItem(name, Sep::Semicolon);
  return frame::ReadNumber(console, "");
}

}  // namespace

frame::HeaderLayout Header() {
  frame::HeaderLayout header;
  header.title = ScreenTexts().title;
  header.blankLineAfterTag = true;
  header.spacesBeforeTitle = 8;
  header.spacesBeforeVariant = 28;
  header.lineAfterVariant = ScreenTexts().taskHead;
  return header;
}

void PrintAssignment(Console& console, const Variant& variant) {
  const Texts& t = ScreenTexts();
  console.TabTo(4);
  console.PrintItem(t.using_, Sep::Semicolon);
  // Methods count from 1 and the array from 0, so the value must be 1 to 3; 1 picks the steepest
  // descent text.
  console.PrintItem(t.methodNames[static_cast<int>(variant.method) - 1], Sep::Semicolon);
  frame::PrintLine(console, t.refine);
  frame::PrintLine(console, "");
  PrintFunction(console, variant.plane.k);
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 4, t.accuracy);
  frame::PrintLine(console, t.reasonable);
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 4, t.illustrate);
  frame::PrintLine(console, t.levels);
  frame::PrintLine(console, "");
  frame::PrintLine(console, t.ways);
  frame::PrintLine(console, t.fullProgram);
  frame::PrintLine(console, t.semiAutomatic);
  frame::PrintLine(console, t.objective);
  frame::PrintLine(console, "");
  console.TabTo(70);
  frame::PrintLine(console, frame::kTag);
}

Minimum ReadAnswers(Console& console) {
  const Texts& t = ScreenTexts();
  frame::PrintLine(console, "");
  frame::PrintLine(console, t.answerHead);
  frame::PrintLine(console, "");
  frame::PrintLine(console, "");
  frame::PrintLineAfterSpaces(console, 5, t.answersFor);
  Minimum answers;
  // Separate statements fix the order of the prompts: x1, x2, then f.
  answers.x1 = ReadAnswer(console, t.x1Min);
  answers.x2 = ReadAnswer(console, t.x2Min);
  answers.f = ReadAnswer(console, t.fMin);
  return answers;
}

// Check compares the answers with the variant's stored reference minimum; the coefficients are not
// passed on to the residual.
void PrintCheck(Console& console, const Variant& variant, const Minimum& answers) {
  const Texts& t = ScreenTexts();
  console.PrintItem(t.residual, Sep::Comma);
  frame::PrintResidual(console, Check(variant, answers));
}

}  // namespace extremum

#include "extremum_screens.h"

#include <cmath>
#include <string>

#include "cp866.h"
#include "number_input.h"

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
  std::string answerHead = Cp866("ЗАДАНИЕ N 1:");
  std::string answersFor = Cp866("Ввод ответов для функции двух пеpеменных:");
  std::string x1Min = "x1 min = ";
  std::string x2Min = "x2 min = ";
  std::string fMin = "f min = ";
  std::string residual = Cp866("Невязка по многомерной оптимизации = ");
  // In place of a residual beyond the single-precision range.
  std::string tooLarge = Cp866("больше 3.402823E+38");
};

const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

void Line(Console& console, const std::string& text) { console.PrintItem(text, Sep::LineEnd); }

void SpacedLine(Console& console, int spaces, const std::string& text) {
  console.Spaces(spaces);
  Line(console, text);
}

// One term of the function: its pattern with the value, in a statement of its own.
void Term(Console& console, const char* pattern, float value) {
  console.PrintUsing(pattern);
  console.PrintItem(value, Sep::Semicolon);
  console.EndStatement();
}

// A term after the first: " -" or " +", then the magnitude through the pattern.
void SignedTerm(Console& console, const char* pattern, float value) {
  console.PrintItem(value < 0 ? " -" : " +", Sep::Semicolon);
  Term(console, pattern, std::fabs(value));
}

void PrintFunction(Console& console, const Coefficients& k) {
  Term(console, "f(X) = ##.###*X1*X1", k.k11);
  SignedTerm(console, "##.###*X2*X2", k.k22);
  SignedTerm(console, "##.###*X1*X2", k.k12);
  SignedTerm(console, "##.###*X1", k.k1);
  SignedTerm(console, "##.###*X2", k.k2);
  SignedTerm(console, "##.###", k.k0);
  Line(console, "");
}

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
  console.PrintItem(t.methodNames[static_cast<int>(variant.method) - 1], Sep::Semicolon);
  Line(console, t.refine);
  Line(console, "");
  PrintFunction(console, variant.plane.k);
  Line(console, "");
  SpacedLine(console, 4, t.accuracy);
  Line(console, t.reasonable);
  Line(console, "");
  SpacedLine(console, 4, t.illustrate);
  Line(console, t.levels);
  Line(console, "");
  Line(console, t.ways);
  Line(console, t.fullProgram);
  Line(console, t.semiAutomatic);
  Line(console, t.objective);
  Line(console, "");
  console.TabTo(70);
  Line(console, std::string(frame::kTag));
}

Minimum ReadAnswers(Console& console) {
  const Texts& t = ScreenTexts();
  Line(console, "");
  Line(console, t.answerHead);
  Line(console, "");
  Line(console, "");
  SpacedLine(console, 5, t.answersFor);
  Minimum answers;
  answers.x1 = ReadAnswer(console, t.x1Min);
  answers.x2 = ReadAnswer(console, t.x2Min);
  answers.f = ReadAnswer(console, t.fMin);
  return answers;
}

void PrintCheck(Console& console, const Variant& variant, const Minimum& answers) {
  const Texts& t = ScreenTexts();
  console.PrintItem(t.residual, Sep::Comma);
  if (const auto value = Residual(variant.reference, answers)) {
    console.PrintItem(*value, Sep::LineEnd);
  } else {
    Line(console, t.tooLarge);
  }
}

}  // namespace extremum

/*
 * Shows task 2 as a table of points with the task text beside it, and later reads the answers to
 * it. ModelHeader describes the heading that the caller prints before PrintModelAssignment, which
 * writes the table line by line and then places the text by cursor moves. ReadModelAnswers is a
 * separate step of the check and lets the typed degree decide what else is asked. The headings,
 * table borders and prompts come from one table of texts built at first use.
 */
#include "polynomial_screens.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cp866.h"
#include "number_input.h"
#include "print_helpers.h"

namespace expdata {

namespace {

using frame::Console;
using frame::Cp866;
using frame::Sep;

struct Texts {
  std::string title = Cp866("Задание на лабоpатоpную pаботу по теме: Постpоение математической модели");
  std::string task = Cp866("ЗАДАНИЕ N 2:");
  std::string received = Cp866("Пpи пpоведении экспеpимента были получены следующие данные:");
  std::string top = Cp866("┌────┬───────┬───────────┐");
  std::string head = Cp866("│  N │   x   │    f(x)   │");
  std::string rule = Cp866("├────┼───────┼───────────┤");
  std::string bottom = Cp866("└────┴───────┴───────────┘");
  std::string left = Cp866("│");
  std::string inner = Cp866(" │ ");
  std::string right = Cp866(" │");
  std::string answersTitle = Cp866("З А Д А Н И Е   N  2:");
  std::string degreePrompt = Cp866("Степень полинома: ");
  std::string askCoefficients = Cp866("Введите коэффициенты полинома (не ноpмиpованные):");
  std::string coefficientPrompt = ":";
  std::string variancePrompt = Cp866("Остаточная диспеpсия = ");
  std::string conditionPrompt = Cp866("Число обусловленности = ");
};

const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

// A piece of text with the screen position of its first character, in the order that MoveCursor
// takes them.
struct Placed {
  int row, column;
  std::string text;
};

// The task text beside the table, at fixed positions whatever the table scrolled.
const std::vector<Placed>& TaskText() {
  static const std::vector<Placed> text = {
      {8, 35, Cp866("Постpоить математическую модель в классе")},
      {9, 32, Cp866("полиномов, наилучшим обpазом описывающую")},
      {10, 32, Cp866("пpиведенные данные.")},
      {11, 35, Cp866("Пpовести статистический анализ полученной")},
      {12, 32, Cp866("модели. Довеpительную веpоятность и диспеpсию")},
      {13, 32, Cp866("воспpоизводимости взять из пpедыдущего задания:")},
      {14, 32, Cp866("(Обpаботка экспеpиментальных данных).")},
      {15, 35, Cp866("Пpовести сpавнение полученных pезультатов")},
      {16, 32, Cp866("пpи использовании исходных и ноpмиpованных")},
      {17, 32, Cp866("пеpеменных.")},
      {18, 35, Cp866("Для каждого полинома дополнительно вывести")},
      {19, 32, Cp866("число обусловленности матpицы FT*F.")},
      {22, 70, std::string(frame::kTag)},
  };
  return text;
}

}  // namespace

frame::HeaderLayout ModelHeader() {
  frame::HeaderLayout header;
  header.title = ScreenTexts().title;
  header.blankLineAfterTag = true;
  header.spacesBeforeTitle = 0;
  header.spacesBeforeVariant = 28;
  header.lineAfterVariant = ScreenTexts().task;
  return header;
}

// Both data.x and data.f must have at least size.points rows, or reading a row throws
// std::out_of_range.
void PrintModelAssignment(Console& console, const ModelData& data) {
  const Texts& t = ScreenTexts();
  console.PrintItem(t.received, Sep::LineEnd);
  console.PrintItem(t.top, Sep::LineEnd);
  console.PrintItem(t.head, Sep::LineEnd);
  console.PrintItem(t.rule, Sep::LineEnd);
  // The field widths must match the border strings: 3 + 1 = 4 characters for the number, 1 + 5 + 1
  // = 7 for x and 1 + 9 + 1 = 11 for f(x). With the four bars a row takes 26 columns, which keeps
  // it clear of the task text that starts at column 32.
  for (int i = 1; i <= data.size.points; ++i) {
    console.PrintItem(t.left, Sep::Semicolon);
    console.PrintUsing("###");
    console.PrintItem(static_cast<std::int16_t>(i), Sep::Semicolon);
    console.EndStatement();
    console.PrintItem(t.inner, Sep::Semicolon);
    frame::PrintField(console, "##.##", data.x(i, 1));
    console.PrintItem(t.inner, Sep::Semicolon);
    frame::PrintField(console, "######.##", data.f(i, 1));
    console.PrintItem(t.right, Sep::LineEnd);
  }
  console.PrintItem(t.bottom, Sep::LineEnd);
  // This comes after the whole table, because a table line that scrolls the screen would carry
  // away text already placed.
  for (const Placed& piece : TaskText()) {
    console.MoveCursor(piece.row, piece.column);
    console.PrintItem(piece.text, Sep::LineEnd);
  }
  // The last piece stands in row 22, so its line end leads to row 23 and this empty line to row
  // 24.
  console.PrintItem("", Sep::LineEnd);
}

ModelAnswers ReadModelAnswers(Console& console) {
  const Texts& t = ScreenTexts();
  ModelAnswers answers;
  console.PrintItem(t.answersTitle, Sep::LineEnd);
  answers.degree = frame::ReadInteger(console, t.degreePrompt);
  // Degree 0 ends the questions: the coefficients stay empty and the other two answers 0.
  // DecideDegreeCheck then picks the branch that shows R1 alone, so none of them is read.
  if (answers.degree == 0) return answers;
  console.PrintItem(t.askCoefficients, Sep::LineEnd);
  // A negative degree asks for no coefficient. A 16-bit degree needs at most 32768.
  for (int j = 1; j <= answers.degree + 1; ++j) {
    console.TabTo(10);
    console.EndStatement();
    // The constant term is asked first, the order in which ModelResidual pairs the answers with
    // the fit. Degree 2 asks three times, for the factors of x^0, x^1 and x^2.
    answers.coefficients.push_back(frame::ReadNumber(console, t.coefficientPrompt));
  }
  // A negative degree still gets these two questions, although its check shows only R1.
  answers.residualVariance = frame::ReadNumber(console, t.variancePrompt);
  answers.condition = frame::ReadNumber(console, t.conditionPrompt);
  return answers;
}

}  // namespace expdata

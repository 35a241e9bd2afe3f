// The screens of variant 2 as the student and the instructor see them, shared by the headless
// and the terminal tests.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cubic_task.h"
#include "root_checks.h"

namespace rootfind_test {

inline std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Characters of a UTF-8 text.
inline int Width(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// One row built from texts that start at given columns.
inline std::string Row(const std::vector<std::pair<int, std::string>>& parts) {
  std::string row;
  int column = 1;
  for (const auto& [start, text] : parts) {
    row += Sp(start - column) + text;
    column = start + Width(text);
  }
  return row;
}

// A number as the instructor types it: enough digits to give back the same single.
inline std::string Typed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

inline std::vector<std::string> Variant2Assignment() {
  return {
      "ZU-ZIRU",
      "",
      "Задание на лабоpатоpную pаботу по теме: РЕШЕНИЕ УРАВНЕНИЯ с одним неизвестным",
      Sp(33) + "Ваpиант N  2",
      Sp(20) + "На интеpвале от -5 до +5 pешить уpавнение:",
      Sp(9) + "y =   11.748    -8.397 * x   -0.907 * x * x + x * x * x",
      Sp(25) + "Необходимо найти тpи коpня.",
      "",
      Sp(18) + "Методы поиска (с точностью EPS = 0.01) :",
      Row({{1, "1 - половинное деление"}, {31, "2 - касательных"}, {60, "3 - секущих"}}),
      "",
      Sp(11) + "Результаты вычислений свести в таблицы следующего вида:",
      Sp(25) + "Метод половинного деления",
      Sp(7) + "┌───┬───────┬──────┬──────┬──────┬────────┬────────┬─────────┐",
      Sp(7) + "│ N │   A   │  X   │  B   │ f(A) │  f(X)  │  f(B)  │  B - A  │",
      Sp(7) + "├───┼───────┼──────┼──────┼──────┼────────┼────────┼─────────┤",
      "",
      Row({{1, "     Метода касательных"}, {47, "Метод секущих"}}),
      Row({{1, "┌───┬───┬──────┬──────┬───┐"}, {30, "┌───┬────┬────┬────┬──────┬───────┬──────┬───────┐"}}),
      Row({{1, "│ N │ X │ f(X) │ f'(X)│ H │"}, {30, "│ N │ X0 │ X1 │ X2 │ f(X0)│ f(X1) │ f(X2 │ X1-X0 │"}}),
      Row({{1, "├───┼───┼──────┼──────┼───┤"}, {30, "├───┼────┼────┼────┼──────┼───────┼──────┼───────┤"}}),
      "",
      Sp(69) + "ZU-ZIRU",
      "Номеp ваpианта =",
      "",
  };
}

// The instructor's check of variant 2: bisection from 0 to 2 with the rounded answers,
// tangents from 3 and secants from 2 and 3 with the program's own values, the secant points
// first typed equal.
struct CheckDialogue {
  std::vector<std::string> lines;  // every line typed, in order (without the check-mode code)
  std::vector<std::string> tail;   // the final screen, rows 1 to 25, input ended at the next prompt
};

inline rootfind::Cubic Variant2Cubic() {
  frame::VariantRandom random;
  random(-2.0f);
  return rootfind::GenerateCubic(random, 2.0f).cubic;
}

inline CheckDialogue Variant2Check() {
  const rootfind::MethodRun tangents = rootfind::Tangents(Variant2Cubic(), 3);
  const rootfind::MethodRun secants = rootfind::Secants(Variant2Cubic(), 2, 3);
  const std::string tx3 = Typed(tangents.thirdX), tf3 = Typed(tangents.thirdFx), td3 = Typed(tangents.thirdDfx);
  const std::string tx = Typed(tangents.x), tf = Typed(tangents.fx);
  const std::string sx3 = Typed(secants.thirdX), sf3 = Typed(secants.thirdFx);
  const std::string sx = Typed(secants.x), sf = Typed(secants.fx);
  const std::string residual = Sp(14) + "Невязка pешения = " + Sp(10);

  CheckDialogue d;
  d.lines = {"2", "0", "2", "1.75", "-.366", "1.617", ".025", "3", tx3, tf3, td3, tx, tf,
             "2", "2", "2", "3", sx3, sf3, sx, sf};
  d.tail = {
      "",
      "МЕТОД СЕКУЩИХ:",
      Sp(10) + "Пеpвая начальная точка = 2",
      Sp(10) + "Втоpая начальная точка = 2",
      Sp(29) + "Н Е    Ш А Л И !!!",
      Sp(10) + "Пеpвая начальная точка = 2",
      Sp(10) + "Втоpая начальная точка = 3",
      Sp(5) + "Ввод pезультатов, полученных после 3-ей итеpации метода СЕКУЩИХ:",
      Sp(10) + "x = " + sx3,
      Sp(10) + "f(x) = " + sf3,
      Sp(5) + "Ввод окончательного ответа:",
      Sp(10) + "x = " + sx,
      Sp(10) + "f(x) = " + sf,
      Sp(29) + "Ваpиант N " + Sp(3) + " 2",
      "",
      "Пpовеpка метода половинного деления:",
      residual + " 3.078958E-05",
      "",
      "Пpовеpка метода касательных:",
      residual + " 0",
      "",
      "Пpовеpка метода секущих:",
      residual + " 0",
      "Номеp ваpианта =",
      "",
  };
  return d;
}

}  // namespace rootfind_test

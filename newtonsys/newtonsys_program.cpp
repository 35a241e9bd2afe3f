/*
 * Asks for three numbers, turns them into the coefficients of a pair of equations and shows the
 * resulting assignment, round after round. Each round clears the screen, reads the fields, clears
 * again and draws the texts around the equations; the key pressed next decides between leaving and
 * another round.
 */
#include "newtonsys_program.h"

#include <cstdint>
#include <string>

#include "coefficients.h"
#include "cp866.h"
#include "unit_screen.h"
#include "zizer.h"

namespace newtonsys {
namespace {

struct Texts {
  std::string faculty = frame::Cp866("Код факультета (X) : ");
  std::string group = frame::Cp866("Номер группы   (xx): ");
  std::string variant = frame::Cp866("Номер варианта :");
  std::string title = frame::Cp866(" Решение систем нелинейных уравнений.");
  std::string rule = frame::Cp866(" ------------------------------------");
  std::string task = frame::Cp866(" Mетодом  Ньютона-Рафсона найти решение системы с точностью 0.001.");
  std::string start = frame::Cp866(" Начальное приближение x1=0.5 x2=0.5");
};

void ShowAssignment(ZIZER& unit, const Texts& texts, const Coefficients& c) {
  unit.PUTSTRING(15, 4, texts.title);
  unit.PUTSTRING(15, 5, texts.rule);
  unit.PUTSTRING(5, 7, texts.task);
  unit.PUTSTRING(5, 8, texts.start);
  unit.PUTSTRING(15, 12, FirstEquation(c));
  unit.PUTSTRING(15, 14, SecondEquation(c));
}

}  // namespace

void Run(frame::Terminal& terminal) {
  const Texts texts;
  // Lives outside the loop, so the line it remembers for Ctrl+D and Ctrl+F carries over into the
  // next round.
  ZIZER unit(terminal);
  UnitScreen screen(terminal);
  for (;;) {
    screen.ClearScreen();
    std::int16_t KOD = 0, GP = 0, NST = 0;
    unit.READINTXY(25, 5, texts.faculty, KOD);
    unit.READINTXY(25, 7, texts.group, GP);
    unit.READINTXY(25, 9, texts.variant, NST);
    screen.ClearScreen();
    ShowAssignment(unit, texts, ComputeCoefficients(KOD, GP, NST));
    // Ctrl+Break and the end of input leave by an exception from ReadKey instead.
    if (unit.ReadKey().kind == frame::Key::Kind::Esc) return;
    // Keys typed ahead while the assignment was shown are dropped.
    while (terminal.KeyWaiting()) unit.ReadKey();
  }
}

}  // namespace newtonsys

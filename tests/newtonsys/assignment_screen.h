// The screen of an assignment as UTF-8 rows: the texts and the two equation lines from column 15.
#pragma once
#include <string>
#include <vector>

namespace newtonsys_test {

inline std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

inline std::vector<std::string> AssignmentScreen(const std::string& first, const std::string& second) {
  std::vector<std::string> rows(25);
  rows[3] = Sp(14) + " Решение систем нелинейных уравнений.";
  rows[4] = Sp(14) + " ------------------------------------";
  rows[6] = Sp(4) + " Mетодом  Ньютона-Рафсона найти решение системы с точностью 0.001.";
  rows[7] = Sp(4) + " Начальное приближение x1=0.5 x2=0.5";
  rows[11] = Sp(14) + first;
  rows[13] = Sp(14) + second;
  return rows;
}

// The screen while the first number is awaited.
inline std::vector<std::string> FirstPromptScreen() {
  std::vector<std::string> rows(25);
  rows[4] = Sp(24) + "Код факультета (X) :";
  return rows;
}

}  // namespace newtonsys_test

// The screen after variant 1 was typed: header, both systems, the tag and the next prompt.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace linsys_test {

// Builds the expected screen as 25 rows from top to bottom, with leading blanks written out and
// none at the end of a row. Tests compare it whole with a captured screen, so an empty row counts
// as much as a filled one.
inline std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Element k is screen row k + 1: the prompt at index 22 is row 23. Several words contain a Latin p
// among Cyrillic letters; retyping them in Cyrillic alone would break the comparison.
inline std::vector<std::string> Variant1Screen() {
  return {
      "ZU-ZIRU",
      Sp(10) + "Задание на лабоpатоpную pаботу по теме: pешение СЛАУ",
      Sp(30) + "Ваpиант N  1",
      "",
      "Решить СЛАУ методом Гаусса:",
      "",
      "        -4.64 * x1  -4.14 * x2  -3.36 * x3  -3.20 * x4 =   -0.91",
      "         0.11 * x1  -4.68 * x2  -0.97 * x3  +1.70 * x4 =   10.47",
      "        -0.24 * x1  -4.10 * x2  +3.03 * x3  -0.64 * x4 =   26.38",
      "        -1.84 * x1  +3.09 * x2  +1.23 * x3  +4.85 * x4 =  -10.28",
      "",
      "",
      "Решить СЛАУ методом Гаусса-Зейделя:",
      "",
      "         0.24 * x1  +1.39 * x2  -5.45 * x3  +0.61 * x4 =  -14.69",
      "         2.32 * x1  +1.42 * x2  -1.57 * x3 -10.28 * x4 =  -53.30",
      "         5.32 * x1  -0.18 * x2  -2.21 * x3  +0.88 * x4 =   16.38",
      "         1.97 * x1  +9.43 * x2  -1.87 * x3  +2.38 * x4 =  -27.04",
      "",
      Sp(65) + "ZU-ZIRU",
      "",
      "",
      Sp(29) + "Номеp ваpианта =",
      "",
      "",
  };
}

}  // namespace linsys_test

/*
 * Turns a generated system into the numbers a reader of the screen would work with, rounded
 * through ShownValue and placed in display order.
 */
#include "shown_system.h"

#include "shown_value.h"

namespace linsys {

Augmented ShownSystemOf(const LinearSystem& system, const RowOrder& shown) {
  // "###.##", "+##.##" and "####.##" all print two decimals.
  constexpr int kPrintedDecimals = 2;
  Augmented rows{};
  for (std::size_t i = 0; i < kUnknowns; ++i) {
    // Row numbers in shown and matrix indices start at 1, rows at 0: with {3, 4, 1, 2}, rows[0]
    // takes generated row 3.
    const int generated = shown[i];
    for (int j = 1; j <= kUnknowns; ++j)
      rows[i][static_cast<std::size_t>(j - 1)] = frame::ShownValue(system.a(generated, j), kPrintedDecimals);
    rows[i][kUnknowns] = frame::ShownValue(system.b(generated, 1), kPrintedDecimals);
  }
  return rows;
}

Augmented ShownGaussSystem(const Assignment& assignment) { return ShownSystemOf(assignment.gauss, {1, 2, 3, 4}); }

Augmented ShownSeidelSystem(const Assignment& assignment) {
  return ShownSystemOf(assignment.seidel, assignment.seidelRows);
}

}  // namespace linsys

#include "shown_system.h"

#include "shown_value.h"

namespace linsys {

namespace {

// The rows of `system` in the order `shown` lists them, each value as `value` takes it.
template <typename Value>
Augmented Rows(const LinearSystem& system, const RowOrder& shown, Value value) {
  Augmented rows{};
  for (std::size_t i = 0; i < kUnknowns; ++i) {
    const int generated = shown[i];
    for (int j = 1; j <= kUnknowns; ++j) rows[i][static_cast<std::size_t>(j - 1)] = value(system.a(generated, j));
    rows[i][kUnknowns] = value(system.b(generated, 1));
  }
  return rows;
}

}  // namespace

Augmented ShownSystemOf(const LinearSystem& system, const RowOrder& shown) {
  // "###.##", "+##.##" and "####.##" all print two decimals.
  constexpr int kPrintedDecimals = 2;
  return Rows(system, shown, [](float x) { return frame::ShownValue(x, kPrintedDecimals); });
}

Augmented ShownGaussSystem(const Assignment& assignment) { return ShownSystemOf(assignment.gauss, {1, 2, 3, 4}); }

Augmented ShownSeidelSystem(const Assignment& assignment) {
  return ShownSystemOf(assignment.seidel, assignment.seidelRows);
}

Augmented StoredSeidelSystem(const Assignment& assignment) {
  return Rows(assignment.seidel, assignment.seidelRows, [](float x) { return static_cast<double>(x); });
}

}  // namespace linsys

// Gauss-Jordan inversion in place with full pivoting; the product of the pivots, with the
// sign of the row exchanges, is the determinant.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "matrix_corner.h"
#include "matrix_routines.h"
#include "arithmetic.h"

namespace matrix {

namespace {

using frame::Extended;

// A determinant of at most this magnitude counts as that of a singular matrix.
constexpr float kSingularThreshold = 1E-7f;

struct Pivot {
  int row = 0;
  int column = 0;
};

// Scans the rows and, inside, the columns whose index has not served as a pivot column (`free`,
// in increasing order). The test admits equality, so the last element of largest magnitude wins a
// tie and the first candidate is taken while the largest magnitude is still 0. Only when every
// candidate is NaN is there no pivot (row 0).
Pivot FindPivot(const Corner<float>& g, const std::vector<int>& free) {
  Pivot pivot;
  float big = 0.0f;
  for (int j : free) {
    for (int k : free) {
      const float magnitude = std::fabs(g(j, k));
      const bool larger = magnitude >= big;
      big = larger ? magnitude : big;
      pivot.row = larger ? j : pivot.row;
      pivot.column = larger ? k : pivot.column;
    }
  }
  return pivot;
}

void SwapRows(int m, const Corner<float>& g, int r, int c) {
  for (int l = 1; l <= m; ++l) std::swap(g(r, l), g(c, l));
}

void SwapColumns(int m, const Corner<float>& g, int r, int c) {
  for (int l = 1; l <= m; ++l) std::swap(g(l, r), g(l, c));
}

}  // namespace

void InvertMatrix(std::int16_t m, Matrix& matrix, float& det) {
  det = 1.0f;
  const int count = m > 0 ? m : 0;
  const Corner g(matrix, count, count);
  std::vector<int> free(static_cast<std::size_t>(count));  // the columns not yet a pivot's
  std::iota(free.begin(), free.end(), 1);
  std::vector<Pivot> steps(static_cast<std::size_t>(count) + 1);

  for (int s = 1; s <= count; ++s) {
    const Pivot pivot = FindPivot(g, free);
    if (pivot.row == 0) {  // nothing but NaN left: no usable pivot
      det = 0.0f;
      return;
    }
    const int c = pivot.column;
    free.erase(std::find(free.begin(), free.end(), c));
    steps[s] = pivot;
    if (pivot.row != c) SwapRows(count, g, pivot.row, c);

    const float piv = g(c, c);
    det = static_cast<float>(static_cast<Extended>(det) * piv);
    g(c, c) = 1.0f;
    if (piv == 0.0f) {
      det = 0.0f;
      return;
    }
    for (int l = 1; l <= count; ++l) g(c, l) = static_cast<float>(static_cast<Extended>(g(c, l)) / piv);
    for (int ll = 1; ll <= count; ++ll) {
      if (ll == c) continue;
      const float d = g(ll, c);
      g(ll, c) = 0.0f;
      for (int l = 1; l <= count; ++l) g(ll, l) = static_cast<float>(g(ll, l) - static_cast<Extended>(g(c, l)) * d);
    }
  }

  // Undoing the row exchanges exchanges the columns of the inverse, last step first; each
  // exchange flips the sign of the determinant.
  int exchanges = 0;
  for (int s = count; s >= 1; --s) {
    if (steps[s].row != steps[s].column) {
      SwapColumns(count, g, steps[s].row, steps[s].column);
      ++exchanges;
    }
  }
  if (exchanges % 2 != 0) det = -det;
  if (std::fabs(det) <= kSingularThreshold) det = 0.0f;
}

}  // namespace matrix

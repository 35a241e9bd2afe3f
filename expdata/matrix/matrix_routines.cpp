#include <cmath>
#include <optional>
#include <stdexcept>

#include "matrix_corner.h"
#include "matrix_routines.h"
#include "arithmetic.h"

namespace matrix {

namespace {

using frame::Extended;

// How far around a running product of powers its single is taken as settled, relatively. The
// product of k factors carries k - 1 roundings of Extended (at most 2^-64 each, while it stays a
// normal number), under 2^-49 for the 2^15 factors a 16-bit count allows; powl is within a few
// units of Extended's last place. Both lie far inside this band.
constexpr Extended kSettledBand = 0x1p-40L;

// The single that every value within the band around p rounds to; nothing when the band holds a
// boundary between two singles (or p is NaN).
std::optional<float> SettledSingle(Extended p) {
  const Extended band = std::fabs(p) * kSettledBand;
  const float low = static_cast<float>(p - band);
  const float high = static_cast<float>(p + band);
  if (!(low == high)) return std::nullopt;
  return low;
}

// `count` elements of C side by side, the t-th of them counted row after row from 0 (C(i, k) is
// element (i - 1) * p + k - 1): each sum is a chain of roundings of its own, in the order of j,
// and the processor overlaps the chains.
constexpr int kSideBySide = 4;

template <int count>
void ProductElements(int first, int p, int m, const Corner<const float>& a, const Corner<const float>& b,
                     const Corner<float>& c) {
  int rows[count], columns[count];
  float sums[count] = {};
  for (int r = 0; r < count; ++r) {
    rows[r] = (first + r) / p + 1;
    columns[r] = (first + r) % p + 1;
  }
  for (int j = 1; j <= m; ++j) {
    for (int r = 0; r < count; ++r) {
      sums[r] = static_cast<float>(static_cast<Extended>(a(rows[r], j)) * b(j, columns[r]) + sums[r]);
    }
  }
  for (int r = 0; r < count; ++r) c(rows[r], columns[r]) = sums[r];
}

}  // namespace

void BasisMatrix(std::int16_t n, std::int16_t m, const Matrix& xs, Matrix& fs) {
  if (m <= 0) return;
  const Corner x(xs, n, 1);
  const Corner f(fs, n, m);
  for (int i = 1; i <= n; ++i) {
    const Extended base = x(i, 1);
    // base^(j-1) multiplied up along the row, one factor a column: rounding to single rounds a
    // powl result and the product alike (rounding is monotone) wherever the band around the
    // product holds a single alone, so powl, far slower, only decides near a boundary or once the
    // product left the normal range.
    Extended product = 1;
    bool running = std::isfinite(base);
    for (int j = 1; j <= m; ++j) {
      if (j > 1) {
        product *= base;
        running = running && std::isnormal(product);
      }
      const std::optional<float> settled = running ? SettledSingle(product) : std::nullopt;
      // powl gives 1 for the power 0 whatever the base, 0 included.
      f(i, j) = settled ? *settled : static_cast<float>(std::pow(base, static_cast<Extended>(j - 1)));
    }
  }
}

void TransposeMatrix(std::int16_t n, std::int16_t m, const Matrix& as, Matrix& bs) {
  const Corner a(as, n, m);
  const Corner b(bs, m, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) b(j, i) = a(i, j);
  }
}

void MatrixProduct(std::int16_t n, std::int16_t m, std::int16_t p, const Matrix& as, const Matrix& bs,
                   Matrix& cs) {
  // C is written while A and B are still read.
  if (&cs == &as || &cs == &bs) throw std::invalid_argument("MatrixProduct needs a result matrix of its own");
  if (n <= 0 || p <= 0) return;
  const Corner a(as, n, m);
  const Corner b(bs, m, p);
  const Corner c(cs, n, p);
  const int elements = n * p;
  int t = 0;
  for (; t + kSideBySide <= elements; t += kSideBySide) ProductElements<kSideBySide>(t, p, m, a, b, c);
  for (; t < elements; ++t) ProductElements<1>(t, p, m, a, b, c);
}

void MatrixNorm(std::int16_t m, const Matrix& gs, float& r) {
  const Corner g(gs, m, m);
  float sum = 0.0f;
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= m; ++j) sum = static_cast<float>(static_cast<Extended>(g(i, j)) * g(i, j) + sum);
  }
  r = static_cast<float>(std::sqrt(static_cast<Extended>(sum)));
}

}  // namespace matrix

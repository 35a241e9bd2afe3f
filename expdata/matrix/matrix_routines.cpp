/*
 * Computes the pieces of a least-squares fit: powers of the points, their transpose, products and
 * a norm. The caller must have shaped each result matrix, since an element outside the shape
 * throws; a count of 0 or less skips its loop.
 */
#include <cmath>
#include <stdexcept>

#include "matrix_routines.h"
#include "arithmetic.h"

namespace matrix {

namespace {
using frame::Extended;
}  // namespace

void BasisMatrix(std::int16_t n, std::int16_t m, const Matrix& x, Matrix& f) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) {
      // powl gives 1 for the power 0 whatever the base, 0 included.
      f(i, j) = static_cast<float>(std::pow(static_cast<Extended>(x(i, 1)), static_cast<Extended>(j - 1)));
    }
  }
}

// B must not be A: in a square matrix, B(2, 1) = A(1, 2) would overwrite A(2, 1) before row 2 is
// read.
void TransposeMatrix(std::int16_t n, std::int16_t m, const Matrix& a, Matrix& b) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) b(j, i) = a(i, j);
  }
}

void MatrixProduct(std::int16_t n, std::int16_t m, std::int16_t p, const Matrix& a, const Matrix& b,
                   Matrix& c) {
  // C is cleared element by element while A and B are still read.
  if (&c == &a || &c == &b) throw std::invalid_argument("MatrixProduct needs a result matrix of its own");
  for (int i = 1; i <= n; ++i) {
    for (int k = 1; k <= p; ++k) {
      c(i, k) = 0.0f;
      for (int j = 1; j <= m; ++j) c(i, k) = static_cast<float>(static_cast<Extended>(a(i, j)) * b(j, k) + c(i, k));
    }
  }
}

// For m = 2, the elements 3, 4, 0, 0 give the running sums 9, 25, 25, 25 and the norm 5.
void MatrixNorm(std::int16_t m, const Matrix& g, float& r) {
  r = 0.0f;
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= m; ++j) r = static_cast<float>(static_cast<Extended>(g(i, j)) * g(i, j) + r);
  }
  r = static_cast<float>(std::sqrt(static_cast<Extended>(r)));
}

}  // namespace matrix

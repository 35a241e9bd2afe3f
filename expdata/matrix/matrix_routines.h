// The matrix routines of the least-squares model (basis values, transpose, product, Frobenius
// norm, Gauss-Jordan inversion with the determinant), shared by expdata and linsys.
//
// Every routine takes its counts as 16-bit integers and its matrices by reference, and writes
// its result into a matrix or a real variable that the caller provides; none allocates. Each
// store into an element or a result rounds to single precision; the terms of one expression
// are formed in the extended type of arithmetic.h. The order of the loops is part of the results and is kept as
// each routine's comment states.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace matrix {

// A rows x columns matrix of single-precision reals with indices from 1: element (i, j) for
// i = 1 to rows, j = 1 to columns. A column vector is an r x 1 matrix. Elements start at 0.
// Access outside the used indices throws std::out_of_range.
class Matrix {
 public:
  Matrix(int rows = 0, int columns = 0);

  // New shape with every element 0.
  void Resize(int rows, int columns);

  // Inline: the routines reach every element through these, in their innermost loops.
  float& operator()(int i, int j) { return elements_[Offset(i, j)]; }
  float operator()(int i, int j) const { return elements_[Offset(i, j)]; }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Throws std::out_of_range unless the rows x columns corner lies inside the shape (an
  // empty corner always does).
  void CheckCorner(int rows, int columns) const;
  // The elements row after row, for Corner (matrix_corner.h).
  float* data() { return elements_.data(); }
  const float* data() const { return elements_.data(); }

 private:
  std::size_t Offset(int i, int j) const {
    if (i < 1 || i > rows_ || j < 1 || j > columns_) OutsideShape();
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(j - 1);
  }
  [[noreturn]] static void OutsideShape();

  int rows_ = 0;
  int columns_ = 0;
  std::vector<float> elements_;  // row after row
};

// F(i, j) = X(i) to the power j - 1, for i = 1 to n and, inside, j = 1 to m. X is an n x 1
// matrix (its values X(i, 1)); the power 0 gives 1, also for X(i) = 0.
void BasisMatrix(std::int16_t n, std::int16_t m, const Matrix& x, Matrix& f);

// B(j, i) = A(i, j), for i = 1 to n and, inside, j = 1 to m (A is n x m, B is m x n).
void TransposeMatrix(std::int16_t n, std::int16_t m, const Matrix& a, Matrix& b);

// C = A * B with A n x m, B m x p, C n x p: for i = 1 to n and, inside, k = 1 to p,
// C(i, k) = 0, then for j = 1 to m C(i, k) = A(i, j) * B(j, k) + C(i, k), rounded after
// every term. C must be a matrix other than A and B.
void MatrixProduct(std::int16_t n, std::int16_t m, std::int16_t p, const Matrix& a, const Matrix& b,
                   Matrix& c);

// r = sqrt of the sum of G(i, j)^2 over i = 1 to m and, inside, j = 1 to m, summed from 0
// and rounded after every term (the Frobenius norm of the m x m matrix G).
void MatrixNorm(std::int16_t m, const Matrix& g, float& r);

// Replaces the m x m matrix G by its inverse (Gauss-Jordan elimination with full pivoting)
// and writes the determinant of the matrix passed in, sign included, into det. det is 0
// when a pivot is 0 (G is then left partly transformed and is no inverse) or when
// |det| <= 1E-7 (G then holds the computed inverse). With m = 0 nothing is touched and
// det = 1.
void InvertMatrix(std::int16_t m, Matrix& g, float& det);

}  // namespace matrix

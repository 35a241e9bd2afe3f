// The shared matrix routines: order of the operations, Gauss-Jordan inversion and its determinant.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

#include "matrix_routines.h"

namespace {

using matrix::Matrix;

// Checks the shared matrix routines on small matrices whose results can be worked by hand. Inputs
// are built from literal rows, each routine gets its counts as leading arguments, and results come
// back through reference arguments. Results are then compared element by element, exactly where
// single arithmetic loses nothing and within a tolerance where it rounds. Inversion overwrites its
// matrix, so a test that still needs the original works on a copy. Output scalars are mostly
// preset to a value other than the expected one, so a routine that failed to write them would be
// noticed.
Matrix FromRows(std::initializer_list<std::initializer_list<float>> rows) {
  const int r = static_cast<int>(rows.size());
  // The first row fixes the column count. A longer later row would index past the shape, and a
  // shorter one would leave its last elements at 0.
  const int c = r == 0 ? 0 : static_cast<int>(rows.begin()->size());
  Matrix m(r, c);
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (float value : row) m(i, j++) = value;
    ++i;
  }
  return m;
}

Matrix Identity(int n) {
  // Only the diagonal is written below; the other elements rely on a new matrix being filled with
  // zeros.
  Matrix m(n, n);
  for (int i = 1; i <= n; ++i) m(i, i) = 1.0f;
  return m;
}

// A tolerance of 0 asks for exact equality, where -0 and 0 still count as equal. The shape is
// compared first, so the loops cannot index outside a smaller result. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectSame(const Matrix& actual, const Matrix& expected, float tolerance = 0.0f) {
  ASSERT_EQ(actual.rows(), expected.rows());
  ASSERT_EQ(actual.columns(), expected.columns());
  for (int i = 1; i <= expected.rows(); ++i) {
    for (int j = 1; j <= expected.columns(); ++j) {
      if (tolerance == 0.0f) {
        EXPECT_EQ(actual(i, j), expected(i, j)) << "at (" << i << ", " << j << ")";
      } else {
        EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "at (" << i << ", " << j << ")";
      }
    }
  }
}

TEST(MatrixTest, IndicesStartAtOneAndStayInsideTheShape) {
  Matrix m(2, 3);
  m(2, 3) = 7.5f;
  EXPECT_EQ(m(2, 3), 7.5f);
  EXPECT_EQ(m(1, 1), 0.0f);
  EXPECT_THROW(m(0, 1), std::out_of_range);
  EXPECT_THROW(m(1, 0), std::out_of_range);
  EXPECT_THROW(m(3, 1), std::out_of_range);
  EXPECT_THROW(m(1, 4), std::out_of_range);
  // (3, 1) was outside the 2 x 3 shape a moment ago; after the resize it is valid and reads 0.
  m.Resize(3, 1);
  EXPECT_EQ(m.rows(), 3);
  EXPECT_EQ(m.columns(), 1);
  EXPECT_EQ(m(3, 1), 0.0f);
}

TEST(BasisMatrixTest, PowersOfEachValueAlongTheRow) {
  const Matrix x = FromRows({{0.0f}, {2.0f}, {-1.5f}});
  Matrix f(3, 4);
  // Column j holds the value to the power j - 1, so the first column is 1 even for the value 0.
  // The powers of -1.5 are exact in binary, which allows the exact comparison.
  matrix::BasisMatrix(3, 4, x, f);
  ExpectSame(f, FromRows({{1, 0, 0, 0}, {1, 2, 4, 8}, {1, -1.5f, 2.25f, -3.375f}}));
}

TEST(TransposeMatrixTest, ExchangesRowsAndColumns) {
  Matrix b(3, 2);
  // The counts describe the source, 2 rows by 3 columns; the result must have the exchanged shape.
  matrix::TransposeMatrix(2, 3, FromRows({{1, 2, 3}, {4, 5, 6}}), b);
  ExpectSame(b, FromRows({{1, 4}, {2, 5}, {3, 6}}));
}

TEST(MatrixProductTest, MultipliesByAColumnVector) {
  Matrix c(2, 1);
  // Row 1 gives 2 - 4 + 3 = 1, row 2 gives -2 - 1 + 4 = 1.
  matrix::MatrixProduct(2, 3, 1, FromRows({{1, 2, 3}, {-1, 0.5f, 4}}), FromRows({{2}, {-2}, {1}}), c);
  ExpectSame(c, FromRows({{1}, {1}}));
}

TEST(MatrixProductTest, SumsTheTermsInOrderRoundingAfterEach) {
  // 1 + 1E8 rounds to 1E8 in single, so the 1 is lost; summed the other way, or in one
  // extended expression, it would survive.
  Matrix c(1, 1);
  matrix::MatrixProduct(1, 3, 1, FromRows({{1.0f, 1e8f, -1e8f}}), FromRows({{1}, {1}, {1}}), c);
  EXPECT_EQ(c(1, 1), 0.0f);
}

TEST(MatrixProductTest, FullProductAndResultMatrixOfItsOwn) {
  const Matrix a = FromRows({{1, 2}, {3, 4}});
  const Matrix b = FromRows({{0, 1, 2}, {1, 0, -1}});
  Matrix c(2, 3);
  c(1, 1) = 99.0f;  // cleared before the sum
  // Element (1, 1) is 1*0 + 2*1 = 2; had the old 99 stayed in the sum, it would be 101.
  matrix::MatrixProduct(2, 2, 3, a, b, c);
  ExpectSame(c, FromRows({{2, 1, 0}, {4, 3, 2}}));

  Matrix square = FromRows({{1, 2}, {3, 4}});
  // The result may be neither factor: clearing and filling it would destroy elements that later
  // sums still read.
  EXPECT_THROW(matrix::MatrixProduct(2, 2, 2, square, a, square), std::invalid_argument);
  EXPECT_THROW(matrix::MatrixProduct(2, 2, 2, a, square, square), std::invalid_argument);
}

TEST(MatrixNormTest, FrobeniusNormAndCountZero) {
  float r = -1.0f;
  // The root of 9 + 16 is exactly 5, and so is the root of 1 + 4 + 4 + 16 in the next call.
  matrix::MatrixNorm(2, FromRows({{3, 0}, {0, -4}}), r);
  EXPECT_EQ(r, 5.0f);
  matrix::MatrixNorm(2, FromRows({{1, 2}, {2, 4}}), r);
  EXPECT_EQ(r, 5.0f);
  matrix::MatrixNorm(0, Matrix(), r);
  EXPECT_EQ(r, 0.0f);
}

TEST(InvertMatrixTest, IdentityStaysAndHasDeterminantOne) {
  Matrix g = Identity(4);
  float det = 0.0f;
  matrix::InvertMatrix(4, g, det);
  ExpectSame(g, Identity(4));
  EXPECT_EQ(det, 1.0f);
}

// Permutation matrices need row exchanges; the determinant keeps their true sign and the
// inverse is the transpose.
struct PermutationCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only characters
  // valid in an identifier.
  const char* name;
  Matrix g;
  float det;
};

class InvertPermutationTest : public ::testing::TestWithParam<PermutationCase> {};

TEST_P(InvertPermutationTest, InverseIsTheTransposeWithTheTrueSign) {
  const PermutationCase& c = GetParam();
  const int m = c.g.rows();
  // The parameter is const and its matrix is still needed for the transpose, so the inversion runs
  // on a copy.
  Matrix g = c.g;
  Matrix transpose(m, m);
  matrix::TransposeMatrix(static_cast<std::int16_t>(m), static_cast<std::int16_t>(m), c.g, transpose);
  float det = 0.0f;
  matrix::InvertMatrix(static_cast<std::int16_t>(m), g, det);
  // Exact comparison holds because the elimination meets only 0, 1 and -1, which single arithmetic
  // handles without rounding.
  ExpectSame(g, transpose);
  EXPECT_EQ(det, c.det);
}

// An even number of row exchanges gives 1, an odd number -1. Cycle3 takes two exchanges to reach
// the identity, Exchange3 only the one of rows 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Permutations, InvertPermutationTest,
    ::testing::Values(PermutationCase{"Exchange2", FromRows({{0, 1}, {1, 0}}), -1.0f},
                      PermutationCase{"Cycle3", FromRows({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}), 1.0f},
                      PermutationCase{"Exchange3", FromRows({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}), -1.0f},
                      PermutationCase{"TwoExchanges4",
                                      FromRows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}), 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(InvertMatrixTest, GeneralMatrixGivesInverseAndSignedDeterminant) {
  const Matrix original = FromRows({{4, 7}, {2, 6}});
  Matrix g = original;
  float det = 0.0f;
  matrix::InvertMatrix(2, g, det);
  EXPECT_NEAR(det, 10.0f, 1e-5f);
  // With determinant 4*6 - 7*2 = 10 the inverse is {6, -7}, {-2, 4} divided by 10.
  ExpectSame(g, FromRows({{0.6f, -0.7f}, {-0.2f, 0.4f}}), 1e-6f);

  // The same rows exchanged: 2*7 - 6*4 = -10, so only the sign of the determinant changes.
  Matrix swapped = FromRows({{2, 6}, {4, 7}});
  matrix::InvertMatrix(2, swapped, det);
  EXPECT_NEAR(det, -10.0f, 1e-5f);
}

TEST(InvertMatrixTest, ProductWithTheOriginalIsTheIdentity) {
  const Matrix original = FromRows({{2, -1, 0, 3}, {1, 4, -2, 0.5f}, {0, 1, 5, -1}, {3, 0, 1, 2}});
  Matrix inverse = original;
  float det = 0.0f;
  matrix::InvertMatrix(4, inverse, det);
  // Expanding along the first row gives 2*48.5 + 9.5 - 3*67 = -94.5.
  EXPECT_NEAR(det, -94.5f, 1e-3f);
  Matrix product(4, 4);
  matrix::MatrixProduct(4, 4, 4, original, inverse, product);
  ExpectSame(product, Identity(4), 1e-5f);
}

TEST(InvertMatrixTest, ZeroRowIsSingular) {
  Matrix g = FromRows({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
  float det = 1.0f;
  matrix::InvertMatrix(3, g, det);
  // Only the determinant is checked; what a singular matrix leaves in g is not relied on here.
  EXPECT_EQ(det, 0.0f);
}

TEST(InvertMatrixTest, LastLargestElementIsThePivotAndAZeroPivotEndsAtOnce) {
  // All four elements tie: the scan ends on (2, 2), which becomes the first pivot. The second
  // pivot, at (1, 1), is then 0: it is set to 1 and the routine ends there.
  Matrix g = FromRows({{1, 1}, {1, 1}});
  float det = 1.0f;
  matrix::InvertMatrix(2, g, det);
  EXPECT_EQ(det, 0.0f);
  // Only the step for pivot (2, 2) has been applied: it turns (1, 2) into -1, leaves (2, 1) at 1
  // and makes (1, 1) 1 - 1*1 = 0, which is then replaced by 1.
  ExpectSame(g, FromRows({{1, -1}, {1, 1}}));
}

TEST(InvertMatrixTest, TinyDeterminantCountsAsZeroButTheInverseIsFormed) {
  Matrix g = FromRows({{1e-4f, 0}, {0, 1e-4f}});
  float det = 1.0f;
  matrix::InvertMatrix(2, g, det);
  // The product of the pivots is about 1E-8 and is reported as 0, so a zero determinant alone does
  // not tell a caller that g holds no inverse.
  EXPECT_EQ(det, 0.0f);
  ExpectSame(g, FromRows({{1e4f, 0}, {0, 1e4f}}), 0.01f);
}

TEST(InvertMatrixTest, DeterminantJustAboveTheThresholdIsKept) {
  Matrix g = FromRows({{1e-3f, 0}, {0, 1e-3f}});
  float det = 0.0f;
  matrix::InvertMatrix(2, g, det);
  // About 1E-6 is kept while 1E-8 in the test above becomes 0, so the two tests enclose the
  // threshold.
  EXPECT_NEAR(det, 1e-6f, 1e-12f);
}

TEST(InvertMatrixTest, CountZeroTouchesNothing) {
  Matrix g = FromRows({{5}});
  float det = 0.0f;
  matrix::InvertMatrix(0, g, det);
  // With no pivots the determinant is the empty product, 1, although g itself is not empty.
  EXPECT_EQ(det, 1.0f);
  EXPECT_EQ(g(1, 1), 5.0f);
}

TEST(InvertMatrixTest, MatrixOfNaNHasNoPivotAndCountsAsSingular) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Matrix g = FromRows({{nan, nan}, {nan, nan}});
  float det = 1.0f;
  // Comparisons with NaN are false, so a search for the largest element never selects one.
  matrix::InvertMatrix(2, g, det);
  EXPECT_EQ(det, 0.0f);
}

}  // namespace

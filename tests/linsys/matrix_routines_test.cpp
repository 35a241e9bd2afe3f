// The shared matrix routines: order of the operations, Gauss-Jordan inversion and its determinant.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

#include "matrix_routines.h"

namespace {

using matrix::Matrix;

// The column count comes from the first row alone: a longer later row runs into the index check of
// Matrix and throws, and a shorter one leaves zeros at its end. An empty list gives a 0 by 0
// matrix, and the test of r keeps begin() from being dereferenced then.
Matrix FromRows(std::initializer_list<std::initializer_list<float>> rows) {
  const int r = static_cast<int>(rows.size());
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

// Only the diagonal is written; the rest relies on a new Matrix being filled with zeros.
Matrix Identity(int n) {
  Matrix m(n, n);
  for (int i = 1; i <= n; ++i) m(i, i) = 1.0f;
  return m;
}

// A tolerance of 0 asks for equal values, under which -0 equals 0 and NaN equals nothing. The
// shape is asserted first so that the loops cannot index outside `actual`; a failed ASSERT leaves
// this helper only, and the calling test goes on.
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
  // Element (3, 1) lay outside the old 2 by 3 shape, so it has to read as 0 after the change.
  m.Resize(3, 1);
  EXPECT_EQ(m.rows(), 3);
  EXPECT_EQ(m.columns(), 1);
  EXPECT_EQ(m(3, 1), 0.0f);
}

TEST(BasisMatrixTest, PowersOfEachValueAlongTheRow) {
  // The row of 0 also fixes 0^0 as 1. All these powers are exact in binary, so no tolerance is
  // needed.
  const Matrix x = FromRows({{0.0f}, {2.0f}, {-1.5f}});
  Matrix f(3, 4);
  matrix::BasisMatrix(3, 4, x, f);
  ExpectSame(f, FromRows({{1, 0, 0, 0}, {1, 2, 4, 8}, {1, -1.5f, 2.25f, -3.375f}}));
}

// Each element as the single of powl's power, bit for bit: the powers are multiplied up along the
// row and powl decides only near a boundary between two singles.
void ExpectPowlSingles(const Matrix& x, int m) {
  Matrix f(x.rows(), m);
  matrix::BasisMatrix(static_cast<std::int16_t>(x.rows()), static_cast<std::int16_t>(m), x, f);
  for (int i = 1; i <= x.rows(); ++i) {
    for (int j = 1; j <= m; ++j) {
      // The power is taken in long double and rounded to single once, which is the reference for
      // every element.
      const float want = static_cast<float>(std::pow(static_cast<long double>(x(i, 1)), static_cast<long double>(j - 1)));
      // NaN has many bit patterns, so only its being NaN is compared.
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(f(i, j))) << x(i, 1) << "^" << j - 1;
      } else {
        // Comparing bits tells -0 from 0, which == would not: -0 to the power 1 must stay -0, and
        // its square must be +0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f(i, j)), std::bit_cast<std::uint32_t>(want))
            << std::hexfloat << x(i, 1) << "^" << j - 1 << ": " << f(i, j) << " against " << want;
      }
    }
  }
}

TEST(BasisMatrixTest, EveryPowerIsTheSingleOfPowl) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Zeros, exact powers, the points' range, values whose powers leave the single range both ways,
  // singles whose squares lie exactly halfway between two singles (1 + 2^-12) or next to such a
  // point, and the values that are no number.
  const std::vector<float> bases = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -1.5f, 0.1f, 3.0f, 9.99f, 0x1.fffffep+3f,
                                    1e-30f, 1e30f, -7e12f, 1e-45f, 0x1p-126f, std::numeric_limits<float>::max(),
                                    1.0f + 0x1p-12f, -(1.0f + 0x1p-12f), 1.0f + 0x1p-12f + 0x1p-23f, kInf, -kInf,
                                    std::numeric_limits<float>::quiet_NaN()};
  Matrix x(static_cast<int>(bases.size()), 1);
  for (std::size_t i = 0; i < bases.size(); ++i) x(static_cast<int>(i) + 1, 1) = bases[i];
  // 40 columns reach the powers 0 to 39: 9.99 is still finite at the 38th, about 9.6E37, and
  // overflows to infinity at the 39th, while 1E-30 underflows to 0 at its square.
  ExpectPowlSingles(x, 40);
}

TEST(BasisMatrixTest, PointsTheGeneratorCanDrawGiveTheSinglesOfPowl) {
  // x = 10 * state / 2^24 as expdata draws its points, for a spread of the 2^24 states (each of
  // them, through the powers 0 to 15, gives powl's single), and the printed points i / 100.
  std::vector<float> points;
  // The step gives 16433 states, and the printed points add 1001. The sum, 17434, must stay within
  // 32767, because ExpectPowlSingles casts the row count to 16 bits; a step of 500 would already
  // be too fine.
  for (std::uint32_t state = 0; state < (1u << 24); state += 1021) {
    // A state below 2^24 is exact in single and so is its division by 2^24, so the only rounding
    // to single is the one after the multiplication by 10.
    points.push_back(static_cast<float>(10 * static_cast<long double>(static_cast<float>(state) / 16777216.0f)));
  }
  for (int i = 0; i <= 1000; ++i) {
    char text[8];
    // i = 305 becomes "3.05"; the longest text, "10.00", takes 6 of the 8 bytes with its end mark.
    std::snprintf(text, sizeof text, "%d.%02d", i / 100, i % 100);
    points.push_back(std::strtof(text, nullptr));
  }
  Matrix x(static_cast<int>(points.size()), 1);
  for (std::size_t i = 0; i < points.size(); ++i) x(static_cast<int>(i) + 1, 1) = points[i];
  ExpectPowlSingles(x, 16);
}

TEST(MatrixRoutinesTest, CountsBeyondAMatrixShapeAreRefusedBeforeAnythingIsWritten) {
  const Matrix a = FromRows({{1, 2}, {3, 4}});
  Matrix small(1, 1);
  small(1, 1) = 7;
  float det = 0, r = 0;
  EXPECT_THROW(matrix::BasisMatrix(2, 2, a, small), std::out_of_range);
  EXPECT_THROW(matrix::TransposeMatrix(2, 2, a, small), std::out_of_range);
  EXPECT_THROW(matrix::MatrixProduct(2, 2, 2, a, a, small), std::out_of_range);
  EXPECT_THROW(matrix::MatrixProduct(2, 3, 1, a, a, small), std::out_of_range);
  EXPECT_THROW(matrix::MatrixNorm(2, small, r), std::out_of_range);
  EXPECT_THROW(matrix::InvertMatrix(2, small, det), std::out_of_range);
  // A routine that threw only on reaching the missing element would have changed this one first:
  // BasisMatrix, for one, would have left x^0 = 1 here.
  EXPECT_EQ(small(1, 1), 7.0f);
  // Counts of 0 reach no element at all.
  matrix::BasisMatrix(5, 0, small, small);
  matrix::MatrixProduct(0, 9, 9, a, a, small);
  EXPECT_EQ(small(1, 1), 7.0f);
}

TEST(TransposeMatrixTest, ExchangesRowsAndColumns) {
  Matrix b(3, 2);
  // The counts are those of the source, 2 rows by 3 columns, so the result needs the shape 3 by 2.
  matrix::TransposeMatrix(2, 3, FromRows({{1, 2, 3}, {4, 5, 6}}), b);
  ExpectSame(b, FromRows({{1, 4}, {2, 5}, {3, 6}}));
}

TEST(MatrixProductTest, MultipliesByAColumnVector) {
  Matrix c(2, 1);
  // Row 1 gives 2 - 4 + 3 = 1 and row 2 gives -2 - 1 + 4 = 1.
  matrix::MatrixProduct(2, 3, 1, FromRows({{1, 2, 3}, {-1, 0.5f, 4}}), FromRows({{2}, {-2}, {1}}), c);
  ExpectSame(c, FromRows({{1}, {1}}));
}

TEST(MatrixProductTest, SumsTheTermsInOrderRoundingAfterEach) {
  // 1 + 1E8 rounds to 1E8 in single, so the 1 is lost; summed the other way, or in one
  // extended expression, it would survive.
  Matrix c(1, 1);
  // Singles near 1E8 lie 8 apart, so the running sum goes 1, 1E8, 0.
  matrix::MatrixProduct(1, 3, 1, FromRows({{1.0f, 1e8f, -1e8f}}), FromRows({{1}, {1}, {1}}), c);
  EXPECT_EQ(c(1, 1), 0.0f);
}

TEST(MatrixProductTest, FullProductAndResultMatrixOfItsOwn) {
  const Matrix a = FromRows({{1, 2}, {3, 4}});
  const Matrix b = FromRows({{0, 1, 2}, {1, 0, -1}});
  Matrix c(2, 3);
  c(1, 1) = 99.0f;  // cleared before the sum
  matrix::MatrixProduct(2, 2, 3, a, b, c);
  ExpectSame(c, FromRows({{2, 1, 0}, {4, 3, 2}}));

  Matrix square = FromRows({{1, 2}, {3, 4}});
  // The result may not be either factor, since writing it would destroy elements that later sums
  // still need.
  EXPECT_THROW(matrix::MatrixProduct(2, 2, 2, square, a, square), std::invalid_argument);
  EXPECT_THROW(matrix::MatrixProduct(2, 2, 2, a, square, square), std::invalid_argument);
}

TEST(MatrixNormTest, FrobeniusNormAndCountZero) {
  float r = -1.0f;
  matrix::MatrixNorm(2, FromRows({{3, 0}, {0, -4}}), r);
  EXPECT_EQ(r, 5.0f);
  // 1 + 4 + 4 + 16 = 25, whose root is exact.
  matrix::MatrixNorm(2, FromRows({{1, 2}, {2, 4}}), r);
  EXPECT_EQ(r, 5.0f);
  // r still holds 5 here, so the 0 shows that a count of 0 assigns the result and does not just
  // return.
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
  // Becomes the suffix of the test's name, so it must be unique in the list and hold only letters,
  // digits or underscores.
  const char* name;
  Matrix g;
  float det;
};

class InvertPermutationTest : public ::testing::TestWithParam<PermutationCase> {};

TEST_P(InvertPermutationTest, InverseIsTheTransposeWithTheTrueSign) {
  const PermutationCase& c = GetParam();
  const int m = c.g.rows();
  // The inversion overwrites its argument, so it works on a copy and the parameter stays whole for
  // the transpose.
  Matrix g = c.g;
  Matrix transpose(m, m);
  matrix::TransposeMatrix(static_cast<std::int16_t>(m), static_cast<std::int16_t>(m), c.g, transpose);
  float det = 0.0f;
  matrix::InvertMatrix(static_cast<std::int16_t>(m), g, det);
  // The elements are only 0 and 1, so the elimination rounds nothing and the comparison can be
  // exact.
  ExpectSame(g, transpose);
  EXPECT_EQ(det, c.det);
}

INSTANTIATE_TEST_SUITE_P(
    Permutations, InvertPermutationTest,
    ::testing::Values(PermutationCase{"Exchange2", FromRows({{0, 1}, {1, 0}}), -1.0f},
                      PermutationCase{"Cycle3", FromRows({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}), 1.0f},
                      PermutationCase{"Exchange3", FromRows({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}), -1.0f},
                      PermutationCase{"TwoExchanges4",
                                      FromRows({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}), 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(InvertMatrixTest, GeneralMatrixGivesInverseAndSignedDeterminant) {
  // The determinant is 4 * 6 - 7 * 2 = 10, and the inverse is {6, -7}, {-2, 4} divided by 10.
  const Matrix original = FromRows({{4, 7}, {2, 6}});
  Matrix g = original;
  float det = 0.0f;
  matrix::InvertMatrix(2, g, det);
  EXPECT_NEAR(det, 10.0f, 1e-5f);
  ExpectSame(g, FromRows({{0.6f, -0.7f}, {-0.2f, 0.4f}}), 1e-6f);

  // The same rows exchanged: only the sign of the determinant may change.
  Matrix swapped = FromRows({{2, 6}, {4, 7}});
  matrix::InvertMatrix(2, swapped, det);
  EXPECT_NEAR(det, -10.0f, 1e-5f);
}

TEST(InvertMatrixTest, ProductWithTheOriginalIsTheIdentity) {
  const Matrix original = FromRows({{2, -1, 0, 3}, {1, 4, -2, 0.5f}, {0, 1, 5, -1}, {3, 0, 1, 2}});
  Matrix inverse = original;
  float det = 0.0f;
  matrix::InvertMatrix(4, inverse, det);
  EXPECT_NEAR(det, -94.5f, 1e-3f);
  Matrix product(4, 4);
  // The product needs the untouched original and a third matrix, because InvertMatrix works in
  // place and MatrixProduct refuses a factor as its result.
  matrix::MatrixProduct(4, 4, 4, original, inverse, product);
  ExpectSame(product, Identity(4), 1e-5f);
}

TEST(InvertMatrixTest, ZeroRowIsSingular) {
  Matrix g = FromRows({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
  // Starts at 1 so that the 0 can only come from the routine.
  float det = 1.0f;
  matrix::InvertMatrix(3, g, det);
  EXPECT_EQ(det, 0.0f);
}

TEST(InvertMatrixTest, LastLargestElementIsThePivotAndAZeroPivotEndsAtOnce) {
  // All four elements tie: the scan ends on (2, 2), which becomes the first pivot. The second
  // pivot, at (1, 1), is then 0: it is set to 1 and the routine ends there.
  Matrix g = FromRows({{1, 1}, {1, 1}});
  float det = 1.0f;
  matrix::InvertMatrix(2, g, det);
  EXPECT_EQ(det, 0.0f);
  // The first pivot, 1 at (2, 2), turns (1, 2) into -1 and (1, 1) into 1 - 1 * 1 = 0. Setting that
  // 0 to 1 gives the matrix expected here, which is no inverse; callers have to look at the
  // determinant.
  ExpectSame(g, FromRows({{1, -1}, {1, 1}}));
}

TEST(InvertMatrixTest, TinyDeterminantCountsAsZeroButTheInverseIsFormed) {
  Matrix g = FromRows({{1e-4f, 0}, {0, 1e-4f}});
  float det = 1.0f;
  matrix::InvertMatrix(2, g, det);
  // The product of the pivots is 1E-8, reported as 0, so a determinant of 0 does not by itself
  // mean that the elimination stopped early.
  EXPECT_EQ(det, 0.0f);
  // Singles near 1E4 are about 0.001 apart, so the tolerance leaves room for some ten steps of
  // rounding.
  ExpectSame(g, FromRows({{1e4f, 0}, {0, 1e4f}}), 0.01f);
}

TEST(InvertMatrixTest, DeterminantJustAboveTheThresholdIsKept) {
  Matrix g = FromRows({{1e-3f, 0}, {0, 1e-3f}});
  float det = 0.0f;
  matrix::InvertMatrix(2, g, det);
  // 1E-6 has to survive where 1E-8 in the test before did not. The tolerance is far below the
  // value, so a result of 0 would fail.
  EXPECT_NEAR(det, 1e-6f, 1e-12f);
}

TEST(InvertMatrixTest, CountZeroTouchesNothing) {
  Matrix g = FromRows({{5}});
  float det = 0.0f;
  matrix::InvertMatrix(0, g, det);
  // With no pivots the determinant is the empty product, 1, and it is written even though the
  // matrix is left alone.
  EXPECT_EQ(det, 1.0f);
  EXPECT_EQ(g(1, 1), 5.0f);
}

// Ordering comparisons with NaN are false, so a search for the largest element finds none. The
// determinant must then be a plain 0, not NaN, which a caller's test against 0 would miss.
TEST(InvertMatrixTest, MatrixOfNaNHasNoPivotAndCountsAsSingular) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Matrix g = FromRows({{nan, nan}, {nan, nan}});
  float det = 1.0f;
  matrix::InvertMatrix(2, g, det);
  EXPECT_EQ(det, 0.0f);
}

}  // namespace

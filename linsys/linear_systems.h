// The two linear systems of a linsys variant: generation from the variant's draws, the right-hand
// sides and the row order in which the second system is shown.
#pragma once
#include <array>

#include "matrix_routines.h"
#include "variant_random.h"

namespace linsys {

inline constexpr int kUnknowns = 4;

// A x = b with A 4 x 4, x and b 4 x 1. x is the exact solution the system was built from.
struct LinearSystem {
  matrix::Matrix a{kUnknowns, kUnknowns};
  matrix::Matrix x{kUnknowns, 1};
  matrix::Matrix b{kUnknowns, 1};
};

// The draws of one variant: every draw passes the variant number to the generator, which
// steps it for every usable (positive, not tiny) number.
class Draws {
 public:
  // Throws std::invalid_argument for a variant number with which draws would not step the
  // generator: the redraw loops could then never end.
  Draws(frame::VariantRandom& random, float v);

  // c1 * r + c0 for the next draw r, rounded once to single; drawn again while it is 0.
  float NonZero(float c1, float c0);

 private:
  frame::VariantRandom& random_;
  float v_;
};

// The four column sums of A, each summed from 0 down the column with a rounding after every
// term, are pairwise different.
bool ColumnSumsDiffer(const matrix::Matrix& a);

// System for Gauss's method: rows of coefficients 10r - 5, each followed by its x(i) = 10r - 5,
// all drawn again until the column sums differ.
LinearSystem GenerateGaussSystem(Draws& draws);

// System for the Gauss-Seidel method: row i has the diagonal coefficient 25r - 12.5, the others
// 5r - 2.5, and is drawn again until |A(i, i)| exceeds the sum of the others' magnitudes; then
// x(i) = 10r - 5. The whole system is drawn again until the column sums differ.
LinearSystem GenerateSeidelSystem(Draws& draws);

// The generated rows of the Gauss-Seidel system in the order they are shown, 1-based.
using RowOrder = std::array<int, kUnknowns>;

// Selector 1 to 4 of the row order: the last n of 1 to 4 for which v / n, rounded to single,
// is a whole number. A variant number that is not whole passes none of the tests and selects
// 1, the order of the odd whole numbers.
int RowOrderSelector(float v);
const RowOrder& ShownRowOrder(int selector);

struct Assignment {
  LinearSystem gauss;
  LinearSystem seidel;
  RowOrder seidelRows{};
};

// Both systems of variant v, drawn from the generator the task loop has just reseeded.
Assignment GenerateAssignment(frame::VariantRandom& random, float v);

// Variant v as the program draws it, from the generator each cycle starts with.
Assignment VariantOf(float v);

}  // namespace linsys

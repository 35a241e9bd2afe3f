/*
 * Draws both systems from one generator, whose state passes from each draw to the next. The Gauss
 * system comes first, so an added, dropped or moved draw changes the values that follow it, the
 * second system included. Rejected rows and matrices also use up draws. Each right-hand side is
 * formed only after its system has been accepted.
 */
#include "linear_systems.h"
#include "arithmetic.h"

#include <cmath>
#include <stdexcept>

namespace linsys {

namespace {

using frame::Extended;
using matrix::Matrix;

// Needs a and x in their final state; a later redraw would leave b out of step.
void FormRightHandSide(LinearSystem& system) {
  matrix::MatrixProduct(kUnknowns, kUnknowns, 1, system.a, system.x, system.b);
}

// Draws row i of the Gauss-Seidel system until its diagonal is strictly dominant.
void DrawDominantRow(Draws& draws, Matrix& a, int i) {
  for (;;) {
    float offDiagonal = 0.0f;
    float diagonal = 0.0f;
    for (int j = 1; j <= kUnknowns; ++j) {
      if (j == i) {
        a(i, j) = draws.NonZero(25.0f, -12.5f);
        diagonal = std::fabs(a(i, j));
      } else {
        a(i, j) = draws.NonZero(5.0f, -2.5f);
        // Added in extended precision but rounded to single after every term; the rounded sum
        // decides whether the row is drawn again.
        offDiagonal = static_cast<float>(std::fabs(static_cast<Extended>(a(i, j))) + offDiagonal);
      }
    }
    if (diagonal > offDiagonal) return;
  }
}

}  // namespace

Draws::Draws(frame::VariantRandom& random, float v) : random_(random), v_(v) {
  if (!frame::StepsGenerator(v)) throw std::invalid_argument("variant number does not step the generator");
}

float Draws::NonZero(float c1, float c0) {
  for (;;) {
    const float value = static_cast<float>(static_cast<Extended>(random_(v_)) * c1 + c0);
    if (value != 0.0f) return value;
  }
}

bool ColumnSumsDiffer(const Matrix& a) {
  std::array<float, kUnknowns> sums{};
  for (int j = 1; j <= kUnknowns; ++j) {
    float sum = 0.0f;
    for (int i = 1; i <= kUnknowns; ++i) sum = static_cast<float>(static_cast<Extended>(sum) + a(i, j));
    sums[j - 1] = sum;
  }
  for (int j = 0; j < kUnknowns; ++j) {
    for (int k = j + 1; k < kUnknowns; ++k) {
      // An exact comparison of the rounded sums, without a tolerance.
      if (sums[j] == sums[k]) return false;
    }
  }
  return true;
}

LinearSystem GenerateGaussSystem(Draws& draws) {
  LinearSystem system;
  // A rejected matrix takes its x with it, so each new round costs at least 20 draws.
  do {
    for (int i = 1; i <= kUnknowns; ++i) {
      for (int j = 1; j <= kUnknowns; ++j) system.a(i, j) = draws.NonZero(10.0f, -5.0f);
      system.x(i, 1) = draws.NonZero(10.0f, -5.0f);
    }
  } while (!ColumnSumsDiffer(system.a));
  FormRightHandSide(system);
  return system;
}

LinearSystem GenerateSeidelSystem(Draws& draws) {
  LinearSystem system;
  do {
    for (int i = 1; i <= kUnknowns; ++i) {
      DrawDominantRow(draws, system.a, i);
      system.x(i, 1) = draws.NonZero(10.0f, -5.0f);
    }
  } while (!ColumnSumsDiffer(system.a));
  FormRightHandSide(system);
  return system;
}

// Later hits overwrite earlier ones: 6 divides evenly by 1, 2 and 3 but gives 1.5 for 4, so the
// selector is 3; 12 gives 4 and 5 gives 1.
int RowOrderSelector(float v) {
  int selector = 1;
  for (int n = 1; n <= kUnknowns; ++n) {
    const auto quotient = static_cast<float>(static_cast<Extended>(v) / n);
    if (quotient - std::trunc(quotient) == 0.0f) selector = n;
  }
  return selector;
}

const RowOrder& ShownRowOrder(int selector) {
  static constexpr std::array<RowOrder, kUnknowns> kOrders = {{
      {3, 4, 1, 2},
      {2, 4, 1, 3},
      {2, 3, 4, 1},
      {2, 4, 3, 1},
  }};
  // Tested before the cast, since the selector counts from 1 and the table from 0.
  if (selector < 1 || selector > kUnknowns) throw std::out_of_range("row-order selector outside 1 to 4");
  return kOrders[static_cast<std::size_t>(selector - 1)];
}

Assignment GenerateAssignment(frame::VariantRandom& random, float v) {
  // Holds a reference to `random`, so both systems continue one sequence, and the caller's
  // generator has moved on afterwards.
  Draws draws(random, v);
  Assignment assignment;
  assignment.gauss = GenerateGaussSystem(draws);
  assignment.seidel = GenerateSeidelSystem(draws);
  assignment.seidelRows = ShownRowOrder(RowOrderSelector(v));
  return assignment;
}

Assignment VariantOf(float v) {
  frame::VariantRandom random = frame::VariantRandom::ForVariant(v);
  return GenerateAssignment(random, v);
}

}  // namespace linsys

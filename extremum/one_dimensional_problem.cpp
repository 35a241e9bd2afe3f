#include "one_dimensional_problem.h"
#include "arithmetic.h"

#include <cmath>
#include <utility>

namespace extremum {
namespace {

using frame::Extended;

// The attempt's steps up to the coefficients; false when one of them is 0.
bool DrawCoefficients(frame::VariantRandom& random, OneDimensionalProblem& problem) {
  problem.p = static_cast<float>(Extended{5} * random() - Extended{2.5});
  problem.q = static_cast<float>((static_cast<Extended>(problem.p) + 3) + Extended{0.5} * random());
  // Both constants are single-precision values (0.699999988 and 0.649999976).
  problem.a = static_cast<float>(static_cast<Extended>(0.7f) * random() + 0.65f);
  if (random() > 0.5f) problem.a = -problem.a;
  problem.draws += 4;
  problem.b = static_cast<float>(-static_cast<Extended>(problem.p) - problem.q);
  problem.c = static_cast<float>(static_cast<Extended>(problem.p) * problem.q);
  problem.c = static_cast<float>(static_cast<Extended>(problem.c) * problem.a);
  problem.b = static_cast<float>(static_cast<Extended>(problem.b) * problem.a);
  return problem.a != 0 && problem.b != 0 && problem.c != 0;
}

// The attempt's remaining steps; false when the interval is centred on the vertex.
bool DrawInterval(frame::VariantRandom& random, OneDimensionalProblem& problem) {
  const Extended a = problem.a, b = problem.b, c = problem.c;
  // a*(X - p)*(X - q) has a discriminant of at least 9*a*a, so the root is real.
  const auto d = static_cast<float>(std::sqrt(b * b - 4 * a * c));
  problem.x1 = static_cast<float>((-b - d) / (2 * a));
  problem.x2 = static_cast<float>((-b + d) / (2 * a));
  if (problem.x1 > problem.x2) std::swap(problem.x1, problem.x2);
  problem.left = static_cast<float>(static_cast<Extended>(problem.x1) - random());
  problem.right = static_cast<float>(static_cast<Extended>(problem.x2) + random());
  problem.draws += 2;
  problem.right = static_cast<float>(std::floor(Extended{10} * problem.right) / 10);
  problem.left = static_cast<float>(std::floor(Extended{10} * problem.left) / 10);
  problem.vertex = static_cast<float>(-b / (2 * a));
  const auto sum = static_cast<float>(static_cast<Extended>(problem.left) + problem.right);
  return sum != Extended{2} * problem.vertex;
}

}  // namespace

OneDimensionalProblem DrawOneDimensionalProblem(frame::VariantRandom& random) {
  OneDimensionalProblem problem;
  // Every draw steps the generator and its period is 2^24, so an accepted attempt comes.
  for (;;) {
    ++problem.attempts;
    if (DrawCoefficients(random, problem) && DrawInterval(random, problem)) return problem;
  }
}

}  // namespace extremum

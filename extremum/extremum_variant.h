// Everything a variant of extremum draws, in the order it is drawn.
#pragma once
#include "one_dimensional_problem.h"
#include "search_method.h"
#include "two_variable_problem.h"
#include "variant_random.h"

namespace extremum {

struct Variant {
  OneDimensionalProblem line;
  TwoVariableProblem plane;
  Minimum reference;
  SearchMethod method = SearchMethod::SteepestDescent;
};

// Draws variant v from the generator just reseeded with -v: one draw with v as argument
// whose value is not used, the one-dimensional problem, then the two-variable problem.
Variant GenerateVariant(frame::VariantRandom& random, float v);

// Variant v as the program draws it, from the generator each cycle starts with.
Variant VariantOf(float v);

// The check's one line: the residual of the student's minimum against the variant's.
frame::Residual Check(const Variant& variant, const Minimum& answers);

}  // namespace extremum

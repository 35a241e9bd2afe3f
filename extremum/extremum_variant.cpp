#include "extremum_variant.h"

namespace extremum {

Variant GenerateVariant(frame::VariantRandom& random, float v) {
  Variant variant;
  random(v);  // drawn and not used; it shifts every later value by one
  variant.line = DrawOneDimensionalProblem(random);
  variant.plane = DrawTwoVariableProblem(random);
  variant.reference = ReferenceMinimum(variant.plane);
  variant.method = MethodOf(v);
  return variant;
}

Variant VariantOf(float v) {
  frame::VariantRandom random = frame::VariantRandom::ForVariant(v);
  return GenerateVariant(random, v);
}

frame::Residual Check(const Variant& variant, const Minimum& answers) {
  return MinimumResidual(variant.reference, answers);
}

}  // namespace extremum

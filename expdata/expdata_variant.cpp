/*
 * Draws both tasks of a variant from one generator, which is reseeded between them.
 */
#include "expdata_variant.h"

namespace expdata {

ExpdataVariant GenerateVariant(frame::VariantRandom& random, float v) {
  ExpdataVariant variant;
  variant.statistics = RunStatisticsTask(random);
  random(-v);
  // The size must be drawn before the data, since both advance the same generator.
  const ModelSize size = DrawModelSize(random);
  variant.model = DrawModelData(random, size);
  return variant;
}

ExpdataVariant VariantOf(float v) {
  frame::VariantRandom random;
  random(-v);
  return GenerateVariant(random, v);
}

}  // namespace expdata

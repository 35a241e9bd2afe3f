/*
 * Draws both tasks of a variant from one generator and later turns a student's answers into the
 * check's lines, fitting the model only then, for the degree typed.
 */
#include "expdata_variant.h"

namespace expdata {

ExpdataVariant GenerateVariant(frame::VariantRandom& random, float v) {
  ExpdataVariant variant;
  variant.statistics = RunStatisticsTask(random);
  random = frame::VariantRandom::ForVariant(v);
  // The size must take the first draws after the reseed; drawn later, it would shift every point
  // and coefficient.
  const ModelSize size = DrawModelSize(random);
  variant.model = DrawModelData(random, size);
  return variant;
}

ExpdataVariant VariantOf(float v) {
  frame::VariantRandom random = frame::VariantRandom::ForVariant(v);
  return GenerateVariant(random, v);
}

CheckLines Check(const ExpdataVariant& variant, const StatisticsAnswers& task1, const ModelAnswers& task2) {
  CheckLines lines;
  // With 12 points, degree 11 still gets both residuals, 12 gets the remarks, and 0 leaves model
  // and fit empty.
  lines.decision = DecideDegreeCheck(task2.degree, variant.model.size.points);
  switch (lines.decision) {
    case DegreeCheck::StatisticsOnly:
      lines.statistics = StatisticsResidual(variant.statistics, task1);
      break;
    case DegreeCheck::Remarks:
      lines.statistics = Residual::WithRemark(kPatienceRemark);
      lines.model = Residual::WithRemark(kStudyRemark);
      break;
    case DegreeCheck::BothResiduals:
      lines.statistics = StatisticsResidual(variant.statistics, task1);
      lines.fit = FitModel(variant.model, task2.degree);
      // Reads d + 1 coefficients from the answers with at(), so a shorter list throws.
      lines.model = ModelResidual(*lines.fit, task2);
      break;
  }
  return lines;
}

}  // namespace expdata

// Both tasks of an expdata variant, drawn as the program draws them: what the assignment
// shows, what the reference listing formats and what the check compares.
#pragma once
#include <optional>

#include "polynomial_task.h"
#include "statistics_task.h"
#include "variant_random.h"

namespace expdata {

struct ExpdataVariant {
  StatisticsTask statistics;  // task 1, with every pass of its reference
  ModelData model;            // task 2: the data table; FitModel gives the fit of any degree
};

// Both tasks from a generator just reseeded with -v. Task 2 depends on the variant alone,
// not on the draws that task 1 needed: the generator is reseeded with -v again for it.
ExpdataVariant GenerateVariant(frame::VariantRandom& random, float v);

// Variant v from a fresh generator: the same as the program's for every usable v.
ExpdataVariant VariantOf(float v);

// What the check decides for a student's answers of both tasks: how the degree is checked, and
// the two lines in order, R1 and R2 (none at a degree of 0 or below; the two remarks in place
// of both at a degree the points cannot carry), with the fit R2 compares against.
struct CheckLines {
  DegreeCheck decision = DegreeCheck::StatisticsOnly;
  Residual statistics;
  std::optional<Residual> model;
  std::optional<ModelFit> fit;  // BothResiduals only
};
CheckLines Check(const ExpdataVariant& variant, const StatisticsAnswers& task1, const ModelAnswers& task2);

}  // namespace expdata

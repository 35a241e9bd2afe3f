/*
 * Grades the student's four last y values: the final Y of each reference run is gathered in one
 * ReferenceRuns, and each method's residual combines its 4-step and 20-step errors from there.
 */
#include "euler_task.h"

#include "arithmetic.h"

namespace odesolve {
namespace {

using frame::Ext;
using frame::Extended;

Residual Weighted(EulerResult few, float answerFew, EulerResult many, float answerMany, const EulerWeights& w) {
  // One missing run is enough for the remark, and this test has to come before the dereferences
  // below.
  if (!few || !many) return Residual::WithRemark(kRunUndefined);
  // The two subtractions run in opposite order, which the squaring hides. Errors of 0.1 and 0.2 in
  // the simple method give 10 * 0.01 + 50 * 0.04 = 2.1.
  const Extended dFew = Ext(*few) - answerFew;
  const Extended dMany = Ext(answerMany) - *many;
  return Residual::Of(w.fewSteps * (dFew * dFew) + w.manySteps * (dMany * dMany));
}

}  // namespace

ReferenceRuns RunReferences(const Equation& e) {
  return {SimpleEuler(e, kFewSteps), SimpleEuler(e, kManySteps), ModifiedEuler(e, kFewSteps),
          ModifiedEuler(e, kManySteps)};
}

Residual SimpleEulerResidual(const ReferenceRuns& runs, const Answers& a) {
  return Weighted(runs.simple4, a.simple4, runs.simple20, a.simple20, kSimpleEulerWeights);
}

Residual ModifiedEulerResidual(const ReferenceRuns& runs, const Answers& a) {
  return Weighted(runs.modified4, a.modified4, runs.modified20, a.modified20, kModifiedEulerWeights);
}

std::array<Residual, 2> Check(const Equation& equation, const Answers& answers) {
  return Check(RunReferences(equation), answers);
}

std::array<Residual, 2> Check(const ReferenceRuns& runs, const Answers& answers) {
  return {SimpleEulerResidual(runs, answers), ModifiedEulerResidual(runs, answers)};
}

}  // namespace odesolve

#include "euler_task.h"

#include "arithmetic.h"

namespace odesolve {
namespace {

using frame::Ext;
using frame::Extended;

Residual Weighted(EulerResult few, float answerFew, EulerResult many, float answerMany, const EulerWeights& w) {
  if (!few || !many) return Residual::WithRemark(kRunUndefined);
  const Extended dFew = Ext(*few) - answerFew;
  const Extended dMany = Ext(answerMany) - *many;
  return Residual::Of(w.fewSteps * (dFew * dFew) + w.manySteps * (dMany * dMany));
}

}  // namespace

Residual SimpleEulerResidual(const Equation& e, const Answers& a) {
  return Weighted(SimpleEuler(e, kFewSteps), a.simple4, SimpleEuler(e, kManySteps), a.simple20, kSimpleEulerWeights);
}

Residual ModifiedEulerResidual(const Equation& e, const Answers& a) {
  return Weighted(ModifiedEuler(e, kFewSteps), a.modified4, ModifiedEuler(e, kManySteps), a.modified20,
                  kModifiedEulerWeights);
}

std::array<Residual, 2> Check(const Equation& equation, const Answers& answers) {
  return {SimpleEulerResidual(equation, answers), ModifiedEulerResidual(equation, answers)};
}

}  // namespace odesolve

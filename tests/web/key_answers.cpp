#include "key_answers.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cubic_task.h"
#include "euler_task.h"
#include "extremum_variant.h"
#include "polynomial_task.h"
#include "root_checks.h"
#include "statistics_task.h"
#include "variant_random.h"

namespace web_tests {
namespace {

// Nine significant digits bring a single back to itself when it is read again.
std::string Line(float value, bool perturbed) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g\n", perturbed ? value * 1.01f + 0.01f : value);
  return text;
}

std::string Lines(const std::vector<float>& values, bool perturbed) {
  std::string lines;
  for (float value : values) lines += Line(value, perturbed);
  return lines;
}

// A method's answers, third row then the last: f' of the third row for tangents only. A run
// that did not reach its third row gets 0 typed there.
std::vector<float> RunAnswers(const rootfind::MethodRun& run, bool withSlope) {
  std::vector<float> values = {run.reachedThird ? run.thirdX : 0, run.reachedThird ? run.thirdFx : 0};
  if (withSlope) values.push_back(run.reachedThird ? run.thirdDfx : 0);
  values.insert(values.end(), {run.x, run.fx});
  return values;
}

// Start data about the drawn roots (at least 0.25 apart): an interval around the smallest root,
// tangents from beyond the largest, secants about the middle one; then each method's answers.
std::string RootfindLines(const rootfind::CubicTask& task, bool perturbed) {
  std::array<float, 3> roots = task.roots;
  std::sort(roots.begin(), roots.end());
  const float a = roots[0] - 0.125f, b = roots[0] + 0.125f, t0 = roots[2] + 1.0f;
  const float s1 = roots[1] - 0.0625f, s2 = roots[1] + 0.0625f;
  std::string lines = Line(a, false) + Line(b, false);
  lines += Lines(RunAnswers(rootfind::Bisection(task.cubic, a, b), false), perturbed);
  lines += Line(t0, false) + Lines(RunAnswers(rootfind::Tangents(task.cubic, t0), true), perturbed);
  lines += Line(s1, false) + Line(s2, false);
  return lines + Lines(RunAnswers(rootfind::Secants(task.cubic, s1, s2), false), perturbed);
}

// Task 1's result; then task 2 with the degree of the generating polynomial, the fit's
// coefficients, residual variance and condition number. Both tasks draw after a reseeding.
std::string ExpdataLines(frame::VariantRandom& random, float v, bool perturbed) {
  const expdata::StatisticsTask statistics = expdata::RunStatisticsTask(random);
  random(-v);
  const expdata::ModelData model = expdata::DrawModelData(random, expdata::DrawModelSize(random));
  const int degree = model.size.terms - 1;
  const expdata::ModelFit fit = expdata::FitModel(model, degree);
  std::string lines = Lines({statistics.mean, statistics.variance, statistics.left, statistics.right}, perturbed);
  lines += std::to_string(degree) + "\n" + Lines(fit.coefficients, perturbed);
  return lines + Lines({fit.residualVariance, fit.condition}, perturbed);
}

}  // namespace

std::optional<std::string> KeyAnswerLines(const std::string& program, float v, bool perturbed) {
  frame::VariantRandom random;
  random(-v);  // the reseeding of every cycle
  if (program == "odesolve") {
    const odesolve::Equation equation = odesolve::GenerateEquation(random, v);
    // A run that cannot be carried out has no answer: 0 is typed for it.
    const auto last = [](const odesolve::EulerResult& y) { return y.value_or(0.0f); };
    return Lines({last(odesolve::SimpleEuler(equation, 4)), last(odesolve::SimpleEuler(equation, 20)),
                  last(odesolve::ModifiedEuler(equation, 4)), last(odesolve::ModifiedEuler(equation, 20))},
                 perturbed);
  }
  if (program == "extremum") {
    const extremum::Minimum minimum = extremum::GenerateVariant(random, v).reference;
    return Lines({minimum.x1, minimum.x2, minimum.f}, perturbed);
  }
  if (program == "expdata") return ExpdataLines(random, v, perturbed);
  if (program == "rootfind") return RootfindLines(rootfind::GenerateCubic(random, v), perturbed);
  return std::nullopt;
}

}  // namespace web_tests

/*
 * Regenerates the task of a variant, solves it and turns the results into the text lines a user
 * would type. AnswerLines picks the function for the program, which reseeds a random generator
 * from the variant, draws the task and appends to one shared Lines object. Start data goes in
 * exactly, while answers may be perturbed first. The order of the draws fixes the task and the
 * order of the appends fixes which prompt gets which line, so neither may be rearranged.
 */
#include "check_lines.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "arithmetic.h"
#include "cubic_task.h"
#include "euler_task.h"
#include "extremum_variant.h"
#include "number_parser.h"
#include "polynomial_task.h"
#include "root_checks.h"
#include "statistics_task.h"

namespace check_lines {
namespace {

// A perturbed answer is off by about a thousandth of its size plus a hundredth.
float Perturb(float x) { return x * 1.001f + 0.01f; }

struct Lines {
  AnswerKind kind;
  std::vector<std::string> typed;

  void Answer(float x) {
    if (kind == AnswerKind::Perturbed) x = Perturb(x);
    // The finite test comes after the perturbation, so an answer that overflows there is also
    // typed as 0. ExactText could never match a NaN and would throw.
    typed.push_back(std::isfinite(x) ? ExactText(x) : "0");
  }
  void Start(float x) { typed.push_back(ExactText(x)); }
};

frame::VariantRandom Reseeded(float v) {
  frame::VariantRandom random;
  // Called only for its effect on the generator; the drawn value is dropped.
  random(-v);
  return random;
}

void Odesolve(Lines& lines, float v) {
  frame::VariantRandom random = Reseeded(v);
  const odesolve::Equation equation = odesolve::GenerateEquation(random, v);
  // A run without a result counts as 0, which the perturbed kind then types as about 0.01.
  for (const auto& result : {odesolve::SimpleEuler(equation, 4), odesolve::SimpleEuler(equation, 20),
                             odesolve::ModifiedEuler(equation, 4), odesolve::ModifiedEuler(equation, 20)})
    lines.Answer(result.value_or(0));
}

void MethodAnswers(Lines& lines, const rootfind::MethodRun& run, bool withSlope) {
  lines.Answer(run.thirdX);
  lines.Answer(run.thirdFx);
  if (withSlope) lines.Answer(run.thirdDfx);
  lines.Answer(run.x);
  lines.Answer(run.fx);
}

// Start data outside the drawn roots (all in [-5, 5)), from the left or the right by variant.
void Rootfind(Lines& lines, float v) {
  frame::VariantRandom random = Reseeded(v);
  const rootfind::Cubic cubic = rootfind::GenerateCubic(random, v).cubic;
  // Variant 8 starts from the right (t0 = 6, secants 5.5 and 6), variant 7 from the left with the
  // signs turned.
  const bool right = static_cast<long>(v) % 2 == 0;
  const float a = -6, b = 6, t0 = right ? 6.f : -6.f, s1 = right ? 5.5f : -5.5f, s2 = t0;
  lines.Start(a);
  lines.Start(b);
  MethodAnswers(lines, rootfind::Bisection(cubic, a, b), false);
  lines.Start(t0);
  MethodAnswers(lines, rootfind::Tangents(cubic, t0), true);
  lines.Start(s1);
  lines.Start(s2);
  MethodAnswers(lines, rootfind::Secants(cubic, s1, s2), false);
}

void Extremum(Lines& lines, float v) {
  frame::VariantRandom random = Reseeded(v);
  const extremum::Minimum minimum = extremum::GenerateVariant(random, v).reference;
  lines.Answer(minimum.x1);
  lines.Answer(minimum.x2);
  lines.Answer(minimum.f);
}

// Task 1's four answers, then the fit of the generating polynomial's own degree.
void Expdata(Lines& lines, float v) {
  frame::VariantRandom random = Reseeded(v);
  const expdata::StatisticsTask statistics = expdata::RunStatisticsTask(random);
  for (float x : {statistics.mean, statistics.variance, statistics.left, statistics.right}) lines.Answer(x);
  // The second reseeding makes the model independent of how many numbers the statistics task drew.
  random(-v);
  const expdata::ModelSize size = expdata::DrawModelSize(random);
  const expdata::ModelData data = expdata::DrawModelData(random, size);
  // A polynomial of 4 terms has degree 3. The degree is pushed directly, so it is never perturbed.
  const int degree = size.terms - 1;
  const expdata::ModelFit fit = expdata::FitModel(data, degree);
  lines.typed.push_back(std::to_string(degree));
  for (float c : fit.coefficients) lines.Answer(c);
  lines.Answer(fit.residualVariance);
  lines.Answer(fit.condition);
}

}  // namespace

std::string ExactText(float x) {
  char text[32];
  // Precision grows until the text reads back: 0.1f stops at one digit, 0.125f needs three. Nine
  // significant digits tell any two floats apart.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(x));
    const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Single);
    // The sign is compared separately because -0 == 0 holds.
    if (parsed.status == frame::ParsedNumber::Status::Ok && parsed.single == x &&
        std::signbit(parsed.single) == std::signbit(x))
      return text;
  }
  throw std::domain_error(std::string("no decimal text reads back to ") + text);
}

std::vector<std::string> AnswerLines(std::string_view program, float v, AnswerKind kind) {
  Lines lines{kind, {}};
  if (program == "odesolve") Odesolve(lines, v);
  else if (program == "rootfind") Rootfind(lines, v);
  else if (program == "extremum") Extremum(lines, v);
  else if (program == "expdata") Expdata(lines, v);
  else throw std::invalid_argument("no check mode in " + std::string(program));
  return lines.typed;
}

}  // namespace check_lines

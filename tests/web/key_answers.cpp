#include "key_answers.h"

#include <cstdio>
#include <vector>

#include "euler_task.h"
#include "extremum_variant.h"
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
  return std::nullopt;
}

}  // namespace web_tests

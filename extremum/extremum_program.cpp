/*
 * Fits the extremum generation, screens and answer reading to the shared task loop, which works
 * with one console and one generator for the whole run. Of the members here, only Generate uses
 * its float argument.
 */
#include "extremum_program.h"

#include "console.h"
#include "extremum_screens.h"
#include "task_loop.h"

namespace extremum {
namespace {

struct ExtremumTask {
  using Answers = Minimum;
  frame::TaskSettings settings{Header(), true};

  Variant Generate(frame::VariantRandom& random, float v) const { return GenerateVariant(random, v); }
  void PrintAssignment(frame::Console& console, const Variant& variant, float) const {
    // The namespace is needed: inside the member, the plain name would find the member itself.
    extremum::PrintAssignment(console, variant);
  }
  Answers ReadAnswers(frame::Console& console, float) const { return extremum::ReadAnswers(console); }
  void PrintCheck(frame::Console& console, const Variant& variant, const Answers& answers, float) const {
    extremum::PrintCheck(console, variant, answers);
  }
};

}  // namespace

void Run(frame::Terminal& terminal) {
  frame::Console console(terminal);
  frame::VariantRandom random;
  frame::TaskLoop(console, random, ExtremumTask{});
}

}  // namespace extremum

#include "extremum_program.h"

#include "console.h"
#include "extremum_screens.h"
#include "task_loop.h"

namespace extremum {

void Run(frame::Terminal& terminal) {
  frame::Console console(terminal);
  frame::VariantRandom random;
  Variant variant;
  Minimum answers;

  frame::TaskProgram program;
  program.header = Header();
  program.clearBeforeFirstPrompt = true;
  program.hasCheckMode = true;
  program.answerPrompts = [&](frame::Console& c, float) { answers = ReadAnswers(c); };
  program.generate = [&](frame::VariantRandom& r, float v) { variant = GenerateVariant(r, v); };
  program.assignment = [&](frame::Console& c, float) { PrintAssignment(c, variant); };
  program.check = [&](frame::Console& c, float) { PrintCheck(c, variant, answers); };
  frame::TaskLoop(console, random, program);
}

}  // namespace extremum

#include "odesolve_program.h"

#include "console.h"
#include "euler_screens.h"
#include "task_loop.h"

namespace odesolve {

void Run(frame::Terminal& terminal) {
  frame::Console console(terminal);
  frame::VariantRandom random;
  Equation equation;
  Answers answers;

  frame::TaskProgram program;
  program.header = Header();
  program.clearBeforeFirstPrompt = false;
  program.hasCheckMode = true;
  program.answerPrompts = [&](frame::Console& c, float) { answers = ReadAnswers(c); };
  program.generate = [&](frame::VariantRandom& r, float v) { equation = GenerateEquation(r, v); };
  program.assignment = [&](frame::Console& c, float) { PrintAssignment(c, equation); };
  program.check = [&](frame::Console& c, float) { PrintCheck(c, equation, answers); };
  frame::TaskLoop(console, random, program);
}

}  // namespace odesolve

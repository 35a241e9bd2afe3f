#include "rootfind_program.h"

#include "console.h"
#include "rootfind_screens.h"
#include "task_loop.h"

namespace rootfind {

void Run(frame::Terminal& terminal) {
  ScreenTexts();  // the texts and table frames are prepared before the first prompt
  frame::Console console(terminal);
  frame::VariantRandom random;
  CubicTask task;
  CheckInput input;

  frame::TaskProgram program;
  program.header = Header();
  program.clearBeforeFirstPrompt = true;
  program.hasCheckMode = true;
  // The variant line closes the answer prompts, also for the student's variant number 0.
  program.answerPrompts = [&](frame::Console& c, float v) {
    input = ReadCheckInput(c);
    PrintVariantLine(c, v);
  };
  program.generate = [&](frame::VariantRandom& r, float v) { task = GenerateCubic(r, v); };
  program.assignment = [&](frame::Console& c, float) { PrintAssignment(c, task.cubic); };
  program.check = [&](frame::Console& c, float) { PrintCheck(c, task.cubic, input); };
  frame::TaskLoop(console, random, program);
}

}  // namespace rootfind

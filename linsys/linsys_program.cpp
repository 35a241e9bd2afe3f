#include "linsys_program.h"

#include "console.h"
#include "linear_systems.h"
#include "linsys_screens.h"
#include "task_loop.h"

namespace linsys {

void Run(frame::Terminal& terminal) {
  frame::Console console(terminal);
  frame::VariantRandom random;
  Assignment assignment;

  frame::TaskProgram program;
  program.header = Header();
  program.clearBeforeFirstPrompt = true;
  program.hasCheckMode = false;
  program.generate = [&](frame::VariantRandom& r, float v) { assignment = GenerateAssignment(r, v); };
  program.assignment = [&](frame::Console& c, float) { PrintAssignment(c, assignment); };
  frame::TaskLoop(console, random, program);
}

}  // namespace linsys

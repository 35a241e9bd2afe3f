#include "rootfind_program.h"

#include "console.h"
#include "rootfind_screens.h"
#include "task_loop.h"

namespace rootfind {
namespace {

struct RootfindTask {
  using Answers = CheckInput;
  frame::TaskSettings settings{Header(), true};

  Cubic Generate(frame::VariantRandom& random, float v) const { return GenerateCubic(random, v).cubic; }
  void PrintAssignment(frame::Console& console, const Cubic& cubic, float) const {
    rootfind::PrintAssignment(console, cubic);
  }
  // The variant line closes the answer prompts, also for the student's variant number 0.
  Answers ReadAnswers(frame::Console& console, float v) const {
    const CheckInput input = ReadCheckInput(console);
    PrintVariantLine(console, v);
    return input;
  }
  void PrintCheck(frame::Console& console, const Cubic& cubic, const Answers& input, float) const {
    rootfind::PrintCheck(console, cubic, input);
  }
};

}  // namespace

void Run(frame::Terminal& terminal) {
  ScreenTexts();  // the texts and table frames are prepared before the first prompt
  frame::Console console(terminal);
  frame::VariantRandom random;
  frame::TaskLoop(console, random, RootfindTask{});
}

}  // namespace rootfind

#include "linsys_program.h"

#include "console.h"
#include "linear_systems.h"
#include "linsys_screens.h"
#include "task_loop.h"

namespace linsys {
namespace {

// No check mode: the check-mode code is an ordinary variant number here.
struct LinsysTask {
  frame::TaskSettings settings{Header(), true};

  Assignment Generate(frame::VariantRandom& random, float v) const { return GenerateAssignment(random, v); }
  void PrintAssignment(frame::Console& console, const Assignment& assignment, float) const {
    linsys::PrintAssignment(console, assignment);
  }
};

}  // namespace

void Run(frame::Terminal& terminal) {
  frame::Console console(terminal);
  frame::VariantRandom random;
  frame::TaskLoop(console, random, LinsysTask{});
}

}  // namespace linsys

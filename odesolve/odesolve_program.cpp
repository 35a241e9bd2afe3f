/*
 * Gives the shared task loop the odesolve steps: Run opens a console on the terminal, makes a
 * generator for the session and passes both on with a task whose methods forward to functions of
 * this namespace.
 */
#include "odesolve_program.h"

#include "console.h"
#include "euler_screens.h"
#include "task_loop.h"

namespace odesolve {
namespace {

struct OdesolveTask {
  using Answers = odesolve::Answers;
  frame::TaskSettings settings{Header(), false};

  Equation Generate(frame::VariantRandom& random, float v) const { return GenerateEquation(random, v); }
  void PrintAssignment(frame::Console& console, const Equation& equation, float) const {
    // The qualified name is needed: a plain PrintAssignment would find this member.
    odesolve::PrintAssignment(console, equation);
  }
  Answers ReadAnswers(frame::Console& console, float) const { return odesolve::ReadAnswers(console); }
  void PrintCheck(frame::Console& console, const Equation& equation, const Answers& answers, float) const {
    odesolve::PrintCheck(console, equation, answers);
  }
};

}  // namespace

void Run(frame::Terminal& terminal) {
  frame::Console console(terminal);
  frame::VariantRandom random;
  frame::TaskLoop(console, random, OdesolveTask{});
}

}  // namespace odesolve

// What odesolve shows: the assignment, the answer prompts and the residual lines.
#pragma once
#include "console.h"
#include "euler_task.h"
#include "task_loop.h"

namespace odesolve {

frame::HeaderLayout Header();
void PrintAssignment(frame::Console& console, const Equation& equation);
Answers ReadAnswers(frame::Console& console);
void PrintCheck(frame::Console& console, const Equation& equation, const Answers& answers);

}  // namespace odesolve

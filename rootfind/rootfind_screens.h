// What rootfind shows: the assignment, the answer prompts of check mode and the residual lines.
#pragma once
#include "console.h"
#include "cubic_task.h"
#include "root_checks.h"
#include "task_loop.h"

namespace rootfind {

// The constant texts (table frames included), converted to the screen's character set once.
struct Texts;
const Texts& ScreenTexts();

frame::HeaderLayout Header();
void PrintAssignment(frame::Console& console, const Cubic& cubic);

CheckInput ReadCheckInput(frame::Console& console);

// "Ваpиант N " and the student's variant number, closing the answer prompts.
void PrintVariantLine(frame::Console& console, float v);
void PrintCheck(frame::Console& console, const Cubic& cubic, const CheckInput& input);

}  // namespace rootfind

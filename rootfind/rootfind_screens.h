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

// Everything typed in check mode after the student's variant number.
struct CheckInput {
  float a = 0, b = 0;    // bisection interval
  float t0 = 0;          // tangents start point
  float s1 = 0, s2 = 0;  // secants start points, never equal
  MethodAnswers bisection, tangents, secants;
};
CheckInput ReadCheckInput(frame::Console& console);

// "Ваpиант N " and the student's variant number, closing the answer prompts.
void PrintVariantLine(frame::Console& console, float v);
void PrintCheck(frame::Console& console, const Cubic& cubic, const CheckInput& input);

}  // namespace rootfind

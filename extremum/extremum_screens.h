// What extremum shows: the header values, the assignment, the answer prompts and the
// residual line.
#pragma once
#include "console.h"
#include "extremum_variant.h"
#include "task_loop.h"

namespace extremum {

frame::HeaderLayout Header();
// The task text below the header, rows 6 to 20, and the closing tag on row 21; the cursor is
// left at the start of row 22.
void PrintAssignment(frame::Console& console, const Variant& variant);
// The answer block below the student's-variant prompt: the minimum point and value.
Minimum ReadAnswers(frame::Console& console);
void PrintCheck(frame::Console& console, const Variant& variant, const Minimum& answers);

}  // namespace extremum

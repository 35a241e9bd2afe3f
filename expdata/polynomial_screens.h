// What task 2 of expdata shows: the data table with the task text, and the instructor's
// answer dialogue.
#pragma once
#include "console.h"
#include "polynomial_task.h"
#include "task_loop.h"

namespace expdata {

// The header of task 2.
frame::HeaderLayout ModelHeader();

// The table of points and values, the task text at its fixed positions and the closing tag;
// the cursor is left at (24, 1).
void PrintModelAssignment(frame::Console& console, const ModelData& data);

// Check mode: the degree; for a degree other than 0 the coefficients (none for a negative
// degree), the residual variance and the condition number.
ModelAnswers ReadModelAnswers(frame::Console& console);

}  // namespace expdata

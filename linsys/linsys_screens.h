// What linsys shows: the header values and the assignment with its two systems.
#pragma once
#include "console.h"
#include "linear_systems.h"
#include "task_loop.h"

namespace linsys {

frame::HeaderLayout Header();

// Equation i of the system as one 64-column line: 7 spaces, the coefficients in "###.##" and
// "+##.##" with " * x1 " to " * x4 = ", the right-hand side in "####.##", then the line end.
void PrintEquationRow(frame::Console& console, const LinearSystem& system, int i);

// The body below the header, ending with the closing tag and leaving the cursor where the next
// variant prompt starts (row 23, column 30).
void PrintAssignment(frame::Console& console, const Assignment& assignment);

}  // namespace linsys

// newtonsys: the assignment on a system of two nonlinear equations for the Newton-Raphson
// method, computed from the faculty code, the group number and the variant number.
#pragma once
#include "terminal.h"

namespace newtonsys {

// Runs assignment after assignment until Esc is pressed at one.
void Run(frame::Terminal& terminal);

}  // namespace newtonsys

// odesolve: the assignment on the simple and the modified Euler method, and its check.
#include "odesolve_program.h"
#include "program.h"

int main() { return frame::RunProgram(odesolve::Run); }

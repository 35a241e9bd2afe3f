// newtonsys: the assignment on a system of nonlinear equations, until Esc.
#include "newtonsys_program.h"
#include "program.h"

int main() { return frame::RunProgram(newtonsys::Run); }

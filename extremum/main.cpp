// extremum: the assignment on minimising a function of two variables, and its check.
#include "extremum_program.h"
#include "program.h"

int main() { return frame::RunProgram(extremum::Run); }

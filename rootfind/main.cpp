// rootfind: the assignment on one cubic equation for bisection, tangents and secants, and its check.
#include "program.h"
#include "rootfind_program.h"

int main() { return frame::RunProgram(rootfind::Run); }

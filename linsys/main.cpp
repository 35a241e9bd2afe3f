// linsys: two systems of linear equations, for Gauss's and the Gauss-Seidel method.
#include "linsys_program.h"
#include "program.h"

int main() { return frame::RunProgram(linsys::Run); }

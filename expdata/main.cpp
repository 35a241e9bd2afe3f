// expdata: the assignments on the statistics of a measurement series and on a polynomial
// model of a data table, with their check.
#include "expdata_program.h"
#include "program.h"

int main() { return frame::RunProgram(expdata::Run); }

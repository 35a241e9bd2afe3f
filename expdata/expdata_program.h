// The whole expdata dialogue on a terminal: what main runs and what tests drive headless.
#pragma once
#include "terminal.h"

namespace expdata {

void Run(frame::Terminal& terminal);

}  // namespace expdata

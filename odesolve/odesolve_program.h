// The whole odesolve dialogue on a terminal: what main runs and what tests drive headless.
#pragma once
#include "terminal.h"

namespace odesolve {

void Run(frame::Terminal& terminal);

}  // namespace odesolve

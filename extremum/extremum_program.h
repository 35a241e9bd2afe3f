// The whole extremum dialogue on a terminal: what main runs and what tests drive headless.
#pragma once
#include "terminal.h"

namespace extremum {

void Run(frame::Terminal& terminal);

}  // namespace extremum

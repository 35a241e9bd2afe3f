// The whole linsys dialogue on a terminal: what main runs and what tests drive headless.
#pragma once
#include "terminal.h"

namespace linsys {

void Run(frame::Terminal& terminal);

}  // namespace linsys

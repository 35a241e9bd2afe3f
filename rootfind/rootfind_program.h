// The whole rootfind dialogue on a terminal: what main runs and what tests drive headless.
#pragma once
#include "terminal.h"

namespace rootfind {

void Run(frame::Terminal& terminal);

}  // namespace rootfind

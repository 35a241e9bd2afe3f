#include <unistd.h>

#include <iostream>

#include "headless_backend.h"
#include "terminal_backend.h"

namespace frame {

std::unique_ptr<Terminal> OpenTerminal() {
  if (isatty(0) && isatty(1)) return std::make_unique<TerminalBackend>(0, 1);
  // Nothing has used the standard streams yet; unsynchronised they read scripts much faster.
  std::ios_base::sync_with_stdio(false);
  return std::make_unique<HeadlessTerminal>(std::cin, std::cout);
}

}  // namespace frame

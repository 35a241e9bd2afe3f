// The check-mode code as a typed line, whatever the build set it to.
#pragma once
#include <string>

#include "task_loop.h"

namespace testing_support {

inline std::string CheckCodeLine() {
  return std::to_string(static_cast<long>(frame::CheckModeCode())) + "\n";
}

}  // namespace testing_support

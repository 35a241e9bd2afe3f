// The line editor of the number input: the state of one line being edited.
#pragma once
#include <cstddef>
#include <string>

#include "key.h"
#include "number_parser.h"

namespace frame {

// Fed one key at a time, it never reads the terminal.
struct LineEditor {
  static constexpr std::size_t kMaxLength = kMaxTypedLine;
  enum class Outcome { Editing, Accepted, Bell, Break };

  static constexpr std::size_t kUnchanged = std::string::npos;

  std::string line;       // CP866 bytes
  std::size_t position = 0;
  bool insertMode = false;
  // After Feed: the first index at which `line` may differ from the line before it, or
  // kUnchanged. A key that changes nothing costs constant time, also for its redraw.
  std::size_t changedFrom = kUnchanged;

  Outcome Feed(const Key& key);
};

}  // namespace frame

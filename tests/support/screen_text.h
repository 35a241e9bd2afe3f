// Test helpers: the screen model as UTF-8 rows, and running a program body headless.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace testing_support {

// Rows 1 to 25 as UTF-8 text, trailing blanks removed.
std::vector<std::string> ScreenRows(const frame::Screen& screen);

struct HeadlessRun {
  std::vector<std::string> rows;  // the final screen
  std::string output;             // everything the headless backend wrote
  int status = 0;                 // the exit status the program would have
  int cursorRow = 0, cursorColumn = 0;
};

// Runs body on a headless terminal fed with `input` (UTF-8), until it returns or ends.
HeadlessRun RunHeadless(const std::function<void(frame::Terminal&)>& body, const std::string& input);

}  // namespace testing_support

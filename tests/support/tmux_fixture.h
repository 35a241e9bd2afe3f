// The fixture of the tests that run a program in tmux: each test is skipped where tmux is not
// installed, and Type enters a line as a user does.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace testing_support {

class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // Types the line literally (a leading "-" included), then presses Enter.
  static void Type(TmuxSession& session, const std::string& line) {
    session.SendText(line);
    session.SendKeys("Enter");
  }
};

}  // namespace testing_support

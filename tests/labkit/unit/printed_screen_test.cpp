// The screens a program shows while it waits, taken in one run: each is the last page of the
// program's own headless run whose input ends there; a program elsewhere is refused.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "expdata_program.h"
#include "headless_backend.h"
#include "program.h"
#include "programs/printed_screen.h"
#include "rootfind_program.h"

namespace labkit {
namespace {

// The last page of the program's headless run on `input`.
ScreenPage LastHeadlessPage(void (*run)(frame::Terminal&), const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  frame::RunOn(terminal, run);
  return frame::ReadPages(out.str()).back();
}

TEST(WaitingScreens, EachIsTheScreenWhereTheInputEnds) {
  const std::vector<ScreenPage> screens = WaitingScreens(expdata::Run, "7\n", 2);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0], LastHeadlessPage(expdata::Run, "7\n"));
  EXPECT_EQ(screens[1], LastHeadlessPage(expdata::Run, "7\n\n"));
  EXPECT_NE(screens[0], screens[1]);
}

TEST(WaitingScreens, RefusedWhereTheProgramDoesNotWaitThere) {
  const struct {
    void (*run)(frame::Terminal&);
    const char* typed;
    int screens;
  } cases[] = {
      {rootfind::Run, "-1\n", 1},  // refused: still at the prompt
      {rootfind::Run, "0\n", 1},   // the end of the session
      {expdata::Run, "7\n", 6},    // fewer screens than asked for
  };
  for (const auto& c : cases) EXPECT_THROW(WaitingScreens(c.run, c.typed, c.screens), std::runtime_error) << c.typed;
}

}  // namespace
}  // namespace labkit

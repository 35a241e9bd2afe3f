// The end of the input at every prompt: the input is cut after each entry in turn, and in the
// middle of it; the program ends with the end-of-input status within its deadline and leaves
// its last page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "program_table.h"

namespace hardening {
namespace {

class EndOfInputTest : public ::testing::TestWithParam<ProgramCase> {};

std::vector<Cycle> StandardCycles(const ProgramCase& program) {
  std::vector<Cycle> cycles;
  if (program.hasCheckMode()) cycles.push_back({true, "2"});
  cycles.push_back({false, "2"});
  return cycles;
}

// The program ends for the end of its input, and its last page shows the prompt it waited at
// (when there is one to see) on its last row with text.
void ExpectEndOfInput(const ProgramCase& program, const std::string& input, const std::string& waitingAt = "") {
  const ChildRun run = RunChild(program.binary, input);
  ASSERT_FALSE(run.timedOut) << run.Describe();
  EXPECT_EQ(run.status, 1) << run.Describe();
  EXPECT_TRUE(run.output.ends_with("\f\n")) << "no last page\n" << run.Describe();
  EXPECT_EQ(run.errors, "");
  if (waitingAt.empty()) return;
  const auto page = run.LastPage();
  auto last = page.rbegin();
  while (last != page.rend() && last->empty()) ++last;
  ASSERT_NE(last, page.rend()) << run.Describe();
  EXPECT_TRUE(last->ends_with(waitingAt)) << "not waiting at [" << waitingAt << "]\n" << run.Describe();
}

TEST_P(EndOfInputTest, InputCutAfterEveryEntryAndInsideIt) {
  const ProgramCase& program = GetParam();
  const Entries dialogue = program.Dialogue(StandardCycles(program));
  std::string typed;
  for (std::size_t k = 0; k < dialogue.size(); ++k) {
    SCOPED_TRACE("cut before entry " + std::to_string(k) + " [" + dialogue[k].reprompt + "]");
    ExpectEndOfInput(program, typed, dialogue[k].reprompt);
    const std::string& text = dialogue[k].text;
    if (dialogue[k].line && text.size() > 2) ExpectEndOfInput(program, typed + text.substr(0, text.size() / 2));
    typed += text;
  }
  const ChildRun whole = RunChild(program.binary, typed);
  EXPECT_EQ(whole.status, 0) << whole.Describe();
}

// A lone Esc or the start of an escape sequence as the very last bytes.
TEST_P(EndOfInputTest, InputCutInsideAnEscapeSequence) {
  const ProgramCase& program = GetParam();
  for (const std::string tail : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\xd0", "12\x1b[9999"}) {
    SCOPED_TRACE("tail of " + std::to_string(tail.size()) + " bytes");
    ExpectEndOfInput(program, tail);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EndOfInputTest, ::testing::ValuesIn(Programs()), ProgramName());

// newtonsys waits for keys outside its fields too: for the key that dismisses a message, and
// for the key after an assignment.
TEST(NewtonsysEndOfInputTest, InputCutAtTheMessageAndAtTheAssignment) {
  const ProgramCase& newtonsys = Program("newtonsys");
  ExpectEndOfInput(newtonsys, "5x\n");
  ExpectEndOfInput(newtonsys, "5\n12\n7\n");
}

}  // namespace
}  // namespace hardening

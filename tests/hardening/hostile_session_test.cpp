// Hostile input through the headless backend: every program, as a real child process with a
// hard deadline, at every kind of prompt. Whatever is typed, the program refuses it, asks
// again and goes on with the answers that follow, none of them lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "hostile_lines.h"
#include "program_table.h"

namespace hardening {
namespace {

// A check cycle (where there is check mode) and a normal cycle of variant 2.
std::vector<Cycle> StandardCycles(const ProgramCase& program) {
  std::vector<Cycle> cycles;
  if (program.hasCheckMode()) cycles.push_back({true, "2"});
  cycles.push_back({false, "2"});
  return cycles;
}

std::string Join(const Entries& entries, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += entries[i].text;
  return text;
}

// The longest run of a character on the screen, read row after row as the typed line runs on
// (each row as 80 cells).
std::size_t LongestRun(char c, const std::vector<std::string>& rows) {
  std::size_t longest = 0, run = 0;
  for (const auto& row : rows) {
    std::size_t cells = 0;
    for (unsigned char byte : row) {
      if ((byte & 0xC0) == 0x80) continue;  // inside a UTF-8 character
      ++cells;
      run = byte == static_cast<unsigned char>(c) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (cells < 80) run = 0;  // blanks up to the end of the row
  }
  return longest;
}

// What stays of a line far too long: the frame's line editor keeps 255 characters, the field
// of newtonsys 126.
std::size_t KeptOfALongLine(const ProgramCase& program) {
  return program.refusal == Refusal::RedoFromStart ? 255 : 126;
}

class HostileSessionTest : public ::testing::TestWithParam<ProgramCase> {};

// The input is cut right after the hostile line: the program has refused it and waits at the
// same prompt again when the input ends.
TEST_P(HostileSessionTest, EveryHostileLineIsRefusedAtEveryPrompt) {
  const ProgramCase& program = GetParam();
  const Entries dialogue = program.Dialogue(StandardCycles(program));
  for (std::size_t k = 0; k < dialogue.size(); ++k) {
    if (!dialogue[k].line) continue;
    for (const HostileLine& hostile : HostileLines()) {
      SCOPED_TRACE("prompt " + std::to_string(k) + " [" + dialogue[k].reprompt + "], line " + hostile.name);
      const ChildRun run = RunChild(program.binary, Join(dialogue, k) + hostile.bytes + "\n");
      ASSERT_FALSE(run.timedOut) << run.Describe();
      EXPECT_EQ(run.status, 1) << run.Describe();
      EXPECT_EQ(RefusalProblem(program, run.LastPage(), dialogue[k].reprompt, hostile.overflow), "")
          << run.Describe();
      if (hostile.name == "letters_5000") {
        EXPECT_EQ(LongestRun('x', run.LastPage()), KeptOfALongLine(program)) << run.Describe();
      }
    }
  }
}

// Hostile lines before every entry of a whole session: the same outcome as the clean session,
// the same residuals and remarks, the same last assignment.
TEST_P(HostileSessionTest, HostileLinesBeforeEveryEntryLoseNoAnswer) {
  const ProgramCase& program = GetParam();
  const Entries dialogue = program.Dialogue(StandardCycles(program));
  const ChildRun clean = RunChild(program.binary, Join(dialogue, dialogue.size()));
  ASSERT_EQ(clean.status, 0) << clean.Describe();
  const auto cleanPages = clean.Pages();
  for (const HostileLine& hostile : HostileLines()) {
    SCOPED_TRACE("line " + hostile.name);
    std::string input;
    // The last entry ends the session right below the last assignment, which so stays as clean.
    for (std::size_t k = 0; k < dialogue.size(); ++k) {
      if (dialogue[k].line && k + 1 < dialogue.size()) {
        input += hostile.bytes + "\n";
        if (program.refusal == Refusal::FieldMessage) input += " ";  // dismisses the message
      }
      input += dialogue[k].text;
    }
    const ChildRun run = RunChild(program.binary, input);
    ASSERT_FALSE(run.timedOut) << run.Describe();
    EXPECT_EQ(run.status, 0) << run.Describe();
    const auto pages = run.Pages();
    ASSERT_EQ(pages.size(), cleanPages.size()) << run.Describe();
    for (std::size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(program.ResultRows(pages[i]), program.ResultRows(cleanPages[i])) << "page " << i;
    const std::size_t lastAssignment = pages.size() - 1 - static_cast<std::size_t>(program.finalPages);
    EXPECT_EQ(pages[lastAssignment], cleanPages[lastAssignment]) << ShowRows(pages[lastAssignment]);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileSessionTest, ::testing::ValuesIn(Programs()), ProgramName());

}  // namespace
}  // namespace hardening

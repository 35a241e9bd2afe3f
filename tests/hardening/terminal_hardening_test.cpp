// Every program in a real terminal emulator (tmux, 80 x 25): hostile lines and escape
// sequences at every kind of prompt, signals and Ctrl+C at a prompt, and a window that
// shrinks below 80 x 25 and grows again. The terminal is usable afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "hostile_lines.h"
#include "program_table.h"
#include "tmux_session.h"

namespace hardening {
namespace {

using testing_support::TmuxSession;
using Rows = TmuxSession::Rows;

// Sent piece by piece with a pause between, so that a lone Esc or an unfinished sequence is
// settled by the terminal's quiet interval before the next piece arrives.
struct TypedHostile {
  std::string name;
  std::vector<std::string> pieces;
  bool overflow = false;
};

const std::vector<TypedHostile>& TypedHostiles() {
  static const std::vector<TypedHostile> lines = [] {
    std::string digits;
    while (digits.size() < 5000) digits += "1234567890";
    return std::vector<TypedHostile>{
        {"letters_5000", {std::string(5000, 'x')}},
        {"digits_5000", {digits}, true},
        {"binary_junk", {std::string("x").append(BinaryJunk(2000))}},
        {"invalid_utf8", {"\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x90\x28\xbc" "x"}},
        {"lone_esc", {"\x1b", "xyz"}},
        {"esc_bracket_alone", {"\x1b[", "xyz"}},
        {"esc_bracket_9999", {std::string("\x1b[").append(5000, '9').append("xyz")}},
        {"esc_huge_parameters", {"\x1b[99999999999999999999;99999999999R" "xyz"}},
    };
  }();
  return lines;
}

std::vector<Cycle> StandardCycles(const ProgramCase& program) {
  std::vector<Cycle> cycles;
  if (program.hasCheckMode()) cycles.push_back({true, "2"});
  cycles.push_back({false, "2"});
  return cycles;
}

class TerminalHardeningTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    if (!testing_support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // Types an entry; a key between cycles waits for the screen that reads it, as a user would.
  static void TypeEntry(TmuxSession& session, const ProgramCase& program, const Entry& entry) {
    if (!entry.line && !program.keyWaitText.empty()) {
      ASSERT_TRUE(session.WaitForText(program.keyWaitText)) << TmuxSession::Show(session.Capture());
    }
    session.SendBytes(entry.text);
  }

  // Types a hostile line where the program waits and waits until it has been refused; for
  // newtonsys also dismisses the message.
  static void TypeRefused(TmuxSession& session, const ProgramCase& program, const TypedHostile& hostile,
                          const std::string& reprompt) {
    SCOPED_TRACE("line " + hostile.name);
    const Rows before = session.Capture();
    for (std::size_t i = 0; i < hostile.pieces.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      session.SendBytes(hostile.pieces[i]);
    }
    // The typed text shows before the Enter, so the refusal seen later is this line's own.
    ASSERT_TRUE(session.WaitFor([&](const Rows& rows) { return rows != before; })) << TmuxSession::Show(before);
    session.SendKeys("Enter");
    ASSERT_TRUE(session.WaitFor([&](const Rows& rows) {
      return RefusalProblem(program, rows, reprompt, hostile.overflow).empty();
    })) << RefusalProblem(program, session.Capture(), reprompt, hostile.overflow) << "\n"
        << TmuxSession::Show(session.Capture());
    if (program.refusal == Refusal::FieldMessage) {
      session.SendBytes(" ");
      ASSERT_TRUE(session.WaitFor([](const Rows& rows) { return rows[24].empty(); }))
          << TmuxSession::Show(session.Capture());
    }
  }
};

// The first entries of the session and the last one of its first cycle get every hostile
// line first. The check's results and the last screen are those of a clean headless run.
TEST_P(TerminalHardeningTest, HostileLinesAtEveryKindOfPromptChangeNoOutcome) {
  const ProgramCase& program = GetParam();
  const std::vector<Cycle> cycles = StandardCycles(program);
  const Entries dialogue = program.Dialogue(cycles);
  const std::size_t firstCycle = program.CycleEntries(cycles.front()).size();
  const std::size_t lastEntry = dialogue.size() - 1;

  // The clean run: the check's results, and the last screen before the end.
  const std::string session = program.Session(cycles);
  const ChildRun clean = RunChild(program.binary, session);
  ASSERT_EQ(clean.status, 0) << clean.Describe();
  const ChildRun cleanUntilEnd =
      RunChild(program.binary, session.substr(0, session.size() - program.end.text.size()));
  const Rows lastScreen = cleanUntilEnd.LastPage();
  std::vector<std::string> checkResults;
  if (program.hasCheckMode()) checkResults = program.ResultRows(clean.Pages().at(program.initialPages));

  TmuxSession tmux(program.binary);
  ASSERT_TRUE(tmux.WaitForText(program.FirstPrompt())) << TmuxSession::Show(tmux.Capture());
  for (std::size_t k = 0; k < dialogue.size(); ++k) {
    const bool hostileHere = dialogue[k].line && k != lastEntry && (k < 3 || k + 1 == firstCycle || k == firstCycle);
    if (hostileHere)
      for (const TypedHostile& hostile : TypedHostiles()) {
        TypeRefused(tmux, program, hostile, dialogue[k].reprompt);
        if (HasFatalFailure()) return;
      }
    if (k == lastEntry) {
      ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return rows == lastScreen; }))
          << "expected\n" << TmuxSession::Show(lastScreen) << "shown\n" << TmuxSession::Show(tmux.Capture());
    }
    TypeEntry(tmux, program, dialogue[k]);
    if (HasFatalFailure()) return;
    if (k + 1 == firstCycle && program.hasCheckMode()) {
      ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return program.ResultRows(rows) == checkResults; }))
          << TmuxSession::Show(tmux.Capture());
    }
  }
  EXPECT_EQ(tmux.WaitExit(), 0);
  EXPECT_TRUE(tmux.TerminalRestored()) << tmux.SttyAfter();
}

// A burst of cycles typed far ahead, as a paste of a whole session: every entry is taken in
// turn and the last screen is that of the same session run headless. (newtonsys drops the
// keys typed ahead of an assignment, as it should.)
class TypeAheadTest : public TerminalHardeningTest {};

TEST_P(TypeAheadTest, CyclesTypedAheadInOneBurstAreAllTaken) {
  const ProgramCase& program = GetParam();
  std::vector<Cycle> cycles;
  for (int v = 1; v <= 30; ++v) cycles.push_back({false, std::to_string(v)});
  if (program.hasCheckMode()) cycles.push_back({true, "7"});
  cycles.push_back({false, "31"});
  const std::string session = program.Session(cycles);
  const std::string untilEnd = session.substr(0, session.size() - program.end.text.size());
  const Rows lastScreen = RunChild(program.binary, untilEnd).LastPage();

  TmuxSession tmux(program.binary);
  ASSERT_TRUE(tmux.WaitForText(program.FirstPrompt())) << TmuxSession::Show(tmux.Capture());
  tmux.SendBytes(untilEnd);
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return rows == lastScreen; }))
      << "expected\n" << TmuxSession::Show(lastScreen) << "shown\n" << TmuxSession::Show(tmux.Capture());
  tmux.SendBytes(program.end.text);
  EXPECT_EQ(tmux.WaitExit(), 0);
  EXPECT_TRUE(tmux.TerminalRestored()) << tmux.SttyAfter();
}

// A signal at a prompt, or Ctrl+C while a number is typed: the program ends with its status
// and the terminal has its modes back.
TEST_P(TerminalHardeningTest, SignalsAndCtrlCAtAPromptRestoreTheTerminal) {
  const ProgramCase& program = GetParam();
  const Entries dialogue = program.Dialogue(StandardCycles(program));
  struct Ending {
    std::string name;
    int signal;           // 0: a key
    std::size_t entries;  // entries typed before it
  };
  const std::size_t answerPrompt = program.hasCheckMode() ? 2 : 1;
  for (const Ending& ending : std::vector<Ending>{{"SIGTERM", SIGTERM, 0},
                                                  {"SIGHUP", SIGHUP, answerPrompt},
                                                  {"SIGINT", SIGINT, 1},
                                                  {"Ctrl+C", 0, answerPrompt}}) {
    SCOPED_TRACE(ending.name);
    TmuxSession tmux(program.binary);
    ASSERT_TRUE(tmux.WaitForText(program.FirstPrompt())) << TmuxSession::Show(tmux.Capture());
    for (std::size_t k = 0; k < ending.entries; ++k) TypeEntry(tmux, program, dialogue[k]);
    tmux.SendText("12");
    ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) {
      for (const auto& row : rows)
        if (row.ends_with("12")) return true;
      return false;
    })) << TmuxSession::Show(tmux.Capture());
    if (ending.signal != 0) {
      tmux.Signal(ending.signal);
      EXPECT_EQ(tmux.WaitExit(), 128 + ending.signal);
    } else if (program.refusal == Refusal::RedoFromStart) {
      tmux.SendKeys("C-c");
      EXPECT_EQ(tmux.WaitExit(), 130);
      EXPECT_TRUE(tmux.WaitForText("12*Break*")) << TmuxSession::Show(tmux.Capture());
    } else {
      // newtonsys: Ctrl+C in a field is ignored; Ctrl+Break (Ctrl+\) ends the program.
      tmux.SendKeys("C-c");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_FALSE(tmux.Exited());
      tmux.SendKeys("C-\\");
      EXPECT_EQ(tmux.WaitExit(), 130);
      EXPECT_TRUE(tmux.WaitForText("^C")) << TmuxSession::Show(tmux.Capture());
    }
    EXPECT_TRUE(tmux.TerminalRestored()) << "before:\n" << tmux.SttyBefore() << "after:\n" << tmux.SttyAfter();
  }
}

// The window shrinks below 80 x 25 while the program waits with a half-typed number: the
// size message, keys typed meanwhile are dropped, and once the window is large enough again
// the screen is back as it was, the typed digits and the cursor with it.
TEST_P(TerminalHardeningTest, ShrinkingAndGrowingTheWindowRedrawsTheScreenIntact) {
  const ProgramCase& program = GetParam();
  const Entries dialogue = program.Dialogue({{false, "2"}});
  TmuxSession tmux(program.binary);
  ASSERT_TRUE(tmux.WaitForText(program.FirstPrompt())) << TmuxSession::Show(tmux.Capture());
  // Frame programs wait below an assignment, newtonsys at its second field.
  const std::size_t typed = program.refusal == Refusal::FieldMessage ? 1 : dialogue.size() - 1;
  for (std::size_t k = 0; k < typed; ++k) TypeEntry(tmux, program, dialogue[k]);
  tmux.SendText("1");
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) {
    for (const auto& row : rows)
      if (row.ends_with(program.refusal == Refusal::FieldMessage ? "(xx): 1" : "= 1")) return true;
    return false;
  })) << TmuxSession::Show(tmux.Capture());
  const Rows before = tmux.Capture();
  const TmuxSession::Position cursor = tmux.Cursor();

  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{60, 20}, {80, 24}, {79, 25}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    tmux.Resize(width, height);
    const std::string message =
        "Нужно окно не меньше 80 x 25, сейчас " + std::to_string(width) + " x " + std::to_string(height) + ".";
    ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) {
      return rows[0] == message && rows[1] == "Увеличьте окно, и работа продолжится." && rows[2].empty();
    })) << TmuxSession::Show(tmux.Capture());
    tmux.SendText("9");  // dropped while the message is shown
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return rows == before; }))
      << "expected\n" << TmuxSession::Show(before) << "shown\n" << TmuxSession::Show(tmux.Capture());
  EXPECT_EQ(tmux.Cursor(), cursor);

  // A larger window shows the screen at its top left, the rest blank.
  tmux.Resize(100, 30);
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) {
    return Rows(rows.begin(), rows.begin() + 25) == before && rows[25].empty() && rows[29].empty();
  })) << TmuxSession::Show(tmux.Capture());
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return rows == before; })) << TmuxSession::Show(tmux.Capture());

  // The number typed before is the one taken: 1 then 2, not 1999.
  tmux.SendText("2");
  tmux.SendKeys("Enter");
  if (program.refusal == Refusal::FieldMessage) {
    ASSERT_TRUE(tmux.WaitForText("Номер варианта :")) << TmuxSession::Show(tmux.Capture());
    EXPECT_TRUE(tmux.Capture()[6].ends_with("(xx): 12")) << TmuxSession::Show(tmux.Capture());
    tmux.SendKeys("C-\\");
    EXPECT_EQ(tmux.WaitExit(), 130);
  } else {
    ASSERT_TRUE(tmux.WaitForText("Ваpиант N  12")) << TmuxSession::Show(tmux.Capture());
    tmux.SendKeys("C-c");
    EXPECT_EQ(tmux.WaitExit(), 130);
  }
  EXPECT_TRUE(tmux.TerminalRestored()) << tmux.SttyAfter();
}

// Started in a window one row short (the usual 80 x 24): the size message first, and the
// first prompt as soon as the window has 25 rows.
TEST_P(TerminalHardeningTest, StartedInATooSmallWindowTheProgramWaitsForItToGrow) {
  const ProgramCase& program = GetParam();
  TmuxSession tmux(program.binary, 80, 24);
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) {
    return rows[0] == "Нужно окно не меньше 80 x 25, сейчас 80 x 24.";
  })) << TmuxSession::Show(tmux.Capture());
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText(program.FirstPrompt())) << TmuxSession::Show(tmux.Capture());
  EXPECT_TRUE(tmux.WaitFor([](const Rows& rows) { return rows[0].empty(); })) << TmuxSession::Show(tmux.Capture());
  const Entries dialogue = program.Dialogue({{false, "2"}});
  for (const Entry& entry : dialogue) TypeEntry(tmux, program, entry);
  EXPECT_EQ(tmux.WaitExit(), 0);
  EXPECT_TRUE(tmux.TerminalRestored()) << tmux.SttyAfter();
}

// A hang-up or the break key while the size message is shown ends the program and gives the
// terminal back as well.
TEST_P(TerminalHardeningTest, EndingWhileTheSizeMessageIsShownRestoresTheTerminal) {
  const ProgramCase& program = GetParam();
  const std::string breakKey = program.refusal == Refusal::FieldMessage ? "C-\\" : "C-c";
  for (const bool hangUp : {true, false}) {
    SCOPED_TRACE(hangUp ? "SIGHUP" : breakKey);
    TmuxSession tmux(program.binary);
    ASSERT_TRUE(tmux.WaitForText(program.FirstPrompt())) << TmuxSession::Show(tmux.Capture());
    tmux.Resize(40, 10);
    ASSERT_TRUE(tmux.WaitForText("Нужно окно")) << TmuxSession::Show(tmux.Capture());
    if (hangUp) {
      tmux.Signal(SIGHUP);
      EXPECT_EQ(tmux.WaitExit(), 128 + SIGHUP);
    } else {
      tmux.SendKeys(breakKey);
      EXPECT_EQ(tmux.WaitExit(), 130);
    }
    EXPECT_TRUE(tmux.TerminalRestored()) << tmux.SttyAfter();
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, TerminalHardeningTest, ::testing::ValuesIn(Programs()), ProgramName());
INSTANTIATE_TEST_SUITE_P(Programs, TypeAheadTest, ::testing::ValuesIn(FramePrograms()), ProgramName());

}  // namespace
}  // namespace hardening

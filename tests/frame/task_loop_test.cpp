// The cycle of the frame programs, with a small program that records what the loop asks of it.
#include "task_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp866.h"
#include "program.h"
#include "check_code.h"
#include "screen_text.h"

namespace {

using frame::Cp866;
using frame::Sep;
using testing_support::RunHeadless;

// A program whose steps record that they were called; with or without a check mode.
struct Log {
  std::vector<std::string> calls;
  // The first random number of each Generate call; equal entries mean the generator stood at the
  // same point.
  std::vector<float> firstDraws;
};

// The steps are const and the task may be copied, so they write through a pointer to one shared
// log.
struct RecordingTask {
  Log* log;
  frame::TaskSettings settings;

  // The variant number itself serves as the generated data, which keeps the recorded calls easy to
  // predict.
  float Generate(frame::VariantRandom& r, float v) const {
    log->calls.push_back("generate " + std::to_string(v));
    log->firstDraws.push_back(r(v));
    return v;
  }
  void PrintAssignment(frame::Console& c, float, float) const {
    log->calls.push_back("assignment");
    c.PrintItem(frame::kTag, Sep::LineEnd);
  }
};

// Run passes the same settings with either task, so only the type, with its two extra steps, tells
// the loop that a check mode exists.
struct CheckingTask : RecordingTask {
  struct Answers {};
  Answers ReadAnswers(frame::Console&, float) const {
    log->calls.push_back("answers");
    return {};
  }
  void PrintCheck(frame::Console& c, float, Answers, float) const {
    log->calls.push_back("check");
    c.PrintItem("checked", Sep::LineEnd);
  }
};

struct Recorder : Log {
  bool hasCheckMode = true;
  frame::HeaderLayout header;

  void Run(frame::Terminal& terminal) {
    frame::Console console(terminal);
    frame::VariantRandom random;
    // The recorder converts to its Log base here, so the entries land in the object the test holds
    // and outlive the run.
    const RecordingTask task{this, {header, true}};
    // The task type is fixed at compile time, hence two calls instead of one with a flag.
    if (hasCheckMode) {
      frame::TaskLoop(console, random, CheckingTask{task});
    } else {
      frame::TaskLoop(console, random, task);
    }
  }
};

testing_support::HeadlessRun RunRecorder(Recorder& recorder, const std::string& input) {
  return RunHeadless([&](frame::Terminal& t) { recorder.Run(t); }, input);
}

// The first 3 runs a normal cycle, the code line switches to checking, the second 3 is the
// student's variant and 0 ends the run. Checking reads the answers before it generates the data
// anew.
TEST(TaskLoopTest, NormalAndCheckCyclesCallTheProgramStepsInOrder) {
  Recorder recorder;
  const auto run = RunRecorder(recorder, "3\n" + testing_support::CheckCodeLine() + "3\n0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  const std::vector<std::string> expected = {"generate 3.000000", "assignment", "answers", "generate 3.000000",
                                             "check"};
  EXPECT_EQ(recorder.calls, expected);
  ASSERT_EQ(recorder.firstDraws.size(), 2u);
  EXPECT_EQ(recorder.firstDraws[0], recorder.firstDraws[1]);  // the same data in both modes
}

// The code passes through as a plain variant number, so it reaches Generate and an assignment is
// printed.
TEST(TaskLoopTest, CheckModeCodeIsAnOrdinaryVariantWithoutCheckMode) {
  Recorder recorder;
  recorder.hasCheckMode = false;
  RunRecorder(recorder, testing_support::CheckCodeLine() + "0\n");
  const std::vector<std::string> expected = {"generate " + std::to_string(frame::CheckModeCode()), "assignment"};
  EXPECT_EQ(recorder.calls, expected);
}

// The first line enters check mode and the second is taken as the variant to check, not as another
// request for check mode.
TEST(TaskLoopTest, StudentVariantMayItselfBeTheCode) {
  Recorder recorder;
  RunRecorder(recorder, testing_support::CheckCodeLine() + testing_support::CheckCodeLine());
  const std::vector<std::string> expected = {"answers", "generate " + std::to_string(frame::CheckModeCode()), "check"};
  EXPECT_EQ(recorder.calls, expected);
}

// The answers have already been read when the variant is asked for, so they are the one step
// recorded before the end.
TEST(TaskLoopTest, StudentVariantZeroEndsAfterTheAnswerPrompts) {
  Recorder recorder;
  const auto run = RunRecorder(recorder, testing_support::CheckCodeLine() + "0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  const std::vector<std::string> expected = {"answers"};
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_EQ(run.rows[0], "Номеp ваpианта для пpовеpки ответов = 0");
}

TEST(TaskLoopTest, HeaderLayouts) {
  Recorder recorder;
  recorder.header.title = Cp866("Задание на лабоpатоpную pаботу по теме: Обpаботка экспеpиментальных данных");
  recorder.header.spacesBeforeTitle = 10;
  recorder.header.spacesBeforeVariant = 30;
  recorder.header.lineAfterVariant = Cp866("ЗАДАНИЕ N 1:");
  auto run = RunRecorder(recorder, "1.5\n");
  // The 74-character title does not fit after 10 spaces: it starts on the next line.
  EXPECT_EQ(run.rows[0], "ZU-ZIRU");
  // This row has only the 10 spaces, since 10 + 74 is more than 80 columns; trailing blanks do not
  // count in the comparison.
  EXPECT_EQ(run.rows[1], "");
  EXPECT_EQ(run.rows[2], "Задание на лабоpатоpную pаботу по теме: Обpаботка экспеpиментальных данных");
  EXPECT_EQ(run.rows[3], std::string(30, ' ') + "Ваpиант N  1.5");
  EXPECT_EQ(run.rows[4], "ЗАДАНИЕ N 1:");
  // The second tag comes from PrintAssignment of the recording task, so the header itself takes
  // rows 0 to 4.
  EXPECT_EQ(run.rows[5], "ZU-ZIRU");

  Recorder blank;
  blank.header.title = "T";
  blank.header.blankLineAfterTag = true;
  run = RunRecorder(blank, "4\n");
  EXPECT_EQ(run.rows[1], "");
  EXPECT_EQ(run.rows[2], "T");
  EXPECT_EQ(run.rows[3], "Ваpиант N  4");
  EXPECT_EQ(run.rows[4], "ZU-ZIRU");
}

// Negative numbers and one too small for a normal float are refused, and the run goes on asking
// until the input is used up.
TEST(TaskLoopTest, RefusedVariantNumbersNeverReachTheProgram) {
  Recorder recorder;
  const auto run = RunRecorder(recorder, "-1\n-0.5\n1e-42\n");
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
}

// Minus zero counts as zero. The upper example lies just under the float maximum of about 3.4e38,
// and 1e-41 is below the smallest normal float, about 1.2e-38.
TEST(TaskLoopTest, UsableVariantNumbers) {
  EXPECT_TRUE(frame::IsUsableVariantNumber(0));
  EXPECT_TRUE(frame::IsUsableVariantNumber(-0.0f));
  EXPECT_TRUE(frame::IsUsableVariantNumber(1));
  EXPECT_TRUE(frame::IsUsableVariantNumber(0.25f));
  EXPECT_TRUE(frame::IsUsableVariantNumber(3e38f));
  EXPECT_FALSE(frame::IsUsableVariantNumber(-1));
  EXPECT_FALSE(frame::IsUsableVariantNumber(1e-41f));
}

}  // namespace

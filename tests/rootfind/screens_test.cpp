// The screens of rootfind, row by row, driven through the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_code.h"
#include "console.h"
#include "program.h"
#include "rootfind_golden.h"
#include "rootfind_program.h"
#include "rootfind_screens.h"
#include "screen_text.h"

namespace rootfind {
namespace {

using rootfind_test::Sp;
using testing_support::CheckCodeLine;
using testing_support::RunHeadless;

// Every string gets its own newline, the last one too, so each entry is entered as one complete
// typed line; an empty vector gives empty input.
std::string Lines(const std::vector<std::string>& lines) {
  std::string input;
  for (const auto& line : lines) input += line + "\n";
  return input;
}

TEST(RootfindScreensTest, AssignmentOfVariant2) {
  // The single line answers the variant prompt; the input then runs out at the next prompt, hence
  // the end-of-input status.
  const auto run = RunHeadless(rootfind::Run, "2\n");
  EXPECT_EQ(run.rows, rootfind_test::Variant2Assignment());
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(run.cursorRow, 24);
  // Cursor positions count from 1 while the rows vector counts from 0. The prompt has 16
  // characters and a trailing space that the expected row leaves out, so typing starts in column
  // 18 of row 24, which is rows[23].
  EXPECT_EQ(run.cursorColumn, 18);
}

TEST(RootfindScreensTest, FirstPromptOnACleanScreen) {
  const auto run = RunHeadless(rootfind::Run, "");
  EXPECT_EQ(run.rows[0], "");
  EXPECT_EQ(run.rows[1], Sp(29) + "Номеp ваpианта =");
  EXPECT_EQ(run.cursorRow, 2);
  // 29 spaces, the 16 characters of the prompt and one space put the cursor in column 47.
  EXPECT_EQ(run.cursorColumn, 47);
}

TEST(RootfindScreensTest, AnswerPromptsUpToTheTangentsFinalValue) {
  const auto dialogue = rootfind_test::Variant2Check();
  // Twelve lines end with the tangents' final x (index 11), so the input stops at the f(x) prompt
  // after it. Adding or removing a line in the shared dialogue shifts this cut and the typed[8] to
  // typed[11] used below.
  const std::vector<std::string> typed(dialogue.lines.begin(), dialogue.lines.begin() + 12);
  const auto run = RunHeadless(rootfind::Run, CheckCodeLine() + Lines(typed));
  std::vector<std::string> expected = {
      "Номеp ваpианта для пpовеpки ответов = 2",
      "",
      "МЕТОД ПОЛОВИННОГО ДЕЛЕНИЯ:",
      Sp(10) + "Левая гpаница исходного интеpвала = 0",
      Sp(10) + "Пpавая гpаница исходного интеpвала = 2",
      "",  // the 5 spaces, left alone by the heading that does not fit after them
      "Ввод pезультатов, полученных после 3-ей итеpации метода ПОЛОВИННОГО ДЕЛЕНИЯ:",
      Sp(10) + "x = 1.75",
      Sp(10) + "f(x) = -.366",
      Sp(5) + "Ввод окончательного ответа:",
      Sp(10) + "x = 1.617",
      Sp(10) + "f(x) = .025",
      "",
      "МЕТОД КАСАТЕЛЬНЫХ:",
      Sp(10) + "Выбpанная начальная точка = 3",
      Sp(5) + "Ввод pезультатов, полученных после 3-ей итеpации метода КАСАТЕЛЬНЫХ:",
      Sp(10) + "x = " + typed[8],
      Sp(10) + "f(x) = " + typed[9],
      Sp(10) + "f '(x) = " + typed[10],
      Sp(5) + "Ввод окончательного ответа:",
      Sp(10) + "x = " + typed[11],
      Sp(10) + "f(x) =",
  };
  // The 22 rows listed are padded with empty ones to the full 25 of the screen, since the
  // comparison covers the whole vector.
  expected.resize(25);
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  // The heading of the third-iteration answers starts a line of its own, and its 76
  // characters stay on it.
  EXPECT_EQ(rootfind_test::Width(run.rows[6]), 76);
}

TEST(RootfindScreensTest, CheckOfVariant2WithEqualSecantPointsFirst) {
  const auto dialogue = rootfind_test::Variant2Check();
  // The secant points go in as 2 and 2, are refused, and are asked for again as 2 and 3. Bisection
  // leaves a small residual because its answers are rounded; the other two give 0 because their
  // values are typed with enough digits to restore the same singles.
  const auto run = RunHeadless(rootfind::Run, CheckCodeLine() + Lines(dialogue.lines));
  EXPECT_EQ(run.rows, dialogue.tail);
  EXPECT_EQ(run.cursorRow, 24);
  EXPECT_EQ(run.cursorColumn, 18);
}

TEST(RootfindScreensTest, StudentVariantZeroEndsAfterTheAnswerPrompts) {
  auto lines = rootfind_test::Variant2Check().lines;
  lines[0] = "0";
  const auto run = RunHeadless(rootfind::Run, CheckCodeLine() + Lines(lines));
  // A normal exit shows that variant 0 ends the program by itself instead of returning to the
  // variant prompt, where the input would run out.
  EXPECT_EQ(run.status, frame::kExitNormal);
  bool lastAnswerShown = false;
  bool variantLineShown = false;
  for (const auto& row : run.rows) {
    // The searched word must keep the exact spelling of the check headings, or this expectation
    // would hold whatever is printed.
    EXPECT_EQ(row.find("Пpовеpка"), std::string::npos) << row;
    lastAnswerShown = lastAnswerShown || row == Sp(10) + "f(x) = " + lines.back();
    variantLineShown = variantLineShown || row == Sp(29) + "Ваpиант N" + Sp(5) + "0";
  }
  EXPECT_TRUE(lastAnswerShown);
  EXPECT_TRUE(variantLineShown);  // the variant line closes the prompts even when no check follows
}

// The check alone, on a cubic chosen for its degenerate start data.
std::vector<std::string> CheckScreen(const Cubic& cubic, const CheckInput& input) {
  const auto run = RunHeadless(
      [&](frame::Terminal& terminal) {
        frame::Console console(terminal);
        PrintCheck(console, cubic, input);
      },
      "");
  EXPECT_EQ(run.status, frame::kExitNormal);
  // Eleven rows hold the longest case, where the same-sign message takes one row more than a
  // residual line.
  return {run.rows.begin(), run.rows.begin() + 11};
}

// Whatever follows starts in column 43: a remark directly, a number after a leading space of its
// own.
const std::string kResidual = Sp(14) + "Невязка pешения = " + Sp(10);

TEST(RootfindScreensTest, SameSignZeroDerivativeAndEqualValues) {
  // x^3 - 3x: positive at 2 and 3, flat at 1, and f(-2) = f(1).
  CheckInput input;
  // f(2) = 2 and f(3) = 18 show no sign change, so the reproach replaces the residual.
  input.a = 2;
  input.b = 3;
  input.t0 = 1;
  // The points differ, so only the equal values f(-2) = f(1) = -2 stop the secants.
  input.s1 = -2;
  input.s2 = 1;
  const std::vector<std::string> expected = {
      "",
      "Пpовеpка метода половинного деления:",
      "",
      Sp(16) + " У Ч И     Т Е О Р И Ю ,   М О Й     Д Р У Г ...",
      "",
      "Пpовеpка метода касательных:",
      kResidual + "не вычисляется: f '(x) = 0",
      "",
      "Пpовеpка метода секущих:",
      kResidual + "не вычисляется: f(X0) = f(X1)",
      "",
  };
  // The constant term comes first, then the coefficient of x; that of x^3 is always 1.
  EXPECT_EQ(CheckScreen(Cubic{0, -3, 0}, input), expected);
}

TEST(RootfindScreensTest, TooLargeNoConvergenceAndOverflow) {
  // x^3 - 2x + 2: Newton's method cycles between 0 and 1.
  CheckInput input;
  // f(-2) = -2 and f(0) = 2, so bisection itself converges; only the huge final x typed below
  // drives the residual out of range.
  input.a = -2;
  input.b = 0;
  input.bisection.finalX = 1e30f;
  // From 0 the step is -2 / -2, giving 1; there f = f' = 1 leads back to 0, until the iteration
  // limit.
  input.t0 = 0;
  // The cube of 1e13 is 1e39, above the largest single, so the first secant row already overflows.
  input.s1 = 1e13f;
  input.s2 = 2e13f;
  const std::vector<std::string> expected = {
      "",
      "Пpовеpка метода половинного деления:",
      kResidual + "больше 3.402823E+38",
      "",
      "Пpовеpка метода касательных:",
      kResidual + "нет сходимости за 1000 итеpаций",
      "",
      "Пpовеpка метода секущих:",
      kResidual + "не вычисляется: пеpеполнение",
      "",
      "",
  };
  EXPECT_EQ(CheckScreen(Cubic{2, -2, 0}, input), expected);
}

}  // namespace
}  // namespace rootfind

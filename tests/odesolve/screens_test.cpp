// The screens of odesolve, row by row, driven through the headless backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console.h"
#include "euler_screens.h"
#include "euler_task.h"
#include "odesolve_program.h"
#include "program.h"
#include "check_code.h"
#include "screen_text.h"
#include "variant2_screen.h"

namespace {

using testing_support::RunHeadless;

std::string Sp(int n) { return std::string(n, ' '); }

// Nine significant digits identify every single exactly, so a value typed through this text is
// read back to its last bit. The tests also use the text as the expected echo on screen.
std::string Typed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The input ends after one entry, so the program draws the assignment, asks again on row 24 and
// stops there with the end-of-input status. The prompt is 17 characters long with its final blank,
// which puts the cursor in column 18, counted from 1.
TEST(OdesolveScreensTest, AssignmentOfVariant2) {
  const auto run = RunHeadless(odesolve::Run, "2\n");
  const std::vector<std::string> expected = Variant2Screen();
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(run.cursorRow, 24);
  EXPECT_EQ(run.cursorColumn, 18);
}

TEST(OdesolveScreensTest, FirstPromptStandsAtRow2Column30) {
  const auto run = RunHeadless(odesolve::Run, "");
  EXPECT_EQ(run.rows[1], Sp(29) + "Номеp ваpианта =");
  EXPECT_EQ(run.rows[0], "");
}

TEST(OdesolveScreensTest, ZeroEndsTheProgramOnACleanScreen) {
  const auto run = RunHeadless(odesolve::Run, "0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  for (const auto& row : run.rows) EXPECT_EQ(row, "");
}

class OdesolveCheckTest : public ::testing::Test {
 protected:
  // Members are initialized in the order they are declared, so the equation has to stay above the
  // four reference values computed from it. Reseeding with -2 before drawing gives variant 2
  // whatever was drawn earlier. The runs are dereferenced without a check, which needs a variant
  // whose runs all finish.
  odesolve::Equation equation = [] {
    frame::VariantRandom random;
    random(-2.0f);
    return odesolve::GenerateEquation(random, 2.0f);
  }();
  float s4 = *odesolve::SimpleEuler(equation, 4);
  float s20 = *odesolve::SimpleEuler(equation, 20);
  float m4 = *odesolve::ModifiedEuler(equation, 4);
  float m20 = *odesolve::ModifiedEuler(equation, 20);

  // The first line switches the program to check mode; then come the variant number and the
  // answers in the order of the prompts: simple 4, simple 20, modified 4, modified 20.
  std::string Input(float a, float b, float c, float d) const {
    return testing_support::CheckCodeLine() + "2\n" + Typed(a) + "\n" + Typed(b) + "\n" + Typed(c) + "\n" + Typed(d) + "\n";
  }
};

TEST_F(OdesolveCheckTest, ReferenceAnswersGiveZeroResiduals) {
  const auto run = RunHeadless(odesolve::Run, Input(s4, s20, m4, m20));
  const std::string ask4 = "Введите последнее значение Y, полученное при 4 разбиениях: ";
  const std::string ask20 = "Введите последнее значение Y, полученное при 20 разбиениях: ";
  const std::vector<std::string> expected = {
      "Номеp ваpианта для пpовеpки ответов = 2",
      "",
      Sp(6) + "ПРОСТОЙ МЕТОД ЭЙЛЕРА:",
      ask4 + Typed(s4),
      ask20 + Typed(s20),
      "",
      Sp(6) + "МОДИФИЦИРОВАННЫЙ МЕТОД ЭЙЛЕРА:",
      ask4 + Typed(m4),
      ask20 + Typed(m20),
      "",
      "Простой Эйлер: невязка =" + Sp(4) + " 0",
      "",
      "Модифицированный Эйлер: невязка =" + Sp(9) + " 0",
      "Номеp ваpианта =",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.rows[i], expected[i]) << "row " << i + 1;
  // Text left over from the first prompt's screen would show up here or in the rows above.
  for (std::size_t i = expected.size(); i < run.rows.size(); ++i) EXPECT_EQ(run.rows[i], "");
}

TEST_F(OdesolveCheckTest, ResidualWeights) {
  // An error of 1 in the 20-step answers (both references lie in [1, 2), so y - 1 is exact):
  // weight 50 for the simple method, 10 for the modified.
  ASSERT_GE(s20, 1.0f);
  ASSERT_GE(m20, 1.0f);
  // The 4-step answers are exact and add nothing, so each residual is the weight alone: 50 * 1 and
  // 10 * 1.
  const auto run = RunHeadless(odesolve::Run, Input(s4, s20 - 1, m4, m20 - 1));
  EXPECT_EQ(run.rows[10], "Простой Эйлер: невязка =" + Sp(4) + " 50");
  EXPECT_EQ(run.rows[12], "Модифицированный Эйлер: невязка =" + Sp(9) + " 10");
}

TEST(OdesolveCheckModeTest, RunsThatCannotBeCarriedOutGetARemarkInsteadOfAResidual) {
  odesolve::Equation zeroStart;  // y0 = 0: f divides by zero at the first step
  zeroStart.x0 = 0;
  zeroStart.xn = 1;
  // PrintCheck is called directly because the prompts accept only a variant number, not an
  // equation chosen by hand.
  const auto run = RunHeadless(
      [&](frame::Terminal& t) {
        frame::Console console(t);
        odesolve::PrintCheck(console, zeroStart, odesolve::Answers{3e38f, 3e38f, 3e38f, 3e38f});
      },
      "");
  // The same huge answers give the too-large text further down, so this also shows that an
  // undefined run takes precedence over an overflowing residual. The remark follows the padding
  // directly, while a number brings its own leading blank.
  EXPECT_EQ(run.rows[1], "Простой Эйлер: невязка =" + Sp(4) + "не вычисляется: y=0 или пеpеполнение");
  EXPECT_EQ(run.rows[3], "Модифицированный Эйлер: невязка =" + Sp(9) + "не вычисляется: y=0 или пеpеполнение");

  odesolve::Equation ordinary = zeroStart;
  ordinary.y0 = 1;
  const auto huge = RunHeadless(
      [&](frame::Terminal& t) {
        frame::Console console(t);
        odesolve::PrintCheck(console, ordinary, odesolve::Answers{3e38f, 3e38f, 3e38f, 3e38f});
      },
      "");
  // Here the run finishes, but an answer of 3e38 with weight 10 already gives 3e39, beyond the
  // largest single.
  EXPECT_EQ(huge.rows[1], "Простой Эйлер: невязка =" + Sp(4) + "больше 3.402823E+38");
}

// A zero variant in check mode is acted on only after all four answers are read. The prompts then
// stay on screen, unlike after a zero at the main prompt, which clears it.
TEST(OdesolveCheckModeTest, StudentVariantZeroEndsAfterThePrompts) {
  const auto run = RunHeadless(odesolve::Run, testing_support::CheckCodeLine() + "0\n1\n2\n3\n4\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(run.rows[8], "Введите последнее значение Y, полученное при 20 разбиениях: 4");
  EXPECT_EQ(run.rows[9], "");
}

// 1e-41 is not zero but lies below the smallest normal single, about 1.18e-38; it is refused
// rather than taken as the 0 that ends the program. Each refusal leaves a blank row, the message
// and a new prompt at column 1, without clearing the screen.
TEST(OdesolveCheckModeTest, NegativeAndTinyVariantNumbersAreRefused) {
  const auto run = RunHeadless(odesolve::Run, "-7\n1e-41\n");
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(run.rows[1], Sp(29) + "Номеp ваpианта = -7");
  EXPECT_EQ(run.rows[2], "");
  EXPECT_EQ(run.rows[3], "Redo from start");
  EXPECT_EQ(run.rows[4], "Номеp ваpианта = 1e-41");
  EXPECT_EQ(run.rows[6], "Redo from start");
  EXPECT_EQ(run.rows[7], "Номеp ваpианта =");
}

}  // namespace

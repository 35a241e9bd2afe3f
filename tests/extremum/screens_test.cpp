// Whole extremum screens, run headless: the assignment of normal mode, the answer block and
// the residual line of check mode, and the ends of the dialogue.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check_code.h"
#include "extremum_program.h"
#include "program.h"
#include "screen_text.h"

namespace extremum {
namespace {

using testing_support::CheckCodeLine;
using testing_support::RunHeadless;

// Each test types a whole dialogue as one string, a newline after every answer, and then looks at
// what is left on the screen, at the cursor and at the exit status.
testing_support::HeadlessRun RunExtremum(const std::string& input) {
  return RunHeadless(extremum::Run, input);
}

// Builds the indents, so that the column a text starts in can be read from the number: Blanks(28)
// puts it in column 29.
std::string Blanks(int n) { return std::string(n, ' '); }

// Characters of a UTF-8 row.
int Width(const std::string& utf8) {
  // Counts every byte except the continuation bytes of UTF-8, which have the form 10xxxxxx. The
  // letter Н is stored as D0 9D: D0 & C0 gives C0 and counts, 9D & C0 gives 80 and does not, so
  // the letter is one character wide.
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The screen of a normal cycle for a variant, rows 1 to 25, given the variant line's
// number, the method's name and the function line.
std::vector<std::string> AssignmentScreen(const std::string& number, const std::string& method,
                                          const std::string& function) {
  // The method is inserted with no blanks around it, so callers pass it with a blank on both
  // sides. Rows are compared without their trailing blanks. Some words hold a Latin p among the
  // Cyrillic letters, and the comparison is by bytes, so retyping such a word makes the tests fail
  // though it looks the same.
  return {
      "ZU-ZIRU",
      "",
      Blanks(8) + "Задание на лабоpатоpную pаботу по теме: ПОИСК ЭКСТРЕМУМА",
      Blanks(28) + "Ваpиант N  " + number,
      "ЗАДАНИЕ N 1:",
      "   Используя" + method + "уточните положение минимума функции:",
      "",
      function,
      "",
      "    Точность поиска экстpемума Eps = 0.1. Паpаметpы метода взять исходя из",
      "pазумных сообpажений. Рекомендуемая начальная точка x1=0  x2=0 .",
      "",
      "    Движение к оптимуму пpоиллюстpиpуйте гpафически, построив линии равного",
      "уровня и нанеся на этот график траекторию движения в данном методе.",
      "",
      "Варианты выполнения задания:",
      "     - создание и отладка полной программы метода;",
      "     - поиск экстремума полуавтоматически, используя программу вычисления",
      "       целевой функции.",
      "",
      Blanks(69) + "ZU-ZIRU",
      "Номеp ваpианта =",
      "",
      "",
      "",
  };
}

TEST(ExtremumScreen, Variant1Assignment) {
  const auto run = RunExtremum("1\n");
  EXPECT_EQ(run.rows, AssignmentScreen("1", " метод наискоpейшего спуска ",
                                       "f(X) =  1.701*X1*X1 + 0.756*X2*X2 + 1.134*X1*X2 + 2.851*X1 - 1.900*X2 + 7.204"));
  // The prompt in row 22 is 16 characters plus a blank that the row text does not show, which
  // leaves the cursor in column 18.
  EXPECT_EQ(run.cursorRow, 22);
  EXPECT_EQ(run.cursorColumn, 18);
}

TEST(ExtremumScreen, Variant2Assignment) {
  const auto run = RunExtremum("2\n");
  EXPECT_EQ(run.rows, AssignmentScreen("2", " симплексный метод ",
                                       "f(X) =  0.987*X1*X1 + 8.603*X2*X2 + 2.913*X1*X2 + 2.306*X1 - 6.808*X2 + 4.190"));
}

// Covers a number divisible by neither 2 nor 3 (5), by 2 (4), by 3 (9) and by both (6), where 3
// wins.
TEST(ExtremumScreen, MethodNamesFollowTheVariant) {
  const struct {
    const char* input;
    const char* row6;
  } cases[] = {
      {"5\n", "   Используя метод наискоpейшего спуска уточните положение минимума функции:"},
      {"4\n", "   Используя симплексный метод уточните положение минимума функции:"},
      {"9\n", "   Используя метод Хука - Дживса уточните положение минимума функции:"},
      {"6\n", "   Используя метод Хука - Дживса уточните положение минимума функции:"},
      // A number that is not whole names steepest descent, not the method of the cycle before.
      {"4\n2.5\n", "   Используя метод наискоpейшего спуска уточните положение минимума функции:"},
      {"2.5\n", "   Используя метод наискоpейшего спуска уточните положение минимума функции:"},
  };
  for (const auto& c : cases) {
    const auto run = RunExtremum(c.input);
    EXPECT_EQ(run.rows[5], c.row6) << c.input;
  }
}

TEST(ExtremumScreen, FractionalVariantIsPrintedAsTyped) {
  const auto run = RunExtremum("2.5\n");
  EXPECT_EQ(run.rows[3], Blanks(28) + "Ваpиант N  2.5");
  // The function line is 77 characters wide whatever the coefficients are, because each one fills
  // a six-character field: 7 for the opening, 36 for six fields, 24 for the factors and 10 for
  // five signs.
  EXPECT_EQ(Width(run.rows[7]), 77);
}

TEST(ExtremumScreen, RowsKeepTheirWidthsOverManyVariants) {
  for (int v = 1; v <= 150; ++v) {
    const auto run = RunExtremum(std::to_string(v) + "\n");
    ASSERT_EQ(Width(run.rows[7]), 77) << v;
    // In BASIC's PRINT USING a percent sign marks a number too wide for its field, so finding none
    // means that every coefficient fitted.
    ASSERT_EQ(run.rows[7].find('%'), std::string::npos) << v;
    // The first 19 characters end with the k11 term, so the minus sign of a later term cannot fail
    // this.
    ASSERT_EQ(run.rows[7].substr(0, 19).find('-'), std::string::npos) << v;  // k11 is positive
    // 76 is the row with the longest name, steepest descent: 12 characters before it, 28 for the
    // name with its blanks and 36 after it.
    ASSERT_LE(Width(run.rows[5]), 76) << v;
    ASSERT_EQ(run.rows[20], Blanks(69) + "ZU-ZIRU") << v;
    ASSERT_EQ(run.rows[21], "Номеp ваpианта =") << v;
  }
}

TEST(ExtremumScreen, SameVariantGivesTheSameScreenAfterOtherCycles) {
  const auto once = RunExtremum("7\n");
  // The cycles before the 7 are variant 3 and a check of variant 11 answered with 1, 2 and 3. They
  // must leave nothing behind, neither in the random sequence nor on the screen.
  const auto later = RunExtremum("3\n" + CheckCodeLine() + "11\n1\n2\n3\n7\n");
  EXPECT_EQ(later.rows, once.rows);
}

// The check screen for variant 1 with the given answer lines and residual text.
std::vector<std::string> CheckScreen(const std::string& x1, const std::string& x2, const std::string& f,
                                     const std::string& residual) {
  // A numeric residual brings its own sign position, hence " 0" with a leading blank, while the
  // text for a value out of range has none.
  std::vector<std::string> rows = {
      "Номеp ваpианта для пpовеpки ответов = 1",
      "",
      "ЗАДАНИЕ N 1:",
      "",
      "",
      "     Ввод ответов для функции двух пеpеменных:",
      Blanks(10) + "x1 min = " + x1,
      Blanks(10) + "x2 min = " + x2,
      Blanks(10) + "f min = " + f,
      "Невязка по многомерной оптимизации = " + Blanks(5) + residual,
      "Номеp ваpианта =",
  };
  // Fills the screen up to its 25 rows with empty ones, so that a leftover of an earlier screen
  // below the prompt is noticed.
  rows.resize(25);
  return rows;
}

TEST(ExtremumScreen, CheckOfExactAnswersGivesZero) {
  // The typed decimals have to read back as exactly the singles of the reference, since one
  // differing bit would print something other than 0.
  const auto run = RunExtremum(CheckCodeLine() + "1\n-1.67576385\n2.51422572\n2.42565203\n");
  EXPECT_EQ(run.rows, CheckScreen("-1.67576385", "2.51422572", "2.42565203", " 0"));
  EXPECT_EQ(run.cursorRow, 11);
}

TEST(ExtremumScreen, CheckWeighsAnErrorInX1) {
  // x1 is off by 0.1 and the square of the error is weighted by 250, which gives 2.5; the last
  // digit of 2.500001 comes from single-precision rounding.
  const auto run = RunExtremum(CheckCodeLine() + "1\n-1.57576385\n2.51422572\n2.42565203\n");
  EXPECT_EQ(run.rows, CheckScreen("-1.57576385", "2.51422572", "2.42565203", " 2.500001"));
}

TEST(ExtremumScreen, ResidualBeyondTheSingleRangeIsNamedNotPrinted) {
  // 3E+38 itself still fits a single, but its square does not, so the program reads the answer
  // normally and only the residual goes out of range.
  const auto run = RunExtremum(CheckCodeLine() + "1\n3E+38\n0\n0\n");
  EXPECT_EQ(run.rows, CheckScreen("3E+38", "0", "0", "больше 3.402823E+38"));
  for (const std::string& row : run.rows) {
    EXPECT_EQ(row.find("inf"), std::string::npos);
    EXPECT_EQ(row.find("nan"), std::string::npos);
  }
}

TEST(ExtremumScreen, CheckOfVariant0EndsAfterTheAnswers) {
  // The three answers are still asked for after the 0. Row 10 then stays empty where a residual
  // would stand.
  const auto run = RunExtremum(CheckCodeLine() + "0\n1\n2\n3\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(run.rows[0], "Номеp ваpианта для пpовеpки ответов = 0");
  EXPECT_EQ(run.rows[8], Blanks(10) + "f min = 3");
  EXPECT_EQ(run.rows[9], "");
}

TEST(ExtremumScreen, ZeroEndsTheProgram) {
  const auto run = RunExtremum("1\n0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  // The screen is blank at the end, so the assignment shown for variant 1 has been cleared away.
  EXPECT_EQ(run.rows, std::vector<std::string>(25));
}

TEST(ExtremumScreen, NegativeVariantIsRefusedAndDoesNotHang) {
  const auto run = RunExtremum("-5\n0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  // 1E-42 is positive but below the smallest normal single, about 1.18E-38.
  const auto tiny = RunExtremum("1E-42\n0\n");
  EXPECT_EQ(tiny.status, frame::kExitNormal);
  // In check mode the refused -5 is asked for again, so the 0 becomes the variant and 1, 2 and 3
  // the answers. If -5 were taken, the same lines would shift by one place.
  const auto student = RunExtremum(CheckCodeLine() + "-5\n0\n1\n2\n3\n");
  EXPECT_EQ(student.status, frame::kExitNormal);
}

}  // namespace
}  // namespace extremum

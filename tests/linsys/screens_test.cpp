// The screens of linsys, row by row, driven through the headless backend.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "check_code.h"
#include "console.h"
#include "linsys_screens.h"
#include "linsys_program.h"
#include "program.h"
#include "screen_text.h"
#include "variant1_screen.h"

namespace {

using linsys_test::Sp;
using linsys_test::Variant1Screen;
using testing_support::RunHeadless;

TEST(LinsysScreensTest, AssignmentOfVariant1) {
  const auto run = RunHeadless(linsys::Run, "1\n");
  EXPECT_EQ(run.rows, Variant1Screen());
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  EXPECT_EQ(run.cursorRow, 23);
  EXPECT_EQ(run.cursorColumn, 47);
}

TEST(LinsysScreensTest, FirstPromptOnACleanScreenAndZeroEnds) {
  const auto first = RunHeadless(linsys::Run, "");
  EXPECT_EQ(first.rows[1], Sp(29) + "Номеp ваpианта =");
  const auto ended = RunHeadless(linsys::Run, "0\n");
  EXPECT_EQ(ended.status, frame::kExitNormal);
  for (const auto& row : ended.rows) EXPECT_EQ(row, "");
}

TEST(LinsysScreensTest, EquationRowAtTheEdgesOfItsFields) {
  linsys::LinearSystem system;
  const float row[] = {-12.49f, 12.49f, -0.004f, 0.004f};
  for (int j = 1; j <= linsys::kUnknowns; ++j) system.a(1, j) = row[j - 1];
  system.b(1, 1) = -250.0f;
  system.a(2, 1) = 0.004f;
  system.a(2, 2) = -2.5f;
  system.a(2, 3) = 2.499f;
  system.a(2, 4) = -0.005f;  // the single just below -0.005 rounds to -0.00
  system.b(2, 1) = 249.995f;  // the single is 249.994995..., shown as 249.99
  const auto run = RunHeadless(
      [&](frame::Terminal& terminal) {
        frame::Console console(terminal);
        linsys::PrintEquationRow(console, system, 1);
        linsys::PrintEquationRow(console, system, 2);
      },
      "");
  EXPECT_EQ(run.rows[0], "       -12.49 * x1 +12.49 * x2  -0.00 * x3  +0.00 * x4 = -250.00");
  EXPECT_EQ(run.rows[1], "         0.00 * x1  -2.50 * x2  +2.50 * x3  -0.00 * x4 =  249.99");
  EXPECT_EQ(run.cursorRow, 3);
  EXPECT_EQ(run.cursorColumn, 1);
}

// A value written through a field of the equation line: blanks, an optional sign, digits,
// the point and two decimals; an overflowing value would start with "%".
bool FieldShaped(const std::string& field) {
  const std::size_t point = field.size() - 3;
  if (field[point] != '.' || !std::isdigit(static_cast<unsigned char>(field[point + 1])) ||
      !std::isdigit(static_cast<unsigned char>(field[point + 2]))) {
    return false;
  }
  std::size_t k = field.find_first_not_of(' ');
  if (k < point && (field[k] == '+' || field[k] == '-')) ++k;
  if (k == point) return false;  // a value below 1 shows its 0 before the point
  for (; k < point; ++k) {
    if (!std::isdigit(static_cast<unsigned char>(field[k]))) return false;
  }
  return true;
}

// Rows 7 to 10 and 15 to 18 hold one equation each, 64 columns wide, every value inside its
// field: 7 spaces, "###.##", " * x1 ", "+##.##", " * x2 ", "+##.##", " * x3 ", "+##.##",
// " * x4 = ", "####.##".
void ExpectEquationRows(const std::vector<std::string>& rows, const std::string& variant) {
  struct Piece {
    std::size_t start, length;
    const char* literal;  // nullptr for a field
  };
  static const Piece kPieces[] = {{0, 7, "       "}, {7, 6, nullptr},  {13, 6, " * x1 "},   {19, 6, nullptr},
                                  {25, 6, " * x2 "},  {31, 6, nullptr}, {37, 6, " * x3 "},   {43, 6, nullptr},
                                  {49, 8, " * x4 = "}, {57, 7, nullptr}};
  for (int row : {7, 8, 9, 10, 15, 16, 17, 18}) {
    const std::string& text = rows[static_cast<std::size_t>(row - 1)];
    ASSERT_EQ(text.size(), 64u) << "variant " << variant << " row " << row << ": " << text;
    for (const Piece& piece : kPieces) {
      const std::string part = text.substr(piece.start, piece.length);
      if (piece.literal != nullptr) {
        EXPECT_EQ(part, piece.literal) << "variant " << variant << " row " << row << ": " << text;
      } else {
        EXPECT_TRUE(FieldShaped(part)) << "variant " << variant << " row " << row << ": " << text;
      }
    }
  }
  EXPECT_EQ(rows[19], Sp(65) + "ZU-ZIRU") << "variant " << variant;
  EXPECT_EQ(rows[22], Sp(29) + "Номеp ваpианта =") << "variant " << variant;
}

// Generated row i of the Gauss-Seidel system has its dominant coefficient at xi, so the
// unknown of the largest coefficient on each of rows 15 to 18 tells which row stands there.
linsys::RowOrder ShownSeidelRows(const std::vector<std::string>& rows) {
  linsys::RowOrder order{};
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::string& text = rows[14 + k];
    float largest = -1.0f;
    for (int j = 0; j < linsys::kUnknowns; ++j) {
      const float magnitude = std::fabs(std::stof(text.substr(7 + 12 * static_cast<std::size_t>(j), 6)));
      if (magnitude > largest) {
        largest = magnitude;
        order[k] = j + 1;
      }
    }
  }
  return order;
}

TEST(LinsysScreensTest, EveryRowOrderGivesFourEquationLines) {
  const struct {
    const char* variant;
    linsys::RowOrder rows;
  } cases[] = {{"7", {3, 4, 1, 2}},  {"10", {2, 4, 1, 3}},  {"9", {2, 3, 4, 1}},
               {"12", {2, 4, 3, 1}}, {"250", {2, 4, 1, 3}}, {"9999", {2, 3, 4, 1}}};
  for (const auto& c : cases) {
    const auto run = RunHeadless(linsys::Run, std::string(c.variant) + "\n");
    ExpectEquationRows(run.rows, c.variant);
    EXPECT_EQ(ShownSeidelRows(run.rows), c.rows) << "variant " << c.variant;
  }
}

TEST(LinsysScreensTest, CheckModeCodeIsAnOrdinaryVariant) {
  const std::string code = testing_support::CheckCodeLine();
  const auto run = RunHeadless(linsys::Run, code);
  EXPECT_EQ(run.rows[2], Sp(30) + "Ваpиант N  " + code.substr(0, code.size() - 1));
  EXPECT_EQ(run.rows[4], "Решить СЛАУ методом Гаусса:");
  ExpectEquationRows(run.rows, "check-mode code");
}

TEST(LinsysScreensTest, NegativeAndTinyVariantNumbersAreRefusedAndDoNotHang) {
  for (const char* refused : {"-5", "-0.5", "1E-41"}) {
    const auto run = RunHeadless(linsys::Run, std::string(refused) + "\n0\n");
    EXPECT_EQ(run.status, frame::kExitNormal) << refused;
    // The 0 clears the screen; the refusal stands on the page shown before it.
    EXPECT_NE(run.output.find("\nRedo from start\n"), std::string::npos) << refused;
    EXPECT_EQ(run.output.find("ZU-ZIRU"), std::string::npos) << refused;
  }
}

TEST(LinsysScreensTest, FractionalVariantShowsTheOrderOfOddVariantsWhateverCameBefore) {
  const auto alone = RunHeadless(linsys::Run, "2.5\n");
  EXPECT_EQ(alone.rows[2], Sp(30) + "Ваpиант N  2.5");
  ExpectEquationRows(alone.rows, "2.5");
  EXPECT_EQ(ShownSeidelRows(alone.rows), (linsys::RowOrder{3, 4, 1, 2}));
  // After variant 9 (order 3) the fractional number still shows its own order.
  const auto after9 = RunHeadless(linsys::Run, "9\n2.5\n");
  EXPECT_EQ(after9.rows, alone.rows);
}

TEST(LinsysScreensTest, RepeatedVariantRepeatsTheScreen) {
  const auto once = RunHeadless(linsys::Run, "12\n");
  const auto twice = RunHeadless(linsys::Run, "12\n7\n12\n");
  EXPECT_EQ(twice.rows, once.rows);
}

}  // namespace

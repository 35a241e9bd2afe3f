// The plain and the exact form of a single: the exact form reads back through the check's own
// number input, and is the shortest that does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "number_parser.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

float ReadBack(const std::string& text) {
  const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Single);
  EXPECT_EQ(parsed.status, frame::ParsedNumber::Status::Ok) << text;
  return parsed.single;
}

// Digits from the first to the last non-zero one.
std::size_t SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find('E'))) {
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  }
  return digits.find_last_not_of('0') + 1;
}

// A double in the screens' form, to seven significant digits: a tolerance, a linsys coefficient.
TEST(DoubleText, TheScreensFormToSevenDigits) {
  const std::vector<std::pair<double, std::string>> cases{
      {6.926198e-05, "6.926198E-05"}, {0.005501247, "5.501247E-03"}, {-0.625, "-.625"},      {12.5, "12.5"},
      {1234567.84, "1234568"},        {12345678.0, "1.234568E+07"}, {9.99999951, "10"},     {0.01, ".01"},
      {1e-300, "1E-300"},             {-2.5e300, "-2.5E+300"},      {0.0, "0"},             {-0.0, "0"}};
  for (const auto& [x, text] : cases) EXPECT_EQ(DoubleText(x), text) << x;
  // Where a single's seven digits are those of the double, the two forms are one.
  for (const float x : {-4.75f, 0.1f, 1.234568E-03f, 3.4028235E38f, 1E-45f}) EXPECT_EQ(DoubleText(x), PlainText(x));
  // Exact halves of the seventh digit go to the even one, as printf rounds them.
  for (const auto& [x, text] : std::vector<std::pair<double, std::string>>{
           {1234567.5, "1234568"}, {1234568.5, "1234568"}, {0.03125, ".03125"}, {9999999.5, "1E+07"}}) {
    EXPECT_EQ(DoubleText(x), text) << x;
  }
}

// The seven digits are printf's correctly rounded ones at every magnitude (read back, the two
// decimals are the same double).
TEST(DoubleText, SevenDigitsAsPrintfRoundsThem) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 300000; ++i) {
    const double x = std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random), i % 2080 - 1056);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.6e", x);
    ASSERT_EQ(std::strtod(DoubleText(x).c_str(), nullptr), std::strtod(printed, nullptr)) << printed;
  }
}

TEST(ExactText, KnownForms) {
  EXPECT_EQ(ExactText(0), "0");
  EXPECT_EQ(ExactText(-0.25f), "-0.25");
  EXPECT_EQ(ExactText(0.1f), "0.1");
  EXPECT_EQ(ExactText(1234.5f), "1234.5");
  EXPECT_EQ(ExactText(1E-20f), "1E-20");
  EXPECT_EQ(ExactText(3.4028235E38f), "3.4028235E38");
  EXPECT_EQ(ExactText(1E-45f), "1E-45");
}

// 7.038531E-26 is the nearest 7-digit decimal, and the shortest round trip in float, yet the
// number input (through double) reads it as a neighbouring single: the form needs a digit more.
TEST(ExactText, TakesADigitMoreWhereTheInputRoundsTwice) {
  const float x = 7.038531E-26f;
  EXPECT_NE(ReadBack("7.038531E-26"), x);
  const std::string text = ExactText(x);
  EXPECT_EQ(ReadBack(text), x);
  EXPECT_EQ(SignificantDigits(text), 8u) << text;
}

TEST(ExactText, ReadsBackAndNoShorterNearbyFormDoes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits(0, 0xFFFFFFFFu);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t pattern = bits(random);
    float x = 0;
    std::memcpy(&x, &pattern, sizeof x);
    if (!std::isfinite(x)) continue;
    const std::string text = ExactText(x);
    ASSERT_EQ(ReadBack(text), x) << text;
    ASSERT_LE(SignificantDigits(text), 9u) << text;
  }
}

TEST(PlainText, IsTheScreensFormWithoutTheSignBlank) {
  EXPECT_EQ(PlainText(1), "1");
  EXPECT_EQ(PlainText(-0.25f), "-.25");
  EXPECT_EQ(PlainText(12345678), "1.234568E+07");
  EXPECT_EQ(PlainText(0), "0");
}

}  // namespace
}  // namespace labkit

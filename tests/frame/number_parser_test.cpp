#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "number_parser.h"

namespace {

using frame::ParsedNumber;
using frame::ParseNumberLine;
using frame::Target;
using Status = ParsedNumber::Status;

struct SingleCase {
  const char* line;
  Status status;
  float value;  // checked when status is Ok
};

std::string Describe(const char* line) { return std::string("line [") + line + "]"; }

void ExpectSame(float expected, float actual, const std::string& context) {
  std::uint32_t a = 0, b = 0;
  std::memcpy(&a, &expected, sizeof a);
  std::memcpy(&b, &actual, sizeof b);
  EXPECT_EQ(a, b) << context << ": expected " << expected << ", got " << actual;
}

TEST(NumberParser, SingleTargetTable) {
  const SingleCase cases[] = {
      // blanks, signs, the empty number
      {"", Status::Ok, 0},
      {"   ", Status::Ok, 0},
      {"\t\n ", Status::Ok, 0},
      {"-", Status::Ok, 0},
      {" + ", Status::Ok, 0},
      {"  -12.5  ", Status::Ok, -12.5f},
      {"+7", Status::Ok, 7},
      {"\t3\n", Status::Ok, 3},
      // blanks inside the number are ignored
      {"1 000", Status::Ok, 1000},
      {"- 5", Status::Ok, -5},
      {"1 . 5 E - 1", Status::Ok, 0.15f},
      // point and exponent forms
      {"1e3", Status::Ok, 1000},
      {"1D3", Status::Ok, 1000},
      {"1d-2", Status::Ok, 0.01f},
      {"2E+2", Status::Ok, 200},
      {".5", Status::Ok, 0.5f},
      {"5.", Status::Ok, 5},
      {"0.1", Status::Ok, 0.1f},
      {"-0", Status::Ok, 0},
      {"0e999999999999999999999", Status::Ok, 0},
      // type marks
      {"5!", Status::Ok, 5},
      {"5#", Status::Ok, 5},
      {"1.5#", Status::Ok, 1.5f},
      {"12%", Status::Ok, 12},
      {"12&", Status::Ok, 12},
      {"1.0%", Status::Ok, 1},
      {"25E-1%", Status::TypeMismatch, 0},
      {"1.5%", Status::TypeMismatch, 0},
      {"-0.5&", Status::TypeMismatch, 0},
      {"-!", Status::Ok, 0},
      {"7% ", Status::Ok, 7},
      {"7 %", Status::RedoFromStart, 0},  // the mark stands directly after the number
      {"7!!", Status::RedoFromStart, 0},
      {"7%!", Status::RedoFromStart, 0},
      // hex and octal
      {"&H1F", Status::Ok, 31},
      {"&hff", Status::Ok, 255},
      {"&O17", Status::Ok, 15},
      {"&o17", Status::Ok, 15},
      {"&17", Status::Ok, 15},
      {" &H10 ", Status::Ok, 16},
      {"&HFFFF", Status::Ok, 65535},
      {"&H10%", Status::Ok, 16},
      {"&H 10", Status::RedoFromStart, 0},
      {"&H", Status::RedoFromStart, 0},
      {"&", Status::RedoFromStart, 0},
      {"&8", Status::RedoFromStart, 0},
      {"&HG", Status::RedoFromStart, 0},
      {"-&H10", Status::RedoFromStart, 0},
      // not a number
      {"1,5", Status::RedoFromStart, 0},
      {"1.5.2", Status::RedoFromStart, 0},
      {"12abc", Status::RedoFromStart, 0},
      {"abc", Status::RedoFromStart, 0},
      {"x", Status::RedoFromStart, 0},
      {".", Status::RedoFromStart, 0},
      {"-.", Status::RedoFromStart, 0},
      {"E5", Status::RedoFromStart, 0},
      {"1E", Status::RedoFromStart, 0},
      {"1E+", Status::RedoFromStart, 0},
      {"1E5E5", Status::RedoFromStart, 0},
      {"1E2.5", Status::RedoFromStart, 0},
      {"--5", Status::RedoFromStart, 0},
      {"5-", Status::RedoFromStart, 0},
      {"1 2 x", Status::RedoFromStart, 0},
      {"\r5", Status::RedoFromStart, 0},  // CR is not a blank
      // range of a single
      {"1E39", Status::Overflow, 0},
      {"-1E39", Status::Overflow, 0},
      {"1E400", Status::Overflow, 0},
      {"1E99999999999999999999", Status::Overflow, 0},
      {"1E39%", Status::Overflow, 0},
      {"1E400abc", Status::RedoFromStart, 0},  // not a number at all comes first
      {"3.4028234E38", Status::Ok, FLT_MAX},
      // The halfway point from FLT_MAX up is 2^128 - 2^103 = 3.40282356779733661637...E38:
      // a double below it gives FLT_MAX, a double on or above it Overflow.
      {"3.402823567797336E38", Status::Ok, FLT_MAX},
      {"3.4028235677973366E38", Status::Overflow, 0},
      {"3.40282356779733661E38", Status::Overflow, 0},  // its double is the halfway point
      {"1E-38", Status::Ok, 1E-38f},
      {"1E-45", Status::Ok, std::numeric_limits<float>::denorm_min()},  // nearest single: subnormal
      {"1E-46", Status::Ok, 0},
      {"-1E-46", Status::Ok, 0},  // +0, not -0
      {"1E-400", Status::Ok, 0},
      {"1E-99999999999999999999", Status::Ok, 0},
  };
  for (const SingleCase& c : cases) {
    const ParsedNumber parsed = ParseNumberLine(c.line, Target::Single);
    EXPECT_EQ(parsed.status, c.status) << Describe(c.line);
    if (c.status == Status::Ok && parsed.status == Status::Ok) ExpectSame(c.value, parsed.single, Describe(c.line));
  }
}

TEST(NumberParser, DecimalValueIsFormedInDoubleThenRoundedToSingle) {
  // Halfway between the singles 0.1f and its upper (even) neighbour lies
  // 0.1000000052154064178466796875. This decimal is below it, so its nearest single would be
  // 0.1f; but its nearest double is that halfway point, and from there ties go to even.
  const float upper = std::nextafter(0.1f, 1.0f);
  EXPECT_EQ(ParseNumberLine("0.100000005215406417", Target::Single).single, upper);
  // 16777217 and 16777219 lie halfway between singles: ties go to even.
  EXPECT_EQ(ParseNumberLine("16777217", Target::Single).single, 16777216.0f);
  EXPECT_EQ(ParseNumberLine("16777219", Target::Single).single, 16777220.0f);
}

TEST(NumberParser, OnlyEighteenSignificantDigitsCount) {
  // Halfway between the singles 0.30000004172325134 and its upper (even) neighbour lies the
  // double H; halfway between H and the double below it lies 0.30000005662441250886551813...
  // A line above that point whose first 18 digits reach above it gives H, then the even
  // upper single; one whose first 18 digits fall below it gives the lower single.
  const float lower = 0.30000004172325134f;
  const float upper = std::nextafter(lower, 1.0f);
  EXPECT_EQ(ParseNumberLine("0.300000056624412509", Target::Single).single, upper);
  EXPECT_EQ(ParseNumberLine("0.3000000566244125089", Target::Single).single, lower);
  // Leading zeros are not significant; dropped digits before the point still scale the value.
  EXPECT_EQ(ParseNumberLine("000000000000000000000000012", Target::Single).single, 12.0f);
  EXPECT_EQ(ParseNumberLine("1" + std::string(30, '0'), Target::Single).single, 1E30f);
  EXPECT_EQ(ParseNumberLine("0." + std::string(30, '0') + "25", Target::Single).single, 2.5E-31f);
  // 32767.999... with more nines than double holds is 32768 in double.
  EXPECT_EQ(ParseNumberLine("32767." + std::string(20, '9'), Target::Integer16).status, Status::Overflow);
}

TEST(NumberParser, IntegerTargetRoundsHalvesToEven) {
  struct IntegerCase {
    const char* line;
    Status status;
    int value;
  };
  const IntegerCase cases[] = {
      {"", Status::Ok, 0},
      {"2.5", Status::Ok, 2},
      {"3.5", Status::Ok, 4},
      {"-2.5", Status::Ok, -2},
      {"-3.5", Status::Ok, -4},
      {"2.4999", Status::Ok, 2},
      {"2.5001", Status::Ok, 3},
      {"0.5", Status::Ok, 0},
      {"1E2", Status::Ok, 100},
      {"32767", Status::Ok, 32767},
      {"-32768", Status::Ok, -32768},
      {"32767.4", Status::Ok, 32767},
      {"32767.5", Status::Overflow, 0},
      {"-32768.5", Status::Ok, -32768},
      {"-32768.6", Status::Overflow, 0},
      {"32768", Status::Overflow, 0},
      {"40000", Status::Overflow, 0},
      {"-40000", Status::Overflow, 0},
      {"1E39", Status::Overflow, 0},
      {"&H7FFF", Status::Ok, 32767},
      {"&H8000", Status::Overflow, 0},
      {"&HFFFF", Status::Overflow, 0},
      {"&O77777", Status::Ok, 32767},
      {"&O100000", Status::Overflow, 0},
      {"1E-50", Status::Ok, 0},
      {"5%", Status::Ok, 5},
      {"2.5%", Status::TypeMismatch, 0},
      {"2,5", Status::RedoFromStart, 0},
  };
  for (const IntegerCase& c : cases) {
    const ParsedNumber parsed = ParseNumberLine(c.line, Target::Integer16);
    EXPECT_EQ(parsed.status, c.status) << Describe(c.line);
    if (c.status == Status::Ok && parsed.status == Status::Ok) {
      EXPECT_EQ(parsed.integer, c.value) << Describe(c.line);
    }
  }
}

TEST(NumberParser, LongHexAndOctalKeepTheirValueUpToTheTargetRange) {
  // 2^100 in hex and octal fits a single; 2^128 does not.
  EXPECT_EQ(ParseNumberLine("&H1" + std::string(25, '0'), Target::Single).single, std::ldexp(1.0f, 100));
  EXPECT_EQ(ParseNumberLine("&O2" + std::string(33, '0'), Target::Single).single, std::ldexp(1.0f, 100));
  EXPECT_EQ(ParseNumberLine("&H1" + std::string(32, '0'), Target::Single).status, Status::Overflow);
  // Beyond double's range altogether.
  EXPECT_EQ(ParseNumberLine("&H" + std::string(253, 'F'), Target::Single).status, Status::Overflow);
  // Octal is regrouped into hex exactly: 0o1234567 = 342391.
  EXPECT_EQ(ParseNumberLine("&O1234567", Target::Single).single, 342391.0f);
}

TEST(NumberParser, AnyLineOfBytesIsParsedWithoutFault) {
  // Every byte in every position of short lines, and long lines of each byte.
  for (int first = 0; first < 256; ++first) {
    for (const char* tail : {"", "5", "E", "&", "!", " 1"}) {
      const std::string line = std::string(1, static_cast<char>(first)) + tail;
      const ParsedNumber parsed = ParseNumberLine(line, Target::Single);
      const bool numberStart = (first >= '0' && first <= '9') || first == ' ' || first == '\t' ||
                               first == '\n' || first == '+' || first == '-' || first == '.' || first == '&' ||
                               first == '!' || first == '#' || first == '%';
      if (!numberStart) {
        EXPECT_EQ(parsed.status, Status::RedoFromStart) << "byte " << first << tail;
      }
      ParseNumberLine(line, Target::Integer16);
    }
    ParseNumberLine(std::string(255, static_cast<char>(first)), Target::Single);
    ParseNumberLine(std::string(255, static_cast<char>(first)), Target::Integer16);
  }
  EXPECT_EQ(ParseNumberLine(std::string(255, '9'), Target::Single).status, Status::Overflow);
  EXPECT_EQ(ParseNumberLine("." + std::string(254, '0'), Target::Single).status, Status::Ok);
  EXPECT_EQ(ParseNumberLine("&" + std::string(254, '7'), Target::Single).status, Status::Overflow);
}

}  // namespace

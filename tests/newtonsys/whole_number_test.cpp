// Converting typed lines to whole numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "whole_number.h"

namespace {

// errorPosition counts characters from 1, leading blanks included, and is 0 for an accepted line.
// A refused line has the value 0, so only the position tells it from a typed "0".
struct Case {
  std::string line;
  int value;
  int errorPosition;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "[";
  // Reading the bytes as unsigned keeps \x8f at 8f; a negative char would be widened to ffffff8f.
  for (unsigned char byte : c.line) {
    if (byte >= 0x20 && byte < 0x7F) {
      *out << byte;
    } else {
      *out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    }
  }
  *out << "]";
}

class WholeNumberTest : public ::testing::TestWithParam<Case> {};

TEST_P(WholeNumberTest, ValueAndErrorPosition) {
  const Case& c = GetParam();
  const auto number = newtonsys::ConvertWholeNumber(c.line);
  EXPECT_EQ(number.value, c.value) << "[" << c.line << "]";
  EXPECT_EQ(number.errorPosition, c.errorPosition) << "[" << c.line << "]";
}

// 40000 becomes 40000 - 65536 = -25536. The 32-bit limit applies to the value, not to the digit
// count, so leading zeros are free: $0000000012345 passes and keeps 0x2345.
INSTANTIATE_TEST_SUITE_P(
    Accepted, WholeNumberTest,
    ::testing::Values(Case{"-12", -12, 0}, Case{"+3", 3, 0}, Case{"$1F", 31, 0}, Case{"$1f", 31, 0},
                      Case{"  5", 5, 0}, Case{"0", 0, 0}, Case{"-$10", -16, 0}, Case{"007", 7, 0},
                      Case{"32767", 32767, 0}, Case{"-32768", -32768, 0},
                      // Only the low 16 bits of the 32-bit value are kept.
                      Case{"40000", -25536, 0}, Case{"65536", 0, 0}, Case{"-40000", 25536, 0},
                      Case{"2147483647", -1, 0}, Case{"-2147483648", 0, 0}, Case{"$FFFFFFFF", -1, 0},
                      Case{"$0000000012345", 0x2345, 0}));

// Blanks may lead but not trail: " 7 " fails at its third character. In "$100000000" the ninth hex
// digit, at position 10, is the one that passes 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Refused, WholeNumberTest,
    ::testing::Values(Case{"5 ", 0, 2}, Case{"12a", 0, 3}, Case{"1.5", 0, 2}, Case{" 7 ", 0, 3},
                      Case{"abc", 0, 1}, Case{"1,5", 0, 2}, Case{"+-3", 0, 2}, Case{"$1G", 0, 3},
                      Case{"- 5", 0, 2}, Case{"\x8f", 0, 1},
                      // No digits at all: just past the last character read.
                      Case{"", 0, 1}, Case{"-", 0, 2}, Case{"   ", 0, 4}, Case{"$", 0, 2}, Case{" +$", 0, 4},
                      // Beyond 32 bits: at the digit where the value overflows.
                      Case{"2147483648", 0, 10}, Case{"-2147483649", 0, 11}, Case{"99999999999", 0, 10},
                      Case{"$100000000", 0, 10}));

}  // namespace

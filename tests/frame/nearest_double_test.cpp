// The exact reading gives the very bits of the standard library's reading.
#include "nearest_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bit_cast.h"
#include "nearest_double_oracle.h"

namespace {

using frame::BitCast;
using frame::NearestDouble;

// Values are compared as 64-bit patterns, so -0 and +0 count as different. The value is compared
// even when the flag is set: a refused or out-of-range reading must also hold +0, because the
// oracle returns 0 with its flag.
void ExpectSame(const NearestDouble& got, const NearestDouble& want, const std::string& what) {
  EXPECT_EQ(got.outOfRange, want.outOfRange) << what;
  EXPECT_EQ(BitCast<std::uint64_t>(got.value), BitCast<std::uint64_t>(want.value)) << what;
}

void ExpectDecimalAsStandard(std::uint64_t number, int power) {
  // The oracle has no entry for a digit and power pair, so it joins them into a text such as
  // "15e-1" and reads that.
  ExpectSame(frame::NearestDoubleOfDecimal(number, power), testing_support::FromCharsDecimal(number, power),
             std::to_string(number) + "e" + std::to_string(power));
}

void ExpectTextAsStandard(const std::string& text) {
  ExpectSame(frame::NearestDoubleOfText(text), testing_support::FromCharsText(text), "text " + text);
}

void ExpectHexAsStandard(const std::string& digits) {
  ExpectSame(frame::NearestDoubleOfHex(digits), testing_support::FromCharsHex(digits), "hex " + digits);
}

TEST(NearestDoubleTest, WorkedValues) {
  EXPECT_EQ(frame::NearestDoubleOfDecimal(1, -1).value, 0.1);
  EXPECT_EQ(frame::NearestDoubleOfDecimal(15, -1).value, 1.5);
  EXPECT_EQ(frame::NearestDoubleOfDecimal(9007199254740993, 0).value, 9007199254740992.0);  // tie to even
  EXPECT_EQ(frame::NearestDoubleOfDecimal(9007199254740995, 0).value, 9007199254740996.0);
  // 4e-324 is more than half of 2^-1074 (about 4.94e-324), so it rounds up to that smallest
  // subnormal instead of vanishing.
  EXPECT_EQ(frame::NearestDoubleOfDecimal(4, -324).value, std::ldexp(1.0, -1074));
  EXPECT_TRUE(frame::NearestDoubleOfDecimal(2, -324).outOfRange);  // below half the smallest subnormal
  EXPECT_TRUE(frame::NearestDoubleOfDecimal(1, 309).outOfRange);
  EXPECT_EQ(frame::NearestDoubleOfText("-1.2345").value, -1.2345);
  EXPECT_EQ(frame::NearestDoubleOfText("0.0001").value, 0.0001);
  // The whole text must be a number. A bad tail is reported through the same flag as a value out
  // of range.
  EXPECT_TRUE(frame::NearestDoubleOfText("1.5x").outOfRange);
  EXPECT_EQ(frame::NearestDoubleOfHex("ff").value, 255.0);
  EXPECT_EQ(frame::NearestDoubleOfHex("0").value, 0.0);
  // A zero that was really read must leave the flag clear, since the value 0 alone cannot be told
  // from a refusal.
  EXPECT_FALSE(frame::NearestDoubleOfHex("0").outOfRange);
  EXPECT_EQ(frame::NearestDoubleOfOctal("777").value, 511.0);
  EXPECT_EQ(frame::NearestDoubleOfOctal("0000").value, 0.0);
}

// Halfway cases and range edges, where a reading that is only nearly exact goes wrong.
TEST(NearestDoubleTest, EdgesAsTheStandardReading) {
  // The first rows sit on either side of the top limit: 1.7976931348623158e308 still rounds down
  // to the largest double, while ...159e308 overflows. 2.4703282292062327e-324 is just under half
  // the smallest subnormal and ...328e-324 just over it. The rows with powers 22 and -22 matter
  // because 10^22 is the largest power of ten a double holds exactly.
  const std::pair<std::uint64_t, int> cases[] = {
      {17976931348623157, 292},  {17976931348623158, 292}, {17976931348623159, 292},
      {179769313486231580, 291}, {24703282292062327, -340}, {24703282292062328, -340},
      {49406564584124654, -340}, {22250738585072011, -324}, {22250738585072014, -324},
      {22250738585072012, -324}, {9007199254740993, 0},      {900719925474099267, -2},
      {999999999999999999, 290}, {999999999999999999, -418}, {1, -400},
      {1, 400},                  {123456789012345678, 0},   {7, -1},
      {1, 23},                   {5, -1},                    {25, -2},
      // Where one multiplication or division by an exact power of ten ends.
      {9007199254740992, 22},    {9007199254740992, -22},   {9007199254740993, -22},
      {9007199254740991, 22},    {1, -22},                   {1, -23},
      {3, -23},                  {9007199254740993, 1},     {4503599627370497, -21},
  };
  for (const auto& [digits, power] : cases) ExpectDecimalAsStandard(digits, power);
  // Behind 53 one bits a further hex digit 8 is exactly half a unit, 7 is just less and 9 just
  // more. The half goes to even, which here carries up to the next power of two. Leading zeros
  // must not use up precision, and both letter cases count.
  for (const char* hex : {"1fffffffffffff", "1fffffffffffff8", "1fffffffffffff7", "1fffffffffffff9", "3ffffffffffffe8",
                          "fffffffffffff800", "fffffffffffffc00", "00000000000000000000000001", "FfFf"})
    ExpectHexAsStandard(hex);
  ExpectHexAsStandard(std::string(256, 'f'));  // 2^1024 - 1 overflows
  // This is 15 * 2^1016, 255 digits long and still finite, so a long string alone does not mean
  // overflow.
  ExpectHexAsStandard("f" + std::string(254, '0'));
  ExpectHexAsStandard(std::string(257, 'f'));
  // The bit comparison makes "-0" keep its sign. For "1e" and "1.2.3" from_chars stops early, and
  // the oracle refuses them because text is left over. The longest text has far more digits than
  // 64 bits can hold.
  for (const char* text : {"0", "-0", "0.000", "123.4560", "-7.5e-3", "1E5", "2.5e+2", "00012.5", ".5", "5.",
                           "1e400", "1e-400", "-1e-400", "4.9406564584124654e-324", "-", "1.2.3", "1e", "e5",
                           "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
                           "01733012345e-11", "0.000000000000000000000000000000000000000000000000000123456789"})
    ExpectTextAsStandard(text);
}

// Many random digit strings over the whole range of powers the number input forms.
TEST(NearestDoubleTest, RandomInputsAsTheStandardReading) {
  // The fixed seed repeats the same inputs on each run. All four loops draw from this one
  // generator, so an added or removed draw changes every later input.
  std::mt19937_64 random(20260101);
  for (int i = 0; i < 40000; ++i) {
    // One to 18 digits: 18 nines stay below 10^18, so the sum below cannot overflow 64 bits.
    const int length = 1 + static_cast<int>(random() % 18);
    std::uint64_t digits = 0;
    for (int d = 0; d < length; ++d) digits = digits * 10 + random() % 10;
    if (digits == 0) digits = 1;
    // Powers run from -418 to 417, which goes past both ends of double's range. The cast comes
    // before the subtraction because an unsigned remainder would wrap below zero.
    const int power = static_cast<int>(random() % 836) - 418;
    ExpectDecimalAsStandard(digits, power);
    // EXPECT checks do not end a test, so this stops at the first mismatch instead of printing
    // thousands.
    if (HasFailure()) return;
  }
  // Numbers as they are typed: a few digits with a point, a small exponent.
  for (int i = 0; i < 20000; ++i) {
    const int length = 1 + static_cast<int>(random() % 10);
    std::uint64_t digits = 0;
    for (int d = 0; d < length; ++d) digits = digits * 10 + random() % 10;
    if (digits == 0) digits = 1;
    ExpectDecimalAsStandard(digits, static_cast<int>(random() % 61) - 30);
    if (HasFailure()) return;
  }
  // Texts as the programs write them: long digit runs with a point, some with an exponent.
  for (int i = 0; i < 10000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int length = 1 + static_cast<int>(random() % 40);
    // The point goes before the digit at this index: 0 gives a text like ".5", and a value equal
    // to length matches no digit, so the text has no point.
    const int point = static_cast<int>(random() % (length + 1));
    for (int d = 0; d < length; ++d) text += (d == point ? "." : "") + std::string(1, "0123456789"[random() % 10]);
    if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    ExpectTextAsStandard(text);
    if (HasFailure()) return;
  }
  for (int i = 0; i < 5000; ++i) {
    // At most 40 digits are 160 bits, so these strings test rounding and never overflow.
    std::string hex(1 + random() % 40, '0');
    for (char& c : hex) c = "0123456789abcdefABCDEF"[random() % 22];
    ExpectHexAsStandard(hex);
    if (HasFailure()) return;
  }
}

// Octal digits read as the hex digits of the same bits: a long run of ones past the 53rd bit,
// runs that end in a halfway case, and random ones.
std::string DigitsOfBits(const std::string& bits, int bitsPerDigit) {
  // Zeros go in front, so the value stays the same. The outer remainder keeps a length that
  // already divides evenly from gaining a whole extra group. For "11111", 3 bits per digit gives
  // "011111" and "37", 4 bits gives "00011111" and "1f"; both are 31.
  std::string padded(static_cast<std::size_t>((bitsPerDigit - bits.size() % bitsPerDigit) % bitsPerDigit), '0');
  padded += bits;
  std::string digits;
  for (std::size_t i = 0; i < padded.size(); i += static_cast<std::size_t>(bitsPerDigit))
    digits += "0123456789abcdef"[std::stoi(padded.substr(i, static_cast<std::size_t>(bitsPerDigit)), nullptr, 2)];
  return digits;
}

TEST(NearestDoubleTest, OctalAsTheHexOfTheSameBits) {
  // In the second case the 54th bit is an exact half over an even 53-bit head, so it rounds down.
  // In the third the head is odd, so it rounds up. The fourth is the second with a single one 201
  // places later, which must still tip it upward. The last three surround the limit: 2^1023 fits,
  // 1024 or 1025 ones do not.
  std::vector<std::string> cases = {std::string(60, '1'), "1" + std::string(52, '0') + "1" + std::string(10, '0'),
                                    "1" + std::string(51, '0') + "11" + std::string(9, '0'),
                                    "1" + std::string(52, '0') + "1" + std::string(200, '0') + "1",
                                    std::string(1024, '1'), "1" + std::string(1023, '0'), std::string(1025, '1')};
  std::mt19937_64 random(20261231);
  for (int i = 0; i < 5000; ++i) {
    std::string bits(1 + random() % 120, '0');
    // About two bits in three are ones, which makes long runs and carries more frequent.
    for (char& c : bits) c = random() % 3 ? '1' : '0';
    cases.push_back(bits);
  }
  for (const std::string& bits : cases) {
    const std::string octal = DigitsOfBits(bits, 3);
    // std::from_chars has no octal format for floating-point numbers, so the reference reads the
    // same bits regrouped in fours.
    ExpectSame(frame::NearestDoubleOfOctal(octal), testing_support::FromCharsHex(DigitsOfBits(bits, 4)),
               "octal " + octal);
    if (HasFailure()) return;
  }
}

}  // namespace

/*
 * Pins a 24-bit linear congruential generator to worked numbers: each draw's value is the state
 * divided by 2^24. The argument picks the path: a negative one, -0.0 included, replaces the state
 * from its bits and then steps, a usable positive one only steps, and zero or a tiny one repeats
 * the last value.
 */
#include "variant_random.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using frame::VariantRandom;

struct ReseedCase {
  float v;
  std::uint32_t reseeded;
  std::vector<std::uint32_t> states;  // the reseeding draw, then the following ones
};

TEST(VariantRandomTest, WorkedSequences) {
  const std::vector<ReseedCase> cases = {
      {1, 8388799, {3758214, 601393, 1448752, 2755891}},
      {2, 192, {11967619, 11113786, 12338965}},
      {15, 7340225, {6545536, 12188995, 1209082}},
      {123, 16122050, {13575293, 9463116, 1482463}},
  };
  for (const auto& c : cases) {
    VariantRandom random;
    random(12345.0f);  // whatever came before does not matter
    float value = random(-c.v);
    EXPECT_EQ(value, static_cast<float>(c.states[0]) / 16777216.0f) << c.v;
    for (std::size_t i = 1; i < c.states.size(); ++i) {
      value = random(c.v);
      EXPECT_EQ(random.state(), c.states[i]) << c.v << " draw " << i;
      EXPECT_EQ(value, static_cast<float>(c.states[i]) / 16777216.0f);
    }
    // The generator a cycle starts with is the one just reseeded.
    EXPECT_EQ(VariantRandom::ForVariant(c.v).state(), c.states[0]) << c.v;
  }
}

TEST(VariantRandomTest, StartsFromItsInitialState) {
  VariantRandom random;
  EXPECT_EQ(random.state(), 327680u);
  random();
  EXPECT_EQ(random.state(), 11837123u);
  random();
  EXPECT_EQ(random.state(), 8949370u);
  // The size of a usable positive argument plays no part: 3.0 steps 8949370 to 9722709 just as a
  // call without one would.
  random(3.0f);
  EXPECT_EQ(random.state(), 9722709u);
}

TEST(VariantRandomTest, ZeroAndTinyArgumentsRepeatTheLastValue) {
  VariantRandom random;
  const float first = random(-1.0f);
  EXPECT_EQ(random(0.0f), first);
  EXPECT_EQ(random(1e-41f), first);
  EXPECT_EQ(random.state(), 3758214u);
}

// The low 24 bits of the pattern plus its top byte form the seed: 0x80000000 gives 0 + 128, which
// one step turns into 6659395.
TEST(VariantRandomTest, NegativeZeroReseeds) {
  VariantRandom random;
  random(-1.0f);
  EXPECT_EQ(random(-0.0f), 6659395.0f / 16777216.0f);
}

TEST(VariantRandomTest, ReseedDependsOnTheBitPattern) {
  VariantRandom a, b;
  a(-1.0f);
  b(std::bit_cast<float>(0xBF800001u));
  EXPECT_NE(a.state(), b.state());
  // The pattern 0xBF800001 reseeds to 8388800, which is then stepped once.
  const std::uint32_t stepped = (8388800u * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  EXPECT_EQ(b.state(), stepped);
}

TEST(VariantRandomTest, StepsGeneratorTellsUsableArguments) {
  EXPECT_TRUE(frame::StepsGenerator(1.0f));
  EXPECT_TRUE(frame::StepsGenerator(0.5f));
  EXPECT_FALSE(frame::StepsGenerator(0.0f));
  // A negative argument reseeds to the same state at every call, so a loop drawing with it would
  // never advance.
  EXPECT_FALSE(frame::StepsGenerator(-0.0f));
  EXPECT_FALSE(frame::StepsGenerator(-3.0f));
  EXPECT_FALSE(frame::StepsGenerator(9e-41f));
  EXPECT_TRUE(frame::StepsGenerator(1e-39f));
}

TEST(VariantRandomTest, NeverReachesOne) {
  VariantRandom random;
  random(-1.0f);
  float largest = 0;
  // The multiplier is 1 modulo 4 and the increment odd, so 2^24 draws visit every state once, the
  // largest included.
  for (int i = 0; i < (1 << 24); ++i) largest = std::max(largest, random());
  EXPECT_EQ(largest, 16777215.0f / 16777216.0f);
}

}  // namespace

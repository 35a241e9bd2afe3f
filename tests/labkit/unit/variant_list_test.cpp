// Variant lists: items and ranges, and each way a list is refused.
#include <gtest/gtest.h>

#include "document/single_forms.h"
#include "programs/variant_list.h"

namespace labkit {
namespace {

TEST(VariantList, ItemsAndRanges) {
  EXPECT_EQ(ParseVariantList("1-3,45,70968"), (std::vector<float>{1, 2, 3, 45, 70968}));
  EXPECT_EQ(ParseVariantList("7"), (std::vector<float>{7}));
  EXPECT_EQ(ParseVariantList("2.5,5-5"), (std::vector<float>{2.5f, 5}));
  EXPECT_EQ(ParseVariantList("1-100000").size(), 100000u);
}

TEST(VariantList, RefusesWithTheItemNamed) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "empty item"},           {"1,,2", "empty item"},        {"0", "0 is not a variant"},
      {"-5", "negative"},           {"1E-41", "tiny"},             {"x", "not a number"},
      {"3-1", "runs backwards"},    {"1-2.5", "whole numbers"},     {"1-", "whole numbers"},
      {"1 2", "not a number"},      {"1-100001", "more than 100000"}, {"20000000-20000001", "beyond"},
      {"16777210-16777217", "beyond"},  // 16777217 in single would round onto 16777216
  };
  for (const auto& [text, why] : cases) {
    try {
      ParseVariantList(text);
      ADD_FAILURE() << text << " was taken";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << text << ": " << e.what();
    }
  }
}

TEST(Whole16, AnySixteenBitValue) {
  EXPECT_EQ(ParseWhole16("-32768", "faculty"), -32768);
  EXPECT_EQ(ParseWhole16("0", "faculty"), 0);
  EXPECT_EQ(ParseWhole16("32767", "group"), 32767);
  for (const char* text : {"32768", "1.5", "", "x", "-"}) {
    EXPECT_THROW(ParseWhole16(text, "group"), UsageError) << text;
  }
}

// The one written form of a variant: whole numbers in full (a roster cell written so reads back
// as its variant), others exact, where the screens' plain form would round.
TEST(VariantText, WritesWhatReadsBackAsTheSameVariant) {
  const std::vector<std::pair<float, std::string>> cases{
      {1, "1"}, {70968, "70968"}, {12345678, "12345678"}, {16777216, "16777216"}, {-3, "-3"}, {2.5f, "2.5"}, {0.1f, "0.1"},
  };
  for (const auto& [variant, text] : cases) EXPECT_EQ(VariantText(variant), text);
  for (long v = 1; v <= kLargestWholeVariant; v += v < 1000 ? 1 : 9973) {
    ASSERT_EQ(ReadWholeNumber(VariantText(static_cast<float>(v))), v);
  }
  for (const std::string_view text : {"", "+", "--3", "1.0", "1E3", " 7", "99999999999999999999"}) {
    EXPECT_EQ(ReadWholeNumber(text), std::nullopt) << text;
  }
  EXPECT_EQ(ReadWholeNumber("+7"), 7);
  EXPECT_EQ(ReadWholeNumber("-3"), -3);
}

}  // namespace
}  // namespace labkit

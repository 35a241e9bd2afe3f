// The texts' language: chosen from --lang or the locale, read from the built-in catalogues
// whatever locales the system has, Russian plurals by the catalogue's rule.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "language/language_choice.h"
#include "language/texts.h"
#include "tool_runner.h"

namespace labkit {
namespace {

// Each test starts with no locale variable set and leaves the language English, the tests' default.
class Language : public ::testing::Test {
 protected:
  // Without this a locale inherited from the shell that runs the tests would choose the language.
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  }
  // The language chosen by UseLanguage stays in force between calls, so a test that ends in
  // Russian would change the texts the next suites compare. gtest runs TearDown after a failed
  // assertion too.
  void TearDown() override { UseLanguage("en"); }
};

// Only the language part of the name decides: "ru_UA.KOI8-U" gives "ru" whatever its territory and
// character set. A language with no catalogue, the C and POSIX locales and an empty name all give
// English.
TEST_F(Language, ALocaleNameGivesItsCatalogueElseEnglish) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"ru_RU.UTF-8", "ru"}, {"ru", "ru"}, {"ru_UA.KOI8-U", "ru"}, {"en_GB.UTF-8", "en"}, {"C", "en"},
      {"C.UTF-8", "en"},     {"POSIX", "en"}, {"de_DE.UTF-8", "en"}, {"", "en"}};
  for (const auto& [name, language] : cases) EXPECT_EQ(LanguageOfLocale(name), language) << name;
}

TEST_F(Language, TheEnvironmentIsReadInTheCLibrarysOrder) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    std::string language;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG. The third case shows that a set "C" ends
  // the search with English although both later variables say Russian; the fourth, that an empty
  // value counts as not set, so LANG still gives "ru".
  const std::vector<Case> cases{{nullptr, nullptr, "ru_RU.UTF-8", "ru"}, {nullptr, "ru_RU.UTF-8", "C", "ru"},
                                {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", "en"}, {"", "", "ru_RU.UTF-8", "ru"},
                                {"ru_RU.UTF-8", "C", "C", "ru"},          {nullptr, nullptr, nullptr, "en"}};
  for (const Case& c : cases) {
    const std::vector<std::pair<const char*, const char*>> variables{
        {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
    // The final 1 makes setenv replace what the case before left behind. A null value stands for
    // an absent variable and has to go to unsetenv, as setenv needs a string.
    for (const auto& [name, value] : variables) value ? setenv(name, value, 1) : unsetenv(name);
    EXPECT_EQ(LanguageOfEnvironment(), c.language) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                                   << " " << (c.lang ? c.lang : "-");
  }
  // SetUp clears the variables only for this fixture's tests; clearing them here keeps other
  // suites from inheriting whichever case ends the list.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

TEST_F(Language, RussianPluralsFollowTheCataloguesRule) {
  UseLanguage("ru");
  // The last digit chooses the form, except that numbers ending in 11 or 12 take the third one: 21
  // gives "столбец" as 1 does, but 111 gives "столбцов" as 11 does.
  const std::vector<std::pair<long, std::string>> cases{
      {1, "столбец"},  {2, "столбца"},  {4, "столбца"},   {5, "столбцов"}, {11, "столбцов"}, {12, "столбцов"},
      {21, "столбец"}, {22, "столбца"}, {111, "столбцов"}, {0, "столбцов"}};
  for (const auto& [n, word] : cases) {
    const std::string english = "is one cell too many: the header has {1}";
    // The number is passed twice, once to choose the plural form and once to fill {1}. Both
    // English forms are the same text here, so the differing words can come only from the
    // catalogue.
    EXPECT_EQ(TrPlural(english, english, n, n), "лишняя ячейка: в заголовке " + std::to_string(n) + " " + word);
  }
}

TEST_F(Language, PlacesAreFilledInTheTranslationsOrder) {
  const std::string_view row = "line {1}  {2}  variant {3}  points {4} of {5}";
  EXPECT_EQ(Tr(row, 4, "Ivanova", "7", "3", "4"), "line 4  Ivanova  variant 7  points 3 of 4");
  UseLanguage("ru");
  EXPECT_EQ(Tr(row, 4, "Ivanova", "7", "3", "4"), "строка 4  Ivanova  вариант 7  баллы 3 из 4");
  // Russian is still in force here, so this shows a missing entry falling back to the text itself
  // instead of failing.
  EXPECT_EQ(Tr("a text no catalogue has"), "a text no catalogue has");
  // An unknown language is refused when asked for by name, while LanguageOfLocale quietly turns
  // "de_DE.UTF-8" into English.
  EXPECT_THROW(UseLanguage("de"), std::invalid_argument);
}

// One filler for the tool and the pages: a place is digits alone between braces, filled by its
// argument; anything else, a place beyond the arguments too, stays as written.
TEST(PlaceFiller, FillsPlacesAndKeepsEverythingElseAsWritten) {
  struct Case {
    std::string text;
    std::vector<std::string_view> arguments;
    std::string filled;
  };
  const std::vector<std::string_view> ab{"a", "b"};
  // Doubled braces give one literal brace, and places count from 1, so {0} stays. "{{{1}}}" reads
  // as "{{", "{1}", "}}" and gives "{a}". The long run of nines exceeds a 64-bit integer and must
  // be kept as a place beyond the arguments, not wrap round to a small number.
  const std::vector<Case> cases{
      {"{1} and {2}", ab, "a and b"},
      {"{2} before {1}, {1} again", ab, "b before a, a again"},
      {"{{1}} is {1}; }} and {{", ab, "{1} is a; } and {"},
      {"{{{1}}}", ab, "{a}"},
      {"{3} and {0} are beyond the arguments", ab, "{3} and {0} are beyond the arguments"},
      {"{} {x} {1x} {-1} {+1} { 1} {1 }", ab, "{} {x} {1x} {-1} {+1} { 1} {1 }"},
      {"an open {1 and a close 1} alone", ab, "an open {1 and a close 1} alone"},
      {"{99999999999999999999999}", ab, "{99999999999999999999999}"},
      {"{10}", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"{1}", {"{2}", "b"}, "{2}"},  // an argument is not read for places
      {"{1} {{x}} without arguments", {}, "{1} {x} without arguments"},
      {"", ab, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPlaces(c.text, std::span<const std::string_view>(c.arguments)), c.filled) << c.text;
  EXPECT_EQ(FillPlaces("{2}: {1}", {std::string_view("x"), std::string_view("y")}), "y: x");
}

// A text translated once (TrPattern) and filled for each row gives what Tr gives.
TEST_F(Language, APatternFilledLaterIsTheTranslationTrFills) {
  const std::string_view refused = "line {1}  {2}  refused";
  for (const char* language : {"en", "ru"}) {
    UseLanguage(language);
    // The pattern gets "4" as text and Tr gets the number 4, so this also holds Tr to writing a
    // whole number as its plain digits.
    EXPECT_EQ(FillPlaces(TrPattern(refused), {"4", "Ivanova"}), Tr(refused, 4, "Ivanova")) << language;
    // Finding {2} still in the pattern shows that nothing was filled before FillPlaces ran.
    EXPECT_NE(TrPattern(refused).find("{2}"), std::string::npos) << language;
  }
}

TEST_F(Language, EveryCatalogueIsBuiltIn) {
  // The list is compared whole and in order, so a new catalogue has to be added here as well, and
  // it must translate the sample text below.
  EXPECT_EQ(CatalogueLanguages(), (std::vector<std::string>{"en", "ru"}));
  for (const std::string& language : CatalogueLanguages()) EXPECT_TRUE(HasTranslation(language, "is empty"));
}

// --lang before or after the command, over the locale; anything else is a usage error.
TEST_F(Language, TheToolTakesLangAnywhereOverTheLocale) {
  // With Russian in the environment, an English message can come only from --lang. The first case,
  // without the option, shows that the tool does read LANG.
  setenv("LANG", "ru_RU.UTF-8", 1);
  const std::string russian = "labkit grade: у linsys нет режима проверки, оценивать нечего\n";
  const std::string english = "labkit grade: linsys has no check mode to grade\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"grade", "linsys"}, russian},
      {{"--lang", "en", "grade", "linsys"}, english},
      {{"grade", "linsys", "--lang", "en"}, english},
      {{"grade", "--lang=ru", "linsys"}, russian}};
  for (const auto& [args, errors] : cases) {
    const labkit_test::ToolRun run = labkit_test::RunLabkit(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, errors) << args.size();
  }
  unsetenv("LANG");
  const labkit_test::ToolRun run = labkit_test::RunLabkit({"--lang", "de", "grade", "linsys"});
  EXPECT_EQ(run.status, 2);
  // Only the option's name is looked for, so the rest of the message can be reworded freely.
  EXPECT_NE(run.errors.find("--lang"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace labkit

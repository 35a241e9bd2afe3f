// labkit's commands in each language, as users run them: Russian (--lang ru, or the locale) has
// none of the English catalogue's sentences, English has no Cyrillic outside the programs'
// screens, and a JSON document has the same structure in both.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "small_class.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

// A roster with a refused row and two students on one variant.
const std::string kRoster =
    "student,group,variant\n"
    "Ivanova,21,3\n"
    ",21,4\n"
    "Petrov,21,3\n"
    "Sidorov,21,-2\n";
// A tangent table whose second row slips.
const std::string kTangents = "N,X,f(X),f'(X),H\n1,3,5,2,-0.5\n";

struct Command {
  std::string name;
  std::vector<std::string> args;  // FOLDER stands for the test's folder
  bool json = true;               // also has --format json
  bool screens = false;           // standard output is the programs' own screens (the sheets)
};

std::vector<Command> Commands() {
  return {
      {"key rootfind", {"key", "rootfind", "2"}},
      {"key odesolve", {"key", "odesolve", "3"}},
      {"key extremum", {"key", "extremum", "3"}},
      {"key expdata", {"key", "expdata", "2"}},
      {"key linsys", {"key", "linsys", "1"}},
      {"key newtonsys", {"key", "newtonsys", "--faculty", "3", "--group", "21", "7"}},
      {"trace rootfind", {"trace", "rootfind", "2", "0", "2", "3", "2", "3"}},
      // One sign at the interval's ends, an overflow, equal secant values: the runs' remarks.
      {"trace rootfind failing", {"trace", "rootfind", "2", "6", "7", "1E30", "-1.40285408", "-1.39263403"}},
      {"trace extremum", {"trace", "extremum", "6", "0.5", "-1"}},
      {"trace linsys", {"trace", "linsys", "1"}},
      {"trace newtonsys", {"trace", "newtonsys", "--faculty", "3", "--group", "21", "7", "1", "1"}},
      {"trace report", {"trace", "rootfind", "2", "--method", "tangents", "3", "--table", "FOLDER/tangents.csv"}},
      {"grade", {"grade", "odesolve", "FOLDER/class.csv", "--flag", "1"}},
      {"sheets", {"sheets", "odesolve", "--roster", "FOLDER/roster.csv", "-o", "FOLDER/sheets.txt"}, false, true},
      {"usage errors", {"key", "rootfind", "5-1"}, false},
  };
}

// The literal pieces of every English text of the catalogue (its places cut out) that hold two
// words or more: none of them may stand in a Russian output.
std::vector<std::string> EnglishSentences() {
  std::ifstream catalogue(LABKIT_CATALOGUES "/en.po");
  std::vector<std::string> pieces;
  const std::regex entry(R"re(^msg(id|id_plural) "(.+)"$)re"), place(R"(\{\d+\})"),
      words(R"([A-Za-z]{2,}\W+[A-Za-z]{2,})");
  for (std::string line; std::getline(catalogue, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, entry)) continue;
    const std::string text = nlohmann::json::parse("\"" + m[2].str() + "\"").get<std::string>();
    for (std::sregex_token_iterator it(text.begin(), text.end(), place, -1), end; it != end; ++it) {
      if (std::regex_search(it->str(), words)) pieces.push_back(*it);
    }
  }
  return pieces;
}

bool HasCyrillic(const std::string& line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == 0xD0 || c == 0xD1) return true;  // U+0400 to U+047F
  }
  return false;
}

// What a key shows of the programs' own: the lines of their screens (a remark in a table's cell,
// such as a run that cannot go on, is the key's own text, in the key's language).
void CollectScreenLines(const nlohmann::json& document, std::set<std::string>& lines) {
  if (document.is_object() && document.value("kind", "") == "printed") {
    for (const auto& line : document["lines"]) lines.insert(line.get<std::string>());
  }
  if (document.is_structured()) {
    for (const auto& item : document) CollectScreenLines(item, lines);
  }
}

// The same names, array lengths and kinds of value all through.
void ExpectSameStructure(const nlohmann::json& a, const nlohmann::json& b, const std::string& path) {
  ASSERT_EQ(a.type_name(), std::string(b.type_name())) << path;
  if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << path;
    for (std::size_t i = 0; i < a.size(); ++i) ExpectSameStructure(a[i], b[i], path + "/" + std::to_string(i));
  } else if (a.is_object()) {
    std::vector<std::string> names, others;
    for (const auto& [name, value] : a.items()) names.push_back(name);
    for (const auto& [name, value] : b.items()) others.push_back(name);
    ASSERT_EQ(names, others) << path;
    for (const auto& [name, value] : a.items()) ExpectSameStructure(value, b[name], path + "/" + name);
  }
}

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    folder_.Write("class.csv", kClass);
    folder_.Write("roster.csv", kRoster);
    folder_.Write("tangents.csv", kTangents);
  }
  void TearDown() override { unsetenv("LANG"); }

  ToolRun Run(const Command& command, const std::vector<std::string>& more) {
    std::vector<std::string> args;
    for (const std::string& arg : command.args) args.push_back(std::regex_replace(arg, std::regex("FOLDER"), folder_.path()));
    args.insert(args.end(), more.begin(), more.end());
    return RunLabkit(args);
  }

  TemporaryFolder folder_;
};

TEST_F(Languages, RussianHasNoEnglishSentence) {
  const std::vector<std::string> english = EnglishSentences();
  ASSERT_GT(english.size(), 100u);
  for (const Command& command : Commands()) {
    for (const bool byLocale : {false, true}) {
      SCOPED_TRACE(command.name + (byLocale ? ", LANG=ru_RU.UTF-8" : ", --lang ru"));
      if (byLocale) setenv("LANG", "ru_RU.UTF-8", 1);
      const ToolRun run = Run(command, byLocale ? std::vector<std::string>{} : std::vector<std::string>{"--lang", "ru"});
      unsetenv("LANG");
      const std::string shown = (command.screens ? "" : run.output) + run.errors;
      ASSERT_FALSE(shown.empty());
      EXPECT_TRUE(HasCyrillic(shown));
      for (const std::string& sentence : english) {
        EXPECT_EQ(shown.find(sentence), std::string::npos) << "\"" << sentence << "\" in\n" << shown;
      }
    }
  }
}

TEST_F(Languages, EnglishHasCyrillicOnlyOnTheScreens) {
  setenv("LANG", "ru_RU.UTF-8", 1);  // --lang wins over the locale
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    const ToolRun run = Run(command, {"--lang", "en"});
    std::set<std::string> screens;
    if (command.json && command.args.front() == "key") {
      CollectScreenLines(nlohmann::json::parse(Run(command, {"--lang", "en", "--format", "json"}).output), screens);
    }
    std::istringstream lines((command.screens ? "" : run.output) + run.errors);
    for (std::string line; std::getline(lines, line);) EXPECT_FALSE(!screens.count(line) && HasCyrillic(line)) << line;
  }
}

TEST_F(Languages, JsonHasOneStructureInEveryLanguage) {
  for (const Command& command : Commands()) {
    if (!command.json) continue;
    SCOPED_TRACE(command.name);
    const ToolRun russian = Run(command, {"--lang", "ru", "--format", "json"});
    const ToolRun english = Run(command, {"--lang", "en", "--format", "json"});
    EXPECT_EQ(russian.status, english.status);
    ExpectSameStructure(nlohmann::json::parse(russian.output), nlohmann::json::parse(english.output), "");
  }
}

}  // namespace
}  // namespace labkit_test

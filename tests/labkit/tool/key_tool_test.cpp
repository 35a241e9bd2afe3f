// labkit key as users meet it: its help with the rules, its formats, and bad input that ends
// with one line on stderr, status 2 and nothing written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tool_runner.h"

namespace labkit_test {
namespace {

// Runs labkit key and checks what comes back in a ToolRun: exit status, output and errors. The
// tests share no state. Where a test needs files it makes its own TemporaryFolder and passes its
// path to RunLabkit, so a relative name after -o lands in that folder and can be read back.
TEST(KeyTool, HelpStatesEveryRuleOfTheKeys) {
  const ToolRun help = RunLabkit({"key", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"rootfind start data", "Runge-Kutta", "Steepest descent", "Hooke-Jeeves", "Simplex",
                           "Gauss: elimination", "Gauss-Seidel", "Newton-Raphson", "double precision",
                           "--faculty", "Exit status", "Examples"}) {
    EXPECT_TRUE(Has(help.output, part)) << part;
  }
}

TEST(KeyTool, BadInputIsOneLineWithStatus2AndNothingWritten) {
  TemporaryFolder folder;
  folder.Write("old.txt", "kept");
  // Each pair holds a command line and a fragment its error must contain. Some values sit just
  // past a limit: 1-100001 is one number more than the 100000 allowed, and 40000 is above 32767,
  // the largest signed 16-bit value.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"key", "sorting", "1"}, "unknown program \"sorting\""},
      {{"key", "odesolve", "1-"}, "1-"},
      {{"key", "odesolve", "1,,2"}, "empty item"},
      {{"key", "rootfind", "seven"}, "not a number"},
      {{"key", "extremum", "0"}, "0 is not a variant"},
      {{"key", "linsys", "-3"}, "negative"},
      {{"key", "expdata", "1-100001"}, "more than 100000"},
      {{"key", "newtonsys", "1-3"}, "--faculty and --group"},
      {{"key", "newtonsys", "--faculty", "3", "--group", "21", "40000"}, "16-bit"},
      {{"key", "newtonsys", "--faculty", "3", "--group", "21", "5-1"}, "backwards"},
      {{"key", "odesolve", "1", "--faculty", "3"}, "newtonsys only"},
      {{"key", "odesolve", "1", "--format", "svg"}, "svg"},
  };
  for (auto [args, message] : cases) {
    // Two targets because a refused run could do harm in two ways: by emptying a file that exists,
    // or by creating one that does not.
    for (const std::string& target : {std::string("old.txt"), std::string("new.txt")}) {
      std::vector<std::string> withOutput = args;
      withOutput.insert(withOutput.end(), {"-o", target});
      ExpectUsageError(RunLabkit(withOutput, "", folder.path()), withOutput, message);
    }
    EXPECT_EQ(folder.Read("old.txt"), "kept");
    // The exact list also fails on a stray temporary file, not just on new.txt.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
  }
  // The line on stderr is one line (usage errors of the command line add a pointer to --help).
  const ToolRun refused = RunLabkit({"key", "extremum", "0"});
  // A count of exactly 1 rules out a silent refusal and a line without its newline, as well as
  // extra lines.
  EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;
}

// The text key is for a terminal of 80 columns in either language: a value in words (rootfind
// variant 1 has runs that end before row 3) wraps within them.
TEST(KeyTool, TheTextKeyFitsEightyColumnsInEachLanguage) {
  ExpectEightyColumnsInEachLanguage({{"key", "rootfind", "1"},
                                     {"key", "odesolve", "3"},
                                     {"key", "extremum", "3"},
                                     {"key", "expdata", "2"},
                                     {"key", "linsys", "1"},
                                     {"key", "newtonsys", "--faculty", "3", "--group", "21", "7"}});
}

TEST(KeyTool, FormatsAndTheOutputFile) {
  TemporaryFolder folder;
  // A dash after a digit makes a range and any other is a sign, so -2--1,0 reads as -2 to -1, then
  // 0: three variants. Zero is a variant here, though extremum refuses it.
  const ToolRun text = RunLabkit({"key", "newtonsys", "--faculty", "3", "--group", "21", "-2--1,0"});
  ASSERT_EQ(text.status, 0) << text.errors;
  for (const char* part : {"variant -2", "variant -1", "variant 0", "Newton-Raphson", "┌──"}) {
    EXPECT_TRUE(Has(text.output, part)) << part;
  }
  const ToolRun html = RunLabkit({"key", "rootfind", "2,3", "-f", "html", "-o", "key.html"}, "", folder.path());
  ASSERT_EQ(html.status, 0) << html.errors;
  // With -o the page goes to the file alone, so standard output must stay empty.
  EXPECT_EQ(html.output, "");
  const std::string page = folder.Read("key.html");
  EXPECT_TRUE(Has(page, "<!DOCTYPE html>"));
  EXPECT_FALSE(Has(page, "http://") && !Has(page, "xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_FALSE(Has(page, "src=")) << "nothing is fetched";
  EXPECT_FALSE(Has(page, "href="));
  const ToolRun json = RunLabkit({"key", "linsys", "1", "-f", "json"});
  // Stops here on a failed run, since parse would throw on output that is not JSON and hide the
  // status.
  ASSERT_EQ(json.status, 0);
  const nlohmann::json document = nlohmann::json::parse(json.output);
  EXPECT_EQ(document["schema"], "labkit-key/1");
  EXPECT_EQ(document["program"], "linsys");
  EXPECT_EQ(document["variants"][0]["ready_rows"].size(), 0u) << "linsys has no check";
  EXPECT_FALSE(document["rules"].empty());
}

}  // namespace
}  // namespace labkit_test

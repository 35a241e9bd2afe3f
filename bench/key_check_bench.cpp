// The long run of the key's check, for ./dev bench: the exact answers of 1,000 variants of each
// checked program typed into its real check mode and graded give residual 0, and the figure of
// the plain (7-digit) forms: the largest residual the check gives them.
#include <gtest/gtest.h>

#include <iostream>

#include "key_sessions.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

class KeyCheckBench : public testing::TestWithParam<CheckCase> {};

TEST_P(KeyCheckBench, ThousandVariants) { ExpectExactRowsScoreZero(GetParam(), "1-1000"); }

TEST_P(KeyCheckBench, PlainFormsLargestResidual) {
  const nlohmann::json document = KeyDocument(GetParam().program, "1-1000");
  TemporaryFolder folder;
  folder.Write("class.csv", ClassCsv(document, false));
  const ToolRun graded = RunLabkit({"grade", GetParam().program, "class.csv", "--format", "json"}, "", folder.path());
  ASSERT_EQ(graded.status, 0) << graded.errors;
  double largest = 0;
  std::string where;
  const nlohmann::json grades = nlohmann::json::parse(graded.output);
  for (const auto& row : grades["rows"]) {
    for (const auto& [column, residual] : row["residuals"].items()) {
      if (residual["value"].get<double>() > largest) {
        largest = residual["value"];
        where = "variant " + row["variant"]["plain"].get<std::string>() + " " + column;
      }
    }
  }
  std::cout << GetParam().program << ": largest residual of the plain forms over 1000 variants: " << largest << " ("
            << where << ")\n";
}

INSTANTIATE_TEST_SUITE_P(Programs, KeyCheckBench, testing::ValuesIn(kCheckCases),
                         [](const auto& c) { return c.param.program; });

}  // namespace
}  // namespace labkit_test

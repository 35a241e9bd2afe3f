// The key's answers against the real programs: the ready rows typed into each check mode give
// residual 0, and so does labkit grade on them as a class file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "key_sessions.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

struct CheckCase {
  std::string program;
  std::size_t residualsPerRow;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.program; }

const CheckCase kCases[] = {{"odesolve", 2}, {"rootfind", 3}, {"extremum", 1}, {"expdata", 2}};

void ExpectExactRowsScoreZero(const CheckCase& c, const std::string& list) {
  const nlohmann::json document = KeyDocument(c.program, list);
  const std::size_t rows = ReadyRowCount(document);
  ASSERT_GT(rows, 0u);
  const hardening::ChildRun check = RunCheck(document, true);
  ASSERT_EQ(check.status, 0) << check.Describe();
  const std::vector<std::string> residuals = PrintedResiduals(check);
  ASSERT_EQ(residuals.size(), rows * c.residualsPerRow);
  for (std::size_t i = 0; i < residuals.size(); ++i) EXPECT_EQ(residuals[i], "0") << "residual " << i;

  TemporaryFolder folder;
  folder.Write("class.csv", ClassCsv(document, true));
  const ToolRun graded = RunLabkit({"grade", c.program, "class.csv", "--format", "json"}, "", folder.path());
  ASSERT_EQ(graded.status, 0) << graded.errors;
  const nlohmann::json grades = nlohmann::json::parse(graded.output);
  ASSERT_EQ(grades["rows"].size(), rows);
  for (const auto& row : grades["rows"]) {
    for (const auto& [column, residual] : row["residuals"].items()) {
      EXPECT_EQ(residual["value"], 0.0) << row["student"] << " " << column;
    }
  }
}

class KeyCheck : public testing::TestWithParam<CheckCase> {};

// A sample of whole variants, large ones and one that is not whole.
TEST_P(KeyCheck, ExactReadyRowsScoreZeroInTheRealCheckAndInGrade) {
  ExpectExactRowsScoreZero(GetParam(), "1-12,100,4321,65000,31.5");
}

// The long run of the benchmark: 1,000 variants of each program (bench/run runs it).
TEST_P(KeyCheck, DISABLED_ThousandVariants) { ExpectExactRowsScoreZero(GetParam(), "1-1000"); }

// The benchmark's figure of the plain (7-digit) forms: the largest residual the check gives them.
TEST_P(KeyCheck, DISABLED_PlainFormsLargestResidual) {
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

INSTANTIATE_TEST_SUITE_P(Programs, KeyCheck, testing::ValuesIn(kCases),
                         [](const auto& c) { return c.param.program; });

}  // namespace
}  // namespace labkit_test

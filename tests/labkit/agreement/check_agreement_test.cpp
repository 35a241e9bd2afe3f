// The fixture class graded by labkit and typed into each real program's check mode: the same
// residuals and remarks, row by row; and the exact answers give residual 0 throughout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "program_table.h"
#include "euler_task.h"
#include "fixture_class.h"
#include "polynomial_task.h"
#include "root_checks.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

using labkit::CheckedProgram;

// Strips spaces only, so tabs and line ends stay. For "  0.5 " first is 2 and the last non-space
// is at 4, which gives a length of 3. A blank text returns early, because substr would throw on
// npos as its start.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The check's results in the order printed: the text after each residual label, and the
// remark lines that stand in place of residuals.
std::vector<std::string> CheckResults(const hardening::ChildRun& run) {
  // Rows are compared after trimming, so a remark matches only if it has no outer spaces itself
  // and fills its whole row.
  const std::vector<std::string> remarks{Trimmed(std::string(rootfind::kSameSignRemark)),
                                         std::string(expdata::kPatienceRemark), std::string(expdata::kStudyRemark)};
  std::vector<std::string> results;
  for (const auto& page : run.Pages()) {
    for (const std::string& row : page) {
      // The label is matched without its first letter, so a capital or a small one there makes no
      // difference.
      const std::size_t label = row.find("евязка");
      if (label != std::string::npos) {
        // The search for "= " begins at the label, so an equals sign earlier in the row is passed
        // over. The rest of the row is taken as one result.
        results.push_back(Trimmed(row.substr(row.find("= ", label) + 2)));
      } else if (std::find(remarks.begin(), remarks.end(), Trimmed(row)) != remarks.end()) {
        results.push_back(Trimmed(row));
      }
    }
  }
  return results;
}

std::string BinaryOf(CheckedProgram program) { return hardening::Program(std::string(labkit::NameOf(program))).binary; }

class CheckAgreement : public testing::TestWithParam<CheckedProgram> {};

TEST_P(CheckAgreement, GradeEqualsTheRealCheckForEveryRowAndExactAnswersGiveZero) {
  const FixtureClass fixture = MakeFixtureClass(GetParam());
  TemporaryFolder folder;
  folder.Write("class.csv", fixture.Csv());
  const ToolRun graded = RunLabkit({"grade", std::string(labkit::NameOf(GetParam())), "class.csv", "--format", "json"},
                                   "", folder.path());
  ASSERT_EQ(graded.status, 0) << graded.errors;
  const nlohmann::json document = nlohmann::json::parse(graded.output);
  const nlohmann::json& rows = document["rows"];
  // The loop below uses one index for both lists, so their sizes have to agree before it starts.
  ASSERT_EQ(rows.size(), fixture.rows.size());

  const hardening::ChildRun check = hardening::RunChild(BinaryOf(GetParam()), fixture.Session(),
                                                        std::chrono::milliseconds(60000));
  ASSERT_EQ(check.status, 0) << check.Describe();
  const std::vector<std::string> printed = CheckResults(check);

  // The check's results form one flat list, so this position runs on across rows and columns and
  // is not reset for each student.
  std::size_t next = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const FixtureRow& row = fixture.rows[r];
    SCOPED_TRACE(row.student);
    for (const std::string column : document["residual_columns"]) {
      const nlohmann::json& residual = rows[r]["residuals"][column];
      // A null residual has no printed counterpart and must not move the position. With residuals
      // A, null, B the check's two results pair with A and B.
      if (residual.is_null()) continue;
      ASSERT_LT(next, printed.size()) << "the check printed fewer results";
      EXPECT_EQ(Trimmed(residual["text"]), printed[next]) << column;
      ++next;
      // A remark in place of a number is compared as text above but has no value to hold against
      // 0.
      if (row.exact && residual["kind"] == "value") {
        EXPECT_EQ(residual["value"], 0.0) << column;
      }
    }
  }
  // The loop ends when the graded residuals run out, so only this comparison notices results left
  // over in the check's output.
  EXPECT_EQ(next, printed.size()) << "the check printed more results";
}

// Every remark the checks print stands in the fixture.
TEST_P(CheckAgreement, FixtureHoldsEveryRemarkCase) {
  const FixtureClass fixture = MakeFixtureClass(GetParam());
  TemporaryFolder folder;
  folder.Write("class.csv", fixture.Csv());
  const ToolRun graded = RunLabkit({"grade", std::string(labkit::NameOf(GetParam())), "class.csv"}, "", folder.path());
  // This remark is expected for each program; Odesolve and Extremum reach the default case and add
  // nothing to it.
  std::vector<std::string> remarks{std::string(frame::kTooLargeRemark)};
  switch (GetParam()) {
    case CheckedProgram::Rootfind:
      remarks.push_back(Trimmed(std::string(rootfind::kSameSignRemark)));
      remarks.push_back(std::string(rootfind::OutcomeRemark(rootfind::Outcome::Overflow)));
      remarks.push_back(std::string(rootfind::OutcomeRemark(rootfind::Outcome::EqualValues)));
      break;
    case CheckedProgram::Expdata:
      remarks.push_back(std::string(expdata::kPatienceRemark));
      remarks.push_back(std::string(expdata::kStudyRemark));
      remarks.push_back(std::string(expdata::kFitUndefined));
      break;
    default:
      break;
  }
  for (const std::string& remark : remarks) EXPECT_NE(graded.output.find(remark), std::string::npos) << remark;
}

// The lambda's result becomes part of the test name, where GoogleTest accepts only letters, digits
// and underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Programs, CheckAgreement,
                         testing::Values(CheckedProgram::Odesolve, CheckedProgram::Rootfind, CheckedProgram::Extremum,
                                         CheckedProgram::Expdata),
                         [](const auto& c) { return std::string(labkit::NameOf(c.param)); });

}  // namespace
}  // namespace labkit_test

// labkit trace as users meet it: start data the check would refuse, tables that cannot be read,
// the remarks of methods that fail, statuses and output that appears whole or not at all.
#include <gtest/gtest.h>

#include "root_checks.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kTangents =
    "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.287,7.027,-0.183\n"
    "3,2.407,0.225,4.616,-0.049\n4,2.358,0.014,4.005,-0.003\n";
const std::string kSlipped =
    "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.287,7.027,-0.183\n"
    "3,2.407,0.252,4.616,-0.055\n4,2.352,-0.010,3.931,0.003\n";
const std::vector<std::string> kTangentArgs{"trace", "rootfind", "2", "--method", "tangents", "3", "--table"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(TraceTool, HelpStatesTheRuleTheColumnsAndTheStatuses) {
  const ToolRun help = RunLabkit({"trace", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"one step of the method from the student's own previous row", "half a unit in the last",
                           "f'(X)", "X1-X0", "|grad F|", "dx1", "N = 1 for rootfind", "Exit status", "Examples"}) {
    EXPECT_TRUE(Has(help.output, part)) << part;
  }
}

TEST(TraceTool, RefusedStartDataAndBadTablesAreOneLineWithStatus2AndNoOutput) {
  TemporaryFolder folder;
  folder.Write("t.csv", kTangents);
  folder.Write("bad.csv", "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.28x,7.027,-0.183\n");
  folder.Write("quote.csv", "N,X,f(X),f'(X),H\n\"1,3,5,13,-0.4\n");
  folder.Write("report.txt", "earlier report\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"trace", "sorting", "2"}, "unknown program \"sorting\""},
      {{"trace", "odesolve", "2"}, "odesolve has no method"},
      {{"trace", "rootfind", "0", "0", "2", "3", "2", "3"}, "0"},
      {{"trace", "rootfind", "2", "0", "2", "3", "2"}, "the start data are A B X0 S1 S2; 4 given"},
      {{"trace", "rootfind", "2", "0", "2", "3", "2.5", "2.5"}, "the secant start points are equal"},
      {{"trace", "rootfind", "2", "0", "two", "3", "2", "3"}, "start value B \"two\" is not a number"},
      {{"trace", "rootfind", "2", "0", "1E99", "3", "2", "3"}, "Overflow"},
      {{"trace", "rootfind", "2", "--method", "newton", "3"}, "not \"newton\""},
      {{"trace", "extremum", "1", "0", "0", "0"}, "Eps must be a positive number"},
      {{"trace", "extremum", "1", "0", "0", "0.1", "-1"}, "the step must be a positive number"},
      {{"trace", "linsys", "1", "1", "2", "x", "4"}, "x3 \"x\" is not a number"},
      {{"trace", "newtonsys", "7"}, "--faculty and --group"},
      {{"trace", "newtonsys", "7", "--faculty", "3", "--group", "70000"}, "group"},
      {{"trace", "rootfind", "2", "0", "2", "3", "2", "3", "--table", "t.csv"}, "name the method of the table"},
      {With(kTangentArgs, {"absent.csv"}), "absent.csv"},
      {With(kTangentArgs, {"bad.csv"}), "bad.csv:3: column \"f(X)\": \"1.28x\" is not a number"},
      {With(kTangentArgs, {"quote.csv"}), "quote.csv:2: "},
      {With(kTangentArgs, {"report.txt", "-o", "./report.txt"}), "is the table"},
  };
  for (const auto& [args, message] : cases) {
    const bool output = std::find(args.begin(), args.end(), "-o") == args.end();
    const ToolRun run = RunLabkit(output ? With(args, {"-o", "report.txt"}) : args, "", folder.path());
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_TRUE(run.errors.rfind("labkit trace: ", 0) == 0) << shown << "\n" << run.errors;
    EXPECT_TRUE(Has(run.errors, message)) << shown << "\n" << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.output, "") << shown;
    EXPECT_EQ(folder.Read("report.txt"), "earlier report\n") << shown;
  }
  EXPECT_EQ(folder.Read("t.csv"), kTangents);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad.csv", "quote.csv", "report.txt", "t.csv"}));
}

TEST(TraceTool, ACorrectTableGivesStatus0AndASlipStatus1WithItsRowAndColumn) {
  TemporaryFolder folder;
  folder.Write("t.csv", kTangents);
  folder.Write("s.csv", kSlipped);
  const ToolRun correct = RunLabkit(With(kTangentArgs, {"t.csv"}), "", folder.path());
  EXPECT_EQ(correct.status, 0) << correct.errors;
  EXPECT_TRUE(Has(correct.output, "Every row follows")) << correct.output;
  const ToolRun slip =
      RunLabkit(With(kTangentArgs, {"-", "-o", "report.json", "--format", "json"}), kSlipped, folder.path());
  EXPECT_EQ(slip.status, 1) << slip.errors;
  EXPECT_EQ(slip.output, "");
  const std::string report = folder.Read("report.json");
  EXPECT_TRUE(Has(report, "\"first_slip\": {\n    \"column\": \"f(X)\",\n    \"line\": 4,\n    \"n\": 3\n  }"))
      << report;
  EXPECT_TRUE(Has(report, "\"correct\": false"));
}

// A method that fails shows the remark the check prints in its place.
TEST(TraceTool, FailingMethodsShowTheChecksRemarks) {
  const ToolRun sameSign = RunLabkit({"trace", "rootfind", "1", "--method", "bisection", "6", "7"});
  EXPECT_EQ(sameSign.status, 0);
  EXPECT_TRUE(Has(sameSign.output, std::string(rootfind::kSameSignRemark))) << sameSign.output;
  const ToolRun failing = RunLabkit({"trace", "rootfind", "2", "0", "2", "1E30", "-1.40285408", "-1.39263403"});
  EXPECT_EQ(failing.status, 0) << failing.errors;
  EXPECT_TRUE(Has(failing.output, std::string(rootfind::OutcomeRemark(rootfind::Outcome::Overflow)))) << failing.output;
  EXPECT_TRUE(Has(failing.output, std::string(rootfind::OutcomeRemark(rootfind::Outcome::EqualValues))));
}

}  // namespace
}  // namespace labkit_test

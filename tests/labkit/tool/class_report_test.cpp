// The class report's figures recomputed here from the graded rows of the JSON: each answer's
// facility, errors and discrimination, each variant's facility, the totals' histogram; and the
// HTML page shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <nlohmann/json.hpp>

#include "tool_runner.h"

namespace labkit_test {
namespace {

using nlohmann::json;

// Six students of extremum, variants 1 and 2 three times each, the references of variant 1
// (x1, x2, f) taken from an exact row's graded output and made wrong one answer at a time.
std::string ClassFile(const json& reference) {
  const std::string x1 = reference[0], x2 = reference[1], f = reference[2];
  return "student,variant,x1,x2,f\n"
         "A,1," + x1 + "," + x2 + "," + f + "\n"
         "B,1," + x1 + "," + x2 + ",99\n"
         "C,1,99," + x2 + ",99\n"
         "D,2,99,99,99\n"
         "E,2,98,98,98\n"
         "F,2,97,97,97\n";
}

double Correlation(const std::vector<double>& x, const std::vector<double>& y) {
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) mx += x[i] / x.size(), my += y[i] / y.size();
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

TEST(ClassReport, FiguresAreTheGradedRowsOwn) {
  TemporaryFolder folder;
  const json exact = json::parse(
      RunLabkit({"grade", "extremum", "--format", "json"}, "student,variant,x1,x2,f\nA,1,0,0,0\n").output);
  json reference = json::array();
  for (const json& a : exact["rows"][0]["answers"]) reference.push_back(a["reference"]["exact"]);
  folder.Write("class.csv", ClassFile(reference));
  const ToolRun run = RunLabkit({"grade", "extremum", "class.csv", "--format", "json", "--report", "report.html"}, "",
                                folder.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  const json document = json::parse(run.output);
  const json& figures = document["class"];
  const json& rows = document["rows"];
  ASSERT_EQ(figures["rows"], 6);

  for (const json& answer : figures["answers"]) {
    std::vector<double> points, rest, errors;
    for (const json& row : rows) {
      for (const json& a : row["answers"]) {
        if (a["column"] != answer["column"]) continue;
        points.push_back(a["points"]);
        rest.push_back(row["points"].get<double>() - a["points"].get<double>());
        errors.push_back(a["error"]);
      }
    }
    const double facility = std::accumulate(points.begin(), points.end(), 0.0) / points.size();
    EXPECT_DOUBLE_EQ(answer["facility"], facility) << answer["column"];
    EXPECT_DOUBLE_EQ(answer["largest_error"], *std::max_element(errors.begin(), errors.end()));
    std::sort(errors.begin(), errors.end());
    EXPECT_DOUBLE_EQ(answer["median_error"], (errors[2] + errors[3]) / 2);
    EXPECT_NEAR(answer["discrimination"].get<double>(), Correlation(points, rest), 1E-12) << answer["column"];
  }
  // Variant 1: 3 + 2 + 1 of 9 points; variant 2: none.
  ASSERT_EQ(figures["variants"].size(), 2u);
  EXPECT_DOUBLE_EQ(figures["variants"][0]["facility"], 6.0 / 9);
  EXPECT_DOUBLE_EQ(figures["variants"][1]["facility"], 0);
  EXPECT_EQ(figures["variants"][1]["far_harder"], true);
  EXPECT_EQ(figures["variants"][0]["far_harder"], false);
  EXPECT_EQ(figures["totals"], json({3, 0, 0, 1, 0, 0, 1, 0, 0, 1}));

  const std::string html = folder.Read("report.html");
  EXPECT_NE(html.find("<svg class=\"chart\""), std::string::npos);
  EXPECT_NE(html.find("<p>6 rows graded, 0 refused;"), std::string::npos) << html;
  EXPECT_NE(html.find("<th>facility</th><th>difficulty</th></tr>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr class=\"harder\"><td>2</td><td>3</td><td>0%</td><td>far harder</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("http"), std::string::npos) << "nothing fetched";
}

// Ten students who all earn x1: its points vary with nothing, so it has no discrimination (no
// "-0.00" from the rounding of their mean).
TEST(ClassReport, AnAnswerEveryRowEarnsHasNoDiscrimination) {
  TemporaryFolder folder;
  const json exact = json::parse(
      RunLabkit({"grade", "extremum", "--format", "json"}, "student,variant,x1,x2,f\nA,1,0,0,0\n").output);
  const std::string x1 = exact["rows"][0]["answers"][0]["reference"]["exact"];
  std::string file = "student,variant,x1,x2,f\n";
  for (int s = 0; s < 10; ++s) file += "S" + std::to_string(s) + ",1," + x1 + "," + (s % 3 ? "99,99" : "98,98") + "\n";
  folder.Write("class.csv", file);
  const ToolRun run = RunLabkit({"grade", "extremum", "class.csv", "--format", "json", "--report", "report.html"}, "",
                                folder.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  const json document = json::parse(run.output);
  const json& answers = document["class"]["answers"];
  EXPECT_EQ(answers[0]["column"], "x1");
  EXPECT_DOUBLE_EQ(answers[0]["facility"], 1);
  EXPECT_TRUE(answers[0]["discrimination"].is_null()) << answers[0];
  EXPECT_EQ(folder.Read("report.html").find("-0.00"), std::string::npos);
}

// With no variant far harder the variants' table has no column for it; refused rows are in no
// figure, and the page says how many there were.
TEST(ClassReport, ARefusedRowIsCountedAndNoHarderVariantLeavesNoEmptyColumn) {
  TemporaryFolder folder;
  folder.Write("class.csv", "student,variant,x1,x2,f\nA,1,0,0,0\nB,2,0,0,0\nC,2,0,,0\n");
  const ToolRun run = RunLabkit({"grade", "extremum", "class.csv", "--report", "report.html"}, "", folder.path());
  EXPECT_EQ(run.status, 1) << run.errors;
  const std::string html = folder.Read("report.html");
  EXPECT_NE(html.find("<p>2 rows graded, 1 refused;"), std::string::npos) << html;
  EXPECT_NE(html.find("<th>facility</th></tr>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<th></th>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td>2</td><td>1</td><td>0%</td></tr>"), std::string::npos) << html;
}

TEST(ClassReport, AReportThatIsNoFileOfItsOwnIsAUsageError) {
  TemporaryFolder folder;
  folder.Write("class.csv", "student,variant,x1,x2,f\nA,1,0,0,0\n");
  for (const char* report : {"-", "class.csv"}) {
    const ToolRun run = RunLabkit({"grade", "extremum", "class.csv", "--report", report}, "", folder.path());
    EXPECT_EQ(run.status, 2) << report;
    EXPECT_NE(run.errors.find("must be a file of its own"), std::string::npos) << run.errors;
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv"}));
}

}  // namespace
}  // namespace labkit_test

// labkit grade names the likely cause of each wrong answer: a class of odesolve variant 2 where
// each cause explains one answer (an exchange explains two) and one answer no cause explains,
// as the graded CSV, the JSON, the text and a platform's feedback show it. An answer of the
// printed data earns its points and keeps its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "tool_runner.h"

namespace labkit_test {
namespace {

// Variant 2's key: simple4 2.300834, simple20 1.635015, modified4 1.553535, modified20 1.460946;
// the 20-step simple table's row 19 holds Y = 1.786936. Each row but one has one mistake.
const std::string kClass =
    "student,id,variant,simple4,simple20,modified4,modified20\n"
    "Method,1,2,1.553535,1.635015,1.553535,1.460946\n"     // simple4: the modified method's
    "Steps,2,2,2.300834,1.635015,1.460946,1.460946\n"      // modified4: the 20 steps'
    "Exchange,3,2,1.460946,1.635015,1.553535,2.300834\n"   // simple4 and modified20 exchanged
    "Short,4,2,2.300834,1.786936,1.553535,1.460946\n"      // simple20: a step short
    "Sign,5,2,2.300834,1.635015,-1.553535,1.460946\n"      // modified4
    "Rounded,6,2,2.300834,1.635015,1.553535,1.5\n"         // modified20 to one place
    "Printed,7,2,2.305240,1.635015,1.553535,1.460946\n"    // simple4 in double from the screen's digits: right
    "Unexplained,8,2,2.300834,1.7,1.553535,1.460946\n";  // simple20

struct Named {
  std::string student, column;
  nlohmann::json cause;
};

TEST(GradeCauses, EachWrongAnswerNamesTheFirstCauseThatExplainsIt) {
  const ToolRun run = RunLabkit({"grade", "odesolve", "--format", "json"}, kClass);
  ASSERT_EQ(run.status, 0) << run.errors;
  const nlohmann::json document = nlohmann::json::parse(run.output);
  const std::vector<Named> expected{{"Method", "simple4", "other_method"},   {"Steps", "modified4", "other_n"},
                                    {"Exchange", "simple4", "swapped"},      {"Exchange", "modified20", "swapped"},
                                    {"Short", "simple20", "other_row"},      {"Sign", "modified4", "sign"},
                                    {"Rounded", "modified20", "coarse_rounding"},
                                    {"Printed", "simple4", "printed_data"},  {"Unexplained", "simple20", nullptr}};
  for (const nlohmann::json& row : document["rows"]) {
    for (const nlohmann::json& answer : row["answers"]) {
      const auto named = std::find_if(expected.begin(), expected.end(), [&](const Named& n) {
        return n.student == row["student"] && n.column == answer["column"];
      });
      SCOPED_TRACE(row["student"].get<std::string>() + " " + answer["column"].get<std::string>());
      if (named == expected.end()) {
        EXPECT_EQ(answer["verdict"], "right");
        EXPECT_EQ(answer["cause"], nullptr);
      } else {
        // The method done rightly on the printed data earns its points.
        EXPECT_EQ(answer["verdict"], named->cause == "printed_data" ? "right" : "wrong");
        EXPECT_EQ(answer["cause"], named->cause);
      }
    }
  }
  EXPECT_EQ(document["summary"]["causes"],
            (nlohmann::json{{"other_method", 1}, {"other_n", 1}, {"swapped", 2}, {"other_row", 1}, {"sign", 1},
                            {"coarse_rounding", 1}, {"printed_data", 1}}));
}

// Every cause shown, and flagged rows on lines of one and two digits: the text keeps to a
// terminal's 80 columns in either language, and the flagged rows' names stand in one column;
// so does rootfind's, whose answer names, references and shares all take 13 columns.
TEST(GradeCauses, TheTextKeepsToEightyColumnsWithTheFlaggedRowsAligned) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass + "Also unexplained,9,2,2.300834,1.7,1.553535,1.460946\n");
  folder.Write("roots.csv", "student,variant,a,b,bisection_x3,bisection_fx3,bisection_x,bisection_fx,t0,tangent_x3,"
                            "tangent_fx3,tangent_dfx3,tangent_x,tangent_fx,s1,s2,secant_x3,secant_fx3,secant_x,secant_fx\n"
                            "Ivanova,1,-5,-4.5,-4.6875,-3.367411E-02,-4.648438,-4.547713E-03,-5,-4.674725,-2.351852E-02,"
                            ".770638,-4.641577,-1.250176E-05,-5,-4.5,-4.62325,.0112818,-4.641729,-1.1122E-04\n");
  const std::string file = folder.path() + "/class.csv";
  ExpectEightyColumnsInEachLanguage({{"grade", "odesolve", file, "--flag", "rel:1E-3"},
                                     {"grade", "rootfind", folder.path() + "/roots.csv"}});
  const ToolRun run = RunLabkit({"grade", "odesolve", file, "--flag", "rel:1E-3"});
  EXPECT_TRUE(Has(run.output, "\n  line 9   Unexplained\n  line 10  Also unexplained\n")) << run.output;
}

TEST(GradeCauses, TheCsvTextAndFeedbackNameThem) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "-o", "graded.csv"}, "", folder.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string graded = folder.Read("graded.csv");
  EXPECT_TRUE(Has(graded, ",simple4_points,simple4_cause,simple20,")) << graded;
  // Method's simple4: as written, read, its reference, share, error, points, cause.
  EXPECT_TRUE(Has(graded, ",1.553535,1.553535,2.300834,5.584558,3.25E-01,0,other_method,1.635015,")) << graded;
  EXPECT_TRUE(Has(run.output, "    modified4   -1.553535  1.553535   482.6943      2.00E+00  0\n"
                              "      likely cause: sign (the wrong sign)\n"))
      << run.output;
  EXPECT_TRUE(Has(run.output,
                  "likely cause                                                     answers\n"
                  "other_method (the answer of another method)                      1\n"
                  "other_n (the answer for the other number of steps)               1\n"
                  "swapped (two answers exchanged)                                  2\n"
                  "other_row (the value of another row of the table)                1\n"
                  "sign (the wrong sign)                                            1\n"
                  "coarse_rounding (rounded too coarsely)                           1\n"
                  "printed_data (computed from the data as the screen prints them)  1\n"))
      << run.output;

  ASSERT_EQ(RunLabkit({"grade", "odesolve", "class.csv", "--lms", "moodle", "-o", "import.csv"}, "", folder.path()).status,
            0);
  EXPECT_TRUE(Has(folder.Read("import.csv"),
                  "\n1,Method,3,simple4 wrong (relative error 3.25E-01; likely cause: the answer of another method); "
                  "simple20 right;"))
      << folder.Read("import.csv");
  EXPECT_TRUE(Has(folder.Read("import.csv"),
                  "\n7,Printed,4,simple4 right (computed from the data as the screen prints them); simple20 right;"))
      << folder.Read("import.csv");
  ASSERT_EQ(RunLabkit({"grade", "odesolve", "class.csv", "--lms", "moodle", "-o", "import.csv", "--lang", "ru"}, "",
                      folder.path())
                .status,
            0);
  EXPECT_TRUE(Has(folder.Read("import.csv"), "simple20 неверно (относительная погрешность 9.29E-02; вероятная "
                                             "причина: значение другой строки таблицы)"))
      << folder.Read("import.csv");
}

TEST(GradeCauses, TheClassFiguresCountThemAndTheReportDrawsThem) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  const ToolRun run =
      RunLabkit({"grade", "odesolve", "class.csv", "--format", "json", "--report", "report.html"}, "", folder.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  const nlohmann::json document = nlohmann::json::parse(run.output);
  std::map<std::string, int> counted;
  for (const nlohmann::json& row : document["rows"]) {
    for (const nlohmann::json& answer : row["answers"]) {
      if (!answer["cause"].is_null()) ++counted[answer["cause"]];
    }
  }
  std::vector<std::string> order;
  for (const nlohmann::json& c : document["class"]["causes"]) {
    order.push_back(c["cause"]);
    EXPECT_EQ(c["answers"], counted[c["cause"]]) << c["cause"];
  }
  EXPECT_EQ(order, (std::vector<std::string>{"other_method", "other_n", "swapped", "other_row", "sign",
                                             "coarse_rounding", "printed_data"}));
  const std::string html = folder.Read("report.html");
  const auto chart = html.find("aria-label=\"Answers by likely cause\"");
  ASSERT_NE(chart, std::string::npos) << html;
  EXPECT_NE(html.find("<title>swapped: 2</title>", chart), std::string::npos) << html;
  EXPECT_NE(html.find("<dt>other_row</dt><dd>the value of another row of the table</dd>"), std::string::npos);
}

// rootfind variant 1 from the key's start data: bisection_x3 is row 2's X, secant_x3 the tangents'.
// The secants' row 3 (-4.62325) lies within bisection_x3's tolerance too, but not within the places
// written: row 2 is named.
TEST(GradeCauses, AValueMatchesToThePlacesTheStudentWrote) {
  const std::string row =
      "student,variant,a,b,bisection_x3,bisection_fx3,bisection_x,bisection_fx,t0,tangent_x3,tangent_fx3,"
      "tangent_dfx3,tangent_x,tangent_fx,s1,s2,secant_x3,secant_fx3,secant_x,secant_fx\n"
      "R,1,-5,-4.5,-4.625,-0.03367411,-4.648438,-0.004547713,-5,-4.674725,-0.02351852,0.770638,-4.641577,"
      "-0.00001250176,-5,-4.5,-4.674725,0.0112818,-4.641729,-0.00011122\n";
  const ToolRun run = RunLabkit({"grade", "rootfind", "--format", "json"}, row);
  ASSERT_EQ(run.status, 0) << run.errors;
  const nlohmann::json document = nlohmann::json::parse(run.output);
  std::map<std::string, nlohmann::json> causes;
  for (const nlohmann::json& answer : document["rows"][0]["answers"]) {
    if (answer.contains("cause") && !answer["cause"].is_null()) causes[answer["column"]] = answer["cause"];
  }
  EXPECT_EQ(causes, (std::map<std::string, nlohmann::json>{{"bisection_x3", "other_row"},
                                                          {"secant_x3", "other_method"}}));
}

}  // namespace
}  // namespace labkit_test

// labkit grade as an instructor meets it: points, the cells as written, refused rows kept,
// standard input without FILE, and the points options' usage errors.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tool_runner.h"

namespace labkit_test {
namespace {

// Ivanova's answers are the screen's digits of variant 2, one written with more digits than a
// single holds; Petrov's row is refused for one blank cell.
const std::string kClass =
    "student,variant,simple4,simple20,modified4,modified20\n"
    "Ivanova,2,2.3008340,1.635015,1.553535,1.46094600001\n"
    "Petrov,3,-3536.5396,,0.9,0.85\n";

TEST(GradeTool, PointsAndTheCellsAsWrittenBesideTheSinglesRead) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "-o", "graded.csv", "--points", "simple20=2"}, "",
                                folder.path());
  ASSERT_EQ(run.status, 1) << run.errors;
  const std::string graded = folder.Read("graded.csv");
  // points 5 of 5; simple4 as written, then as read.
  EXPECT_TRUE(Has(graded, "\n2,Ivanova,2,6.394885E-12,3.410605E-12,5,5,2.3008340,2.300834,2.300834,0,")) << graded;
  EXPECT_TRUE(Has(graded, ",1.46094600001,1.460946,1.460946,")) << graded;
  // The refused row keeps every cell as the student wrote it, and its error.
  EXPECT_TRUE(Has(graded, "\n3,Petrov,3,,,,,-3536.5396,,,,,,,,,,,,,,0.9,,,,,,,0.85,,,,,,,"
                          "\"column \"\"simple20\"\": \"\"\"\" is missing\"\n"))
      << graded;
  EXPECT_TRUE(Has(run.output, "rows graded: 1, rows refused: 1\n  line 3  Petrov  column \"simple20\": \"\" is missing"))
      << run.output;
}

// A name longer than the table's column is shortened there; a given cell that a spreadsheet
// would run as a formula gets its "'" in the graded CSV, while the single read from it stays.
TEST(GradeTool, LongNamesShortenedAndFormulaLikeCellsGuarded) {
  TemporaryFolder folder;
  const std::string name = "Konstantinopolskaya-Shcherbatskaya Ekaterina Aleksandrovna";
  folder.Write("class.csv", "student,variant,x1,x2,f\n" + name + ",1,- 1,+1#,-5%\n");
  const ToolRun run = RunLabkit({"grade", "extremum", "class.csv", "-o", "graded.csv"}, "", folder.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(Has(run.output, name)) << run.output;
  EXPECT_TRUE(Has(run.output, "line 2  Konstantinopolskaya-Shcherbat…  variant 1")) << run.output;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  const std::string graded = folder.Read("graded.csv");
  EXPECT_TRUE(Has(graded, ",'- 1,-1,")) << graded;
  EXPECT_TRUE(Has(graded, ",'+1#,1,")) << graded;
  EXPECT_TRUE(Has(graded, ",'-5%,-5,")) << graded;
}

// A large class is read, graded and written a batch of rows at a time: twice the rows take
// hardly more memory (the few numbers a row the figures keep), where holding every row took
// some 36 KB a row. Every output at once: the graded CSV, the JSON document, the class report.
TEST(GradeTool, ALargeClassIsGradedInFlatMemory) {
  TemporaryFolder folder;
  const std::string example = RunLabkit({"grade", "odesolve", "--template"}).output;
  const std::size_t comment = example.find("\n# ");
  ASSERT_NE(comment, std::string::npos) << example;
  const std::string header = example.substr(0, comment + 1);
  const std::string answers = example.substr(example.find(',', example.find(',', comment) + 1));
  long peakKb[2] = {0, 0};
  const int rows[2] = {20000, 40000};
  for (int run = 0; run < 2; ++run) {
    {
      std::string text = header;
      for (int r = 1; r <= rows[run]; ++r) {
        text += "Student " + std::to_string(r) + "," + std::to_string(1 + r % 1000) + answers.substr(0, answers.find('\n') + 1);
      }
      folder.Write("class.csv", text);
    }
    RunSetting setting;
    setting.folder = folder.path();
    setting.standardOutput = folder.File("graded.json");
    // The address sanitizer's quarantine of freed blocks would grow with the work done.
    setting.environment = {"ASAN_OPTIONS=quarantine_size_mb=1"};
    const ToolRun graded = RunLabkit(
        {"grade", "odesolve", "class.csv", "--format", "json", "-o", "graded.csv", "--report", "report.html"}, "", setting);
    ASSERT_EQ(graded.status, 0) << graded.errors;
    peakKb[run] = graded.peakRssKb;
  }
  std::cout << "peak RSS: " << peakKb[0] << " KB for " << rows[0] << " rows, " << peakKb[1] << " KB for " << rows[1]
            << " rows" << std::endl;
  EXPECT_LT(peakKb[1] - peakKb[0], rows[1] - rows[0]) << "more than a kilobyte a row";
  EXPECT_NE(folder.Read("graded.csv").find("\n40001,Student 40000,"), std::string::npos);
}

TEST(GradeTool, WithoutFileReadsStandardInput) {
  const ToolRun run = RunLabkit({"grade", "odesolve", "--format", "json"}, kClass);
  EXPECT_EQ(run.status, 1) << run.errors;
  const nlohmann::json document = nlohmann::json::parse(run.output);
  EXPECT_EQ(document["input"], "<stdin>");
  const nlohmann::json& answer = document["rows"][0]["answers"][0];
  EXPECT_EQ(answer["given"], "2.3008340");
  EXPECT_EQ(answer["verdict"], "right");
  EXPECT_EQ(document["rows"][0]["points"], 4);
  EXPECT_EQ(document["summary"]["refused"][0]["cells"]["simple4"], "-3536.5396");
}

TEST(GradeTool, AWrongAnswerEarnsNothingAndTheRelativeFlagNamesItsRow) {
  const std::string wrong = "student,variant,simple4,simple20,modified4,modified20\n"
                            "Ivanova,2,2.31,1.635015,1.553535,1.460946\n";
  const ToolRun run = RunLabkit({"grade", "odesolve", "--flag", "rel:1E-3"}, wrong);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(Has(run.output, "points 3 of 4")) << run.output;
  EXPECT_TRUE(Has(run.output, "with an answer's error above 0.001 (or with a remark): 1\n  line 2  Ivanova"))
      << run.output;
  const ToolRun partial = RunLabkit({"grade", "odesolve", "--partial", "1E-2:0.5"}, wrong);
  EXPECT_TRUE(Has(partial.output, "points 3.5 of 4")) << partial.output;
}

TEST(GradeTool, BadPointsRulesAreUsageErrorsThatWriteNothing) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--rtol", "0"}, "--rtol must be a positive number"},
      {{"--atol", "-1"}, "--atol must be a positive number"},
      {{"--rtol", "x"}, "--rtol"},
      {{"--sig", "3", "--rtol", "1E-3"}, "--sig and --rtol"},
      {{"--partial", "0.1"}, "--partial must be RTOL:FRACTION"},
      {{"--partial", "0.1:2"}, "fraction"},
      {{"--points", "simple5=2"}, "has no answer column \"simple5\""},
      {{"--points", "simple4"}, "--points must be COLUMN=P"},
      {{"--flag", "rel:-1"}, "--flag must be a positive number"},
  };
  for (const auto& [options, message] : cases) {
    TemporaryFolder folder;
    folder.Write("class.csv", kClass);
    std::vector<std::string> args{"grade", "odesolve", "class.csv", "-o", "graded.csv"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun run = RunLabkit(args, "", folder.path());
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_TRUE(Has(run.errors, message)) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv"})) << message;
  }
}

const std::string kRoster =
    "student,group,variant,id,email,username\n"
    "Ivanova,21,2,1001,iva@uni.example,ivanova\n"
    "Petrov,21,3,1002,pet@uni.example,petrov\n";

TEST(GradeTool, AnImportFileForTheMatchedStudents) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  folder.Write("roster.csv", kRoster);
  const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "--lms", "brightspace", "--roster", "roster.csv",
                                 "--assignment", "Lab 4", "-o", "import.csv"},
                                "", folder.path());
  EXPECT_EQ(run.status, 1) << run.errors;  // Petrov's row is refused
  EXPECT_EQ(folder.Read("import.csv"),
            "OrgDefinedId,Username,Lab 4 Points Grade,End-of-Line Indicator\n#1001,#ivanova,4,#\n");
}

// Blackboard's importer makes a grade column without an id a new text column worth 0 points.
TEST(GradeTool, ABlackboardFileWithoutTheColumnsIdIsWarnedOf) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  folder.Write("roster.csv", kRoster);
  const std::vector<std::string> args{"grade", "odesolve", "class.csv", "--lms", "blackboard", "--roster",
                                      "roster.csv", "-o", "import.txt"};
  const ToolRun without = RunLabkit(args, "", folder.path());
  EXPECT_TRUE(Has(without.errors, "without --lms-id Blackboard adds \"odesolve\" as a new text column worth 0 points"))
      << without.errors;
  EXPECT_EQ(folder.Read("import.txt"), "Username\todesolve [Total Pts: 4]\nivanova\t4\n");

  std::vector<std::string> withId = args;
  withId.insert(withId.end(), {"--lms-id", "_123_1"});
  const ToolRun with = RunLabkit(withId, "", folder.path());
  EXPECT_FALSE(Has(with.errors, "--lms-id")) << with.errors;
  EXPECT_EQ(folder.Read("import.txt"), "Username\todesolve [Total Pts: 4] |_123_1\nivanova\t4\n");
}

TEST(GradeTool, AnUnmatchedStudentStopsTheImportFileUnlessSkipped) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass + "Sidorov,7,1,2,3,4\n");
  folder.Write("roster.csv", kRoster);
  const std::vector<std::string> args{"grade", "odesolve", "class.csv", "--lms", "moodle", "--roster", "roster.csv",
                                      "-o", "import.csv"};
  const ToolRun run = RunLabkit(args, "", folder.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.errors, "class.csv:4: \"Sidorov\" (variant 7): no student of the roster matches")) << run.errors;
  EXPECT_TRUE(Has(run.errors, "no import file written")) << run.errors;
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv", "roster.csv"}));

  std::vector<std::string> skipping = args;
  skipping.push_back("--skip-unmatched");
  const ToolRun skipped = RunLabkit(skipping, "", folder.path());
  EXPECT_EQ(skipped.status, 1);
  // The count adds up: two rows graded, one in the file.
  EXPECT_TRUE(Has(skipped.errors, "students in the import file import.csv: 1; graded rows left out: 1")) << skipped.errors;
  EXPECT_EQ(folder.Read("import.csv"),
            "ID number,Full name,odesolve,odesolve feedback\n"
            "1001,Ivanova,4,simple4 right; simple20 right; modified4 right; modified20 right\n");
}

// A blank identifier cell is not given: the row is matched on variant and student, and every
// platform's file names that student by the roster's identifiers.
TEST(GradeTool, ABlankIdentifierCellIsMatchedOnVariantAndStudent) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"moodle", "\n1001,Ivanova,4,simple4 right;"},
      {"canvas", "\nIvanova,1001,,ivanova,21,4\n"},
      {"blackboard", "\n\"ivanova\",\"4\"\n"},
      {"brightspace", "\n#1001,#ivanova,4,#\n"},
  };
  for (const auto& [platform, line] : cases) {
    TemporaryFolder folder;
    folder.Write("class.csv", "id,student,variant,simple4,simple20,modified4,modified20\n"
                              ",Ivanova,2,2.3008340,1.635015,1.553535,1.46094600001\n"
                              "1002,Petrov,3,1,1,1,1\n");
    folder.Write("roster.csv", kRoster);
    const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "--lms", platform, "--roster", "roster.csv",
                                   "--lms-id", "77", "-o", "import.csv"},
                                  "", folder.path());
    EXPECT_EQ(run.status, 0) << platform << run.errors;
    EXPECT_TRUE(Has(folder.Read("import.csv"), line)) << platform << folder.Read("import.csv");
  }
}

// Without a roster the class file's own identifiers serve; a student it gives none is told where
// one comes from, and a roster that has it (matched on variant and student) makes the file.
TEST(GradeTool, AStudentWithoutAnIdentifierIsToldWhereOneComesFrom) {
  TemporaryFolder folder;
  folder.Write("class.csv",
               "student,username,variant,simple4,simple20,modified4,modified20\n"
               "Ivanova,,2,2.3008340,1.635015,1.553535,1.46094600001\n");
  folder.Write("ids.csv", "student,variant,id\nIvanova,2,1001\n");
  const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "--lms", "brightspace", "-o", "import.csv"}, "",
                                folder.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.errors, "class.csv: \"Ivanova\" has no username for the import: write it in the class file, or "
                              "give a roster that has it (--roster FILE)"))
      << run.errors;
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv", "ids.csv"}));
  const ToolRun rostered = RunLabkit(
      {"grade", "odesolve", "class.csv", "--lms", "brightspace", "--roster", "ids.csv", "-o", "import.csv"}, "",
      folder.path());
  EXPECT_EQ(rostered.status, 0) << rostered.errors;
  EXPECT_EQ(folder.Read("import.csv"), "OrgDefinedId,odesolve Points Grade,End-of-Line Indicator\n#1001,4,#\n");
}

TEST(GradeTool, BadImportRequestsAreUsageErrorsThatWriteNothing) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--lms", "sakai", "-o", "import.csv"}, "sakai"},
      {{"--lms", "blackboard", "--roster", "ids.csv", "-o", "import.csv"}, "ids.csv: blackboard matches students on "
                                                                           "their username"},
      {{"--lms", "moodle", "-o", "import.csv"}, "class.csv: moodle matches students on their ID number or e-mail"},
      {{"--lms", "moodle", "--roster", "twice.csv", "-o", "import.csv"}, "twice.csv:3: id \"1001\" is repeated"},
      {{"--lms", "moodle", "--roster", "roster.csv"}, "give -o FILE"},
      {{"--roster", "roster.csv", "-o", "import.csv"}, "go with --lms"},
  };
  for (const auto& [options, message] : cases) {
    TemporaryFolder folder;
    folder.Write("class.csv", kClass);
    folder.Write("roster.csv", kRoster);
    folder.Write("ids.csv", "student,variant,id\nIvanova,2,1001\n");
    folder.Write("twice.csv", "student,variant,id\nIvanova,2,1001\nPetrov,3,1001\n");
    std::vector<std::string> args{"grade", "odesolve", "class.csv"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun run = RunLabkit(args, "", folder.path());
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_TRUE(Has(run.errors, message)) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv", "ids.csv", "roster.csv", "twice.csv"})) << message;
  }
}

}  // namespace
}  // namespace labkit_test

// labkit as users meet it: help, version, usage errors, exit statuses, and output files that
// appear whole or not at all.
#include <gtest/gtest.h>

#include "small_class.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

// Runs labkit through RunLabkit with chosen arguments and, where a case needs them, standard input
// text and a temporary working folder, then judges the returned status, output and errors. Status
// 0 means success, 1 that some row was refused while the others were graded, and 2 that the
// arguments or the whole file were unusable. The folder cases also read files back and list the
// names left behind, so a damaged or stray file shows up.
TEST(Tool, HelpAndVersionGoToStandardOutput) {
  const ToolRun help = RunLabkit({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Has(help.output, "grade")) << help.output;
  EXPECT_TRUE(Has(help.output, "Exit status"));
  const ToolRun gradeHelp = RunLabkit({"grade", "--help"});
  EXPECT_EQ(gradeHelp.status, 0);
  for (const char* part : {"--template", "--flag", "--format", "decimal comma", "Examples", "Exit status"}) {
    EXPECT_TRUE(Has(gradeHelp.output, part)) << part;
  }
  const ToolRun version = RunLabkit({"--version"});
  EXPECT_EQ(version.status, 0);
  // SUITE_VERSION is joined to its neighbours as adjacent literals, so it has to be defined as a
  // quoted string. The comparison is exact: extra text in the output fails it.
  EXPECT_EQ(version.output, "labkit (zuziru-tasks) " SUITE_VERSION "\n");
}

TEST(Tool, UsageErrorsAreOneLineOnStandardErrorWithStatus2) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  // Pairs the arguments with a fragment of the expected message. A case without a file argument
  // reads the empty standard input passed below, hence "<stdin>: the file is empty".
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, "subcommand"},
      {{"mark"}, "unknown command \"mark\""},
      {{"grade"}, "PROGRAM"},
      {{"grade", "sorting", "class.csv"}, "unknown program \"sorting\""},
      {{"grade", "linsys", "class.csv"}, "no check mode"},
      {{"grade", "odesolve"}, "<stdin>: the file is empty"},
      {{"grade", "odesolve", "absent.csv"}, "cannot open absent.csv"},
      {{"grade", "odesolve", "."}, "folder"},
      {{"grade", "odesolve", "class.csv", "--format", "html"}, "html"},
      {{"grade", "odesolve", "class.csv", "--flag", "many"}, "many"},
      {{"grade", "odesolve", "class.csv", "-o", "class.csv"}, "is the input file"},
      {{"grade", "odesolve", "class.csv", "-o", "./class.csv"}, "is the input file"},
      {{"grade", "odesolve", "class.csv", "-o", "no/such/folder/out.csv"}, "cannot create a file beside"},
  };
  for (const auto& [args, message] : cases) {
    ExpectUsageError(RunLabkit(args, "", folder.path()), args, message);
  }
  // Two cases name the input as the output, once spelled "./class.csv"; unchanged content shows
  // that neither run wrote over it.
  EXPECT_EQ(folder.Read("class.csv"), kClass);
  // The whole listing is compared, so a temporary file left by any of the refused runs would fail
  // here.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv"}));
}

// A file that cannot be graded at all leaves the previous output as it was and nothing beside it.
TEST(Tool, UnreadableFilesLeaveNoPartialOutput) {
  const std::vector<std::pair<std::string, std::string>> files{
      {"", "class.csv: the file is empty"},
      {"\x7F" "ELF\x02\x01\x01\0\0\0", "class.csv:1: not a text file"},
      {"student,variant,simple4\n", "class.csv:1: the header has no column \"modified20\""},
      {"student,variant,simple4,simple20,modified4,modified20,mark\n", "class.csv:1: unknown column \"mark\""},
      {"student,variant,simple4,simple20,modified4,modified20\n\"Ivanova,2,1,2,3,4\n", "class.csv:2: a quoted cell is not closed"},
  };
  for (const auto& [content, message] : files) {
    // A new folder for each case keeps one run's leftovers out of the next run's listing.
    TemporaryFolder folder;
    folder.Write("class.csv", std::string(content.data(), content == "" ? 0 : content.size() + (content[0] == '\x7F' ? 4 : 0)));
    // Existing content makes an early truncation visible: an output opened before the input was
    // checked would no longer hold this text.
    folder.Write("graded.csv", "earlier grades\n");
    const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "-o", "graded.csv"}, "", folder.path());
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_TRUE(Has(run.errors, "labkit grade: " + message)) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(folder.Read("graded.csv"), "earlier grades\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv", "graded.csv"}));
  }
}

TEST(Tool, ARefusedRowIsReportedAndTheOthersGradedWithStatus1) {
  TemporaryFolder folder;
  folder.Write("class.csv", kClass);
  const ToolRun run = RunLabkit({"grade", "odesolve", "class.csv", "-o", "graded.csv", "--flag", "1"}, "", folder.path());
  EXPECT_EQ(run.status, 1);
  // Equality, not a search: the one refused row is the only thing reported on standard error.
  EXPECT_EQ(run.errors, "labkit grade: class.csv:3: column \"simple20\" is empty\n");
  EXPECT_TRUE(Has(run.output, "rows graded: 2, rows refused: 1")) << run.output;
  EXPECT_TRUE(Has(run.output, "rows above 1 (or with a remark): 1\n  line 4  Sidorov")) << run.output;
  const std::string graded = folder.Read("graded.csv");
  // With a start position of 0, rfind can match only at index 0, so this tests a prefix.
  EXPECT_TRUE(graded.rfind("line,student,variant,simple_euler,modified_euler,points,max_points,simple4,"
                           "simple4_given_read,simple4_reference,simple4_share,simple4_error,simple4_points,", 0) == 0)
      << graded;
  EXPECT_TRUE(Has(graded, "\n2,Ivanova,2,6.394885E-12,")) << graded;
  // The refused row keeps its place and the answers that were read (1, 3 and 4, with simple20
  // blank), while the computed cells stay empty. Each answer heads a block of seven columns, which
  // is why 3 and 4 stand seven commas apart.
  EXPECT_TRUE(Has(graded, "\n3,Petrov,3,,,,,1,,,,,,,,,,,,,,3,,,,,,,4,,,,,,,")) << graded;
  // The remark contains quotes, so CSV doubles them and quotes the cell; the newline right after
  // shows it is the row's last cell.
  EXPECT_TRUE(Has(graded, "column \"\"simple20\"\" is empty\"\n")) << graded;
  EXPECT_TRUE(Has(graded, "\n4,Sidorov,4,")) << graded;
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"class.csv", "graded.csv"}));
}

TEST(Tool, ReadsStandardInputAndWritesJson) {
  const ToolRun run = RunLabkit({"grade", "odesolve", "-", "--format", "json"}, kClass);
  EXPECT_EQ(run.status, 1);
  // In messages "<stdin>" stands where the file name would be, and lines are still counted from
  // the header as 1.
  EXPECT_TRUE(Has(run.errors, "<stdin>:3:"));
  EXPECT_TRUE(Has(run.output, "\"schema\": \"labkit-grade/1\"")) << run.output;
  EXPECT_TRUE(Has(run.output, "\"rows_refused\": 1"));
}

// Standard input and standard output are streams, not one file: a pipe in, the graded CSV out.
TEST(Tool, GradesFromStandardInputToStandardOutput) {
  const ToolRun run = RunLabkit({"grade", "odesolve", "-", "-o", "-"}, kClass);
  EXPECT_EQ(run.status, 1) << run.errors;
  // The header comes first, so no summary text precedes the CSV when both share standard output.
  EXPECT_TRUE(run.output.starts_with("line,student,variant,simple_euler")) << run.output;
}

// The template's example row is a comment line: left in, it is not graded; taken in (its "# "
// removed), it grades.
TEST(Tool, EachTemplateIsAFileThatGradesItsExampleOnlyWhenTakenIn) {
  for (const char* program : {"odesolve", "rootfind", "extremum", "expdata"}) {
    TemporaryFolder folder;
    const ToolRun made = RunLabkit({"grade", program, "--template", "-o", "class.csv"}, "", folder.path());
    // ASSERT rather than EXPECT, since the steps below need the template file.
    ASSERT_EQ(made.status, 0) << made.errors;
    const ToolRun run = RunLabkit({"grade", program, "class.csv"}, "", folder.path());
    // A file with no rows to grade is a success, not a refusal.
    EXPECT_EQ(run.status, 0) << program << "\n" << run.errors;
    EXPECT_TRUE(Has(run.output, "rows graded: 0, rows refused: 0")) << program << "\n" << run.output;
    std::string taken = folder.Read("class.csv");
    // Guards the erase below: npos + 1 wraps to 0, which would cut two characters off the start of
    // the file.
    ASSERT_NE(taken.find("\n# "), std::string::npos) << taken;
    // The + 1 steps past the newline so that it survives: "\n# a,b" becomes "\na,b". Only the
    // first such line is taken in.
    taken.erase(taken.find("\n# ") + 1, 2);
    // With no file argument the edited text is read from standard input; class.csv in the folder
    // still has the row commented out.
    const ToolRun example = RunLabkit({"grade", program}, taken, folder.path());
    EXPECT_EQ(example.status, 0) << program << "\n" << example.errors;
    EXPECT_TRUE(Has(example.output, "rows graded: 1, rows refused: 0")) << program << "\n" << example.output;
  }
}

}  // namespace
}  // namespace labkit_test

// labkit sheets as its users meet it: the built binary, its exit status, its messages and the
// files it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "task_loop.h"
#include "run_command.h"
#include "tool_runner.h"

namespace {

using labkit_test::RunCommand;
using labkit_test::ShellQuoted;
using labkit_test::TemporaryFolder;

// Runs the built binary through a shell and checks its exit status, both output streams and the
// files left behind. The tests cover a roster with good and bad rows, variant lists printed to
// standard output, and usage errors. Commands are assembled as one string, so paths go through
// ShellQuoted before they are joined in. Files live in a TemporaryFolder made by the test that
// needs them, whose list of names is compared whole at the end to catch leftovers.
const std::string kLabkit = LABKIT_BINARY;

// Searching resumes one byte after each match, so overlapping matches count too. The tests use it
// for page breaks, headings and line ends.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SheetsCommandTest, RosterWithBadRowsBlanksAndDuplicates) {
  const TemporaryFolder folder;
  // A spreadsheet of a decimal-comma locale: ";" between cells, a quoted name, CRLF line ends.
  folder.Write("group.csv",
            "Student;Group;Variant;Note\r\n"
            "\"Иванов; Иван\";ИВТ-21;7;\r\n"
            "Петров;ИВТ-21;;new\r\n"
            "Сидоров;ИВТ-21;x7;\r\n"
            "Кузнецов;ИВТ-21;7;\r\n"
            "Смирнов;ИВТ-21;;\r\n");
  // No --assigned is given, so the completed roster takes its name from the input: group.csv gives
  // group.roster.csv. It keeps the refused x7 row and the Note column as they were, and only blank
  // variants are filled in.
  const auto run = RunCommand(kLabkit + " sheets odesolve --roster " + ShellQuoted(folder.File("group.csv")) +
                              " --first 6 -o " + ShellQuoted(folder.File("group.txt")));
  // Status 1 means some rows were refused while the rest were still done; a usage error gives 2
  // and writes nothing.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "labkit sheets: " + folder.File("group.csv") + ":4: column \"variant\": \"x7\" is not a whole number\n" +
                         "labkit sheets: " + folder.File("group.csv") + ":5: warning: variant 7 is also the variant of line 2 (Иванов; Иван)\n" +
                         "labkit sheets: the completed roster: " + folder.File("group.roster.csv") + "\n");
  EXPECT_EQ(run.out, "");
  // Blank variants: 6, then 8 (7 is taken); written back in the file's own style.
  EXPECT_EQ(folder.Read("group.roster.csv"),
            "Student;Group;Variant;Note\n\"Иванов; Иван\";ИВТ-21;7;\nПетров;ИВТ-21;6;new\nСидоров;ИВТ-21;x7;\n"
            "Кузнецов;ИВТ-21;7;\nСмирнов;ИВТ-21;8;\n");
  const std::string text = folder.Read("group.txt");
  // Five rows less the refused one leave four sheets, and three page breaks part them.
  EXPECT_EQ(Count(text, "\f\n"), 3);
  EXPECT_EQ(Count(text, "Студент: "), 4);
  for (const char* heading : {"Студент: Иванов; Иван    Группа: ИВТ-21\n", "Студент: Петров    Группа: ИВТ-21\n",
                              "Студент: Смирнов    Группа: ИВТ-21\n"}) {
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  }
  // The command at the foot of the sheet must carry the assigned number 8, although the roster's
  // cell was blank, so that the sheet can be made again without the roster.
  EXPECT_NE(text.find("Вариант 8    labkit sheets odesolve 8    labkit "), std::string::npos);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"group.csv", "group.roster.csv", "group.txt"}));
}

TEST(SheetsCommandTest, VariantListToStandardOutput) {
  const auto run = RunCommand(kLabkit + " sheets newtonsys --faculty 3 --group 21 5-7");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, "\f\n"), 2);
  // The last sheet names its own variant, 7, and not the list 5-7, and repeats the faculty and
  // group that newtonsys cannot do without.
  EXPECT_NE(run.out.find("labkit sheets newtonsys --faculty 3 --group 21 7    labkit "), std::string::npos);
  const auto html = RunCommand(kLabkit + " sheets linsys 1,2 --group ИВТ-21 --format html");
  EXPECT_EQ(html.status, 0);
  EXPECT_EQ(Count(html.out, "<section class=\"page\">"), 2);  // a page each
  EXPECT_EQ(html.out.find("http"), std::string::npos);  // nothing is fetched
}

// Each usage error: one line on stderr, status 2, no file left, an existing output untouched.
TEST(SheetsCommandTest, UsageErrorsLeaveNothing) {
  const TemporaryFolder folder;
  // This roster is valid, so the cases that use it are refused for their options alone. Of the
  // other two, nogroup.csv lacks a required column and quote.csv opens a quote that is never
  // closed.
  folder.Write("roster.csv", "student,group,variant\nA,1,2\n");
  folder.Write("old.html", "earlier sheets");
  folder.Write("nogroup.csv", "student,variant\nA,2\n");
  folder.Write("quote.csv", "student,group,variant\n\"A,1,2\n");
  const std::string roster = ShellQuoted(folder.File("roster.csv"));
  const std::string out = " -o " + ShellQuoted(folder.File("old.html"));
  struct Case {
    std::string arguments, message;
  };
  // Converted to long because to_string on a floating type would add six decimals, and the code
  // must read the same in the argument and in the message.
  const std::string code = std::to_string(static_cast<long>(frame::CheckModeCode()));
  // An empty message leaves the wording open: only the "labkit sheets: " prefix, the single line
  // and the status are then checked. The cases share one folder, so a file left by one of them
  // also fails those after it.
  const std::vector<Case> cases{
      {"sheets nope 1" + out, "unknown program \"nope\" (one of expdata, extremum, linsys, newtonsys, odesolve, rootfind)"},
      {"sheets odesolve" + out, "give either a variant list or --roster FILE"},
      {"sheets odesolve 1 --roster " + roster + out, "give either a variant list or --roster FILE"},
      {"sheets odesolve " + code + out, "variant " + code + " is the check-mode code: odesolve opens its check for it, not an assignment"},
      {"sheets odesolve 0-3" + out, "variant \"0\": 0 is not a variant (it ends the program)"},
      {"sheets newtonsys 1-3" + out, "newtonsys needs --faculty and --group"},
      {"sheets newtonsys --faculty 3 --group 21 2.5" + out, "variant \"2.5\" is not a whole number"},
      {"sheets odesolve --roster " + roster + out + " --assigned " + ShellQuoted(folder.File("old.html")),
       "the completed roster " + folder.File("old.html") + " would overwrite the roster or the sheets"},
      {"sheets odesolve --roster " + roster + " -o " + roster, "the output " + folder.File("roster.csv") + " is the roster; name another"},
      {"sheets odesolve --roster " + ShellQuoted(folder.File("missing.csv")) + out, ""},
      {"sheets odesolve --roster " + ShellQuoted(folder.File("nogroup.csv")) + out,
       folder.File("nogroup.csv") + ":1: the header has no column \"group\""},
      {"sheets odesolve --roster " + ShellQuoted(folder.File("quote.csv")) + out, ""},
      {"sheets odesolve 1 -o " + ShellQuoted(folder.File("no/such/folder.txt")), ""},
      {"sheets odesolve 1 -f pdf" + out, "--format pdf needs headless Chromium"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The PDF case runs where no Chromium is on PATH.
    const std::string env = c.message.starts_with("--format pdf") ? "env PATH=/nonexistent " : "";
    const auto run = RunCommand(env + kLabkit + " " + c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
    // Compares only the beginning, so a message may go on after the expected text, as the one for
    // pdf may.
    EXPECT_TRUE(run.err.starts_with("labkit sheets: " + c.message)) << run.err;
    EXPECT_EQ(folder.Read("old.html"), "earlier sheets");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"nogroup.csv", "old.html", "quote.csv", "roster.csv"}));
  }
}

}  // namespace

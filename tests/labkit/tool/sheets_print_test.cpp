// The HTML sheets printed to PDF by headless Chromium, read back with pdfinfo and pdftotext:
// every page is one of the pages laid out for a student, in order, and carries the student's
// name, group, variant and its number of the student's pages; each student's first page holds
// the screen's rows; no page holds another student's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"
#include "tmux_session.h"
#include "tool_runner.h"
#include "document/single_forms.h"
#include "programs/program_registry.h"
#include "sheets/sheet.h"
#include "sheets/sheet_pages.h"

namespace {

using labkit_test::RunCommand;
using labkit_test::ShellQuoted;

bool Installed(const char* tool) { return RunCommand(std::string("command -v ") + tool).status == 0; }

// Blanks collapsed to single spaces and trimmed, as text extraction spaces things differently.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Student {
  std::string name;
  float variant;
};

TEST(SheetsPrintTest, EveryPageCarriesTheStudentAndItsNumberOfTheStudentsPages) {
  if (!Installed("chromium") || !Installed("pdftotext") || !Installed("pdfinfo")) {
    GTEST_SKIP() << "chromium and poppler-utils (pdfinfo, pdftotext) are needed to print and read the PDF; ./dev test installs them";
  }
  // rootfind's sheets take four pages each, odesolve's three; expdata's two screens share one.
  for (const char* name : {"rootfind", "odesolve", "expdata"}) {
    SCOPED_TRACE(name);
    const labkit::LabProgram& program = *labkit::FindProgram(name);
    const std::vector<Student> students{{"Иванов Иван", 3}, {"Петрова Анна", 12}, {"O'Brien, Sean", 7}};
    const labkit_test::TemporaryFolder folder;
    std::string roster = "student,group,variant\n";
    for (const Student& s : students) roster += "\"" + s.name + "\",ИВТ-21," + labkit::VariantText(s.variant) + "\n";
    folder.Write("roster.csv", roster);
    const std::string pdf = folder.File("sheets.pdf");
    const auto run = RunCommand(std::string(LABKIT_BINARY) + " sheets " + name + " --roster " +
                                ShellQuoted(folder.File("roster.csv")) + " -f pdf -o " + ShellQuoted(pdf));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string info = RunCommand("pdfinfo " + ShellQuoted(pdf)).out;
    EXPECT_NE(info.find("594.96 x 841.92 pts (A4)"), std::string::npos) << info;
    const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
    std::vector<std::string> texts;
    for (int p = 1; p <= pages; ++p) {
      texts.push_back(Collapsed(RunCommand("pdftotext -layout -f " + std::to_string(p) + " -l " + std::to_string(p) + " " +
                                           ShellQuoted(pdf) + " -").out));
    }
    std::size_t student = 0, page = 0, pagesOfStudent = 0;
    for (int p = 0; p < pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const std::string& text = texts[static_cast<std::size_t>(p)];
      if (page == pagesOfStudent) {  // the next student's first page
        ASSERT_LT(student, students.size());
        ++student;
        page = 0;
        const labkit::Sheet sheet = labkit::BuildSheet(program, {students[student - 1].name, "ИВТ-21"}, {students[student - 1].variant});
        pagesOfStudent = labkit::LayOutPages(sheet).size();
        for (const labkit::ScreenPage& screen : sheet.screens) {
          for (const std::string& row : screen) EXPECT_NE(text.find(Collapsed(row)), std::string::npos) << row;
        }
      }
      ++page;
      const Student& s = students[student - 1];
      EXPECT_EQ(Count(text, "Студент:"), 1) << text;
      EXPECT_EQ(text.find("Студент: " + s.name + " Группа: ИВТ-21 Вариант " + labkit::VariantText(s.variant) + " Лист " +
                          std::to_string(page) + " из " + std::to_string(pagesOfStudent)),
                0u)
          << text;
      // The footer of the page's sheet only: no page holds another student's lines.
      for (std::size_t k = 0; k < students.size(); ++k) {
        const std::string footer = Collapsed(labkit::RebuildCommand(program, {students[k].variant}));
        EXPECT_EQ(text.find(footer) != std::string::npos, k == student - 1) << footer;
      }
    }
    EXPECT_EQ(page, pagesOfStudent);
    EXPECT_EQ(student, students.size());
    EXPECT_NE(texts.back().find(Collapsed(labkit::RebuildCommand(program, {students.back().variant}))), std::string::npos);
  }
}

// The key printed to PDF as the sheets are: A4, the variant's whole screen, a value the check
// does not compare said in words, a table continued on a later page under its caption and head.
TEST(SheetsPrintTest, TheKeyPrintsToPdfAsTheSheetsDo) {
  if (!Installed("chromium") || !Installed("pdftotext") || !Installed("pdfinfo")) {
    GTEST_SKIP() << "chromium and poppler-utils (pdfinfo, pdftotext) are needed to print and read the PDF; ./dev test installs them";
  }
  const labkit_test::TemporaryFolder folder;
  const std::string pdf = folder.File("key.pdf");
  const auto run = RunCommand(std::string(LABKIT_BINARY) + " --lang en key rootfind 1 -f pdf -o " + ShellQuoted(pdf));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(RunCommand("pdfinfo " + ShellQuoted(pdf)).out.find("(A4)"), std::string::npos);
  const std::string text = Collapsed(RunCommand("pdftotext -layout " + ShellQuoted(pdf) + " -").out);
  for (const char* part : {"ZU-ZIRU", "Номеp ваpианта =", "not compared: the run has no row 3"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // A table going on to the next page repeats its caption and head there: on every page the
  // first row of a table stands below a head and a caption.
  const std::string info = RunCommand("pdfinfo " + ShellQuoted(pdf)).out;
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  const std::regex row(R"(^\s*[0-9]+\s+-?[.0-9])"), head(R"(^\s*N\s+\S)");
  int continued = 0;
  for (int p = 1; p <= pages; ++p) {
    std::istringstream lines(RunCommand("pdftotext -layout -f " + std::to_string(p) + " -l " + std::to_string(p) + " " +
                                        ShellQuoted(pdf) + " -").out);
    bool caption = false, headed = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(" method") != std::string::npos) caption = true;
      if (caption && std::regex_search(line, head)) headed = true;
      if (std::regex_search(line, row)) {
        EXPECT_TRUE(headed) << "page " << p << ": a table's row with no caption and head above it: " << line;
        if (p > 1) ++continued;
        break;
      }
    }
  }
  EXPECT_GT(continued, 0) << "no table on a later page was measured";
}

// Long work says so at a terminal: the PDF print shows what it does and ends with the file's
// name and size; nothing of it when standard error is not a terminal. The completed roster is
// named either way.
TEST(SheetsPrintTest, TheProgressLineShowsAtATerminalOnly) {
  if (!Installed("chromium") || !testing_support::TmuxAvailable()) GTEST_SKIP() << "chromium and tmux are needed";
  const labkit_test::TemporaryFolder folder;
  folder.Write("roster.csv", "student,group,variant\nИванов,21,\nПетров,21,\n");
  const std::string command = std::string(LABKIT_BINARY) + " sheets rootfind --roster " + ShellQuoted(folder.File("roster.csv")) +
                              " -f pdf -o " + ShellQuoted(folder.File("group.pdf"));
  testing_support::TmuxSession session(command, 200, 10);
  const std::string wrote = "labkit sheets: wrote " + folder.File("group.pdf") + " (";
  const std::string roster = "labkit sheets: the completed roster: " + folder.File("group.roster.csv");
  ASSERT_TRUE(session.WaitForText(roster, std::chrono::milliseconds(60000))) << testing_support::TmuxSession::Show(session.Capture());
  const auto rows = session.Capture();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
    return row.rfind(wrote, 0) == 0 && row.ends_with(" kB)");
  })) << testing_support::TmuxSession::Show(rows);
  const auto quiet = RunCommand(command);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, roster + "\n");
}

}  // namespace

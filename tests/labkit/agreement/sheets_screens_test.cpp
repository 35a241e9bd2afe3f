// A sheet shows the program's own assignment screens: each equals what the real program shows
// in a terminal while it waits for the student, and its blank tables follow the heads the
// screen prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/single_forms.h"
#include "key/key_programs.h"
#include "programs/program_registry.h"
#include "sheets/sheet.h"
#include "sheets/sheet_tables.h"
#include "sheets/sheet_text.h"
#include "task_loop.h"
#include "tmux_session.h"

namespace {

using labkit::Assignment;
using Rows = testing_support::TmuxSession::Rows;

std::size_t Columns(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

struct ProgramSample {
  const char* name;
  const char* binary;
  std::vector<Assignment> assignments;
};

// For each program, a few variants from small to large; linsys also the check-mode code,
// an ordinary variant there; newtonsys 0 and the ends of its 16-bit numbers.
std::vector<ProgramSample> Samples() {
  const std::vector<Assignment> frame{{1}, {2}, {7}, {99}, {1234}, {70969}, {16000000}};
  std::vector<Assignment> linsys = frame;
  linsys.push_back({frame::CheckModeCode()});
  return {
      {"expdata", EXPDATA_BINARY, frame},     {"extremum", EXTREMUM_BINARY, frame},
      {"linsys", LINSYS_BINARY, linsys},      {"odesolve", ODESOLVE_BINARY, frame},
      {"rootfind", ROOTFIND_BINARY, frame},
      {"newtonsys", NEWTONSYS_BINARY, {{7, 3, 21}, {0, 0, 0}, {32767, -32768, 1}, {-1, 5, -32768}}},
  };
}

// The prompts the student answers, each with the line typed there, to reach the first
// assignment screen.
std::vector<std::pair<std::string, std::string>> Dialogue(const ProgramSample& sample, const Assignment& a) {
  const std::string v = labkit::VariantText(a.variant);
  if (std::string(sample.name) == "newtonsys") {
    return {{"Код факультета (X) :", std::to_string(a.faculty)},
            {"Номер группы   (xx):", std::to_string(a.group)},
            {"Номер варианта :", v}};
  }
  return {{"Номеp ваpианта = ", v}};
}

// Each assignment screen of a sheet is the screen of the real program in a terminal while it
// waits for the student: the first after the variant is typed, the next ones after each Enter.
TEST(SheetsScreensTest, ScreensAreWhatTheTerminalShowsWhileTheProgramWaits) {
  if (!testing_support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const ProgramSample& sample : Samples()) {
    const labkit::LabProgram& program = *labkit::FindProgram(sample.name);
    for (const Assignment& a : sample.assignments) {
      SCOPED_TRACE(std::string(sample.name) + " " + labkit::RebuildCommand(program, a));
      const labkit::Sheet sheet = labkit::BuildSheet(program, {"Иванов", "21"}, a);
      ASSERT_EQ(sheet.screens.size(), static_cast<std::size_t>(program.screens));
      testing_support::TmuxSession session(sample.binary);
      for (const auto& [prompt, line] : Dialogue(sample, a)) {
        ASSERT_TRUE(session.WaitForText(prompt)) << testing_support::TmuxSession::Show(session.Capture());
        session.SendText(line);
        session.SendKeys("Enter");
      }
      for (std::size_t s = 0; s < sheet.screens.size(); ++s) {
        if (s > 0) session.SendKeys("Enter");
        const bool shown = session.WaitFor([&](const Rows& rows) { return rows == sheet.screens[s]; });
        EXPECT_TRUE(shown) << "screen " << s + 1 << ": the terminal shows\n"
                           << testing_support::TmuxSession::Show(session.Capture()) << "the sheet\n"
                           << testing_support::TmuxSession::Show(sheet.screens[s]);
      }
    }
  }
}

// The screens stand on the sheet whole, between the heading and the footer.
TEST(SheetsScreensTest, TextSheetHoldsTheScreensWhole) {
  const labkit::LabProgram& program = *labkit::FindProgram("expdata");
  const labkit::Sheet sheet = labkit::BuildSheet(program, {"Иванов", "21"}, {7});
  const std::vector<std::string> lines = labkit::SheetLines(sheet);
  for (std::size_t s = 0; s < sheet.screens.size(); ++s) {
    EXPECT_EQ(std::vector<std::string>(lines.begin() + labkit::kFirstScreenLine + 26 * static_cast<long>(s),
                                       lines.begin() + labkit::kFirstScreenLine + 26 * static_cast<long>(s) + 25),
              sheet.screens[s]);
  }
  EXPECT_EQ(lines.front(), "Студент: Иванов    Группа: 21");
  EXPECT_EQ(lines.back(), "Вариант 7    " + labkit::RebuildCommand(program, {7}) + "    labkit " + SUITE_VERSION);
}

// The tables for each head: the caption of the method and the run, the method table's head,
// the run's rows and the spare ones; only odesolve and rootfind print heads to fill in.
TEST(SheetsScreensTest, BlankTablesForTheHeads) {
  const labkit::Sheet sheet = labkit::BuildSheet(*labkit::FindProgram("odesolve"), {}, {7});
  ASSERT_EQ(sheet.tables.size(), 4u);
  EXPECT_EQ(sheet.tables[0].caption, "Простой метод Эйлера, n = 4");
  EXPECT_EQ(sheet.tables[0].rows, 4 + 1 + labkit::kSpareRows);
  EXPECT_EQ(sheet.tables[1].caption, "Простой метод Эйлера, n = 20");
  EXPECT_EQ(sheet.tables[1].rows, 20 + 1 + labkit::kSpareRows);
  EXPECT_EQ(sheet.tables[3].caption, "Модифицированный метод Эйлера, n = 20");
  EXPECT_EQ(sheet.tables[3].columns.size(), 8u);

  // rootfind: three heads, the two lower ones side by side on the screen; the captions spelled
  // as the sheet's own, not as the screen's.
  const labkit::Sheet roots = labkit::BuildSheet(*labkit::FindProgram("rootfind"), {}, {7});
  ASSERT_EQ(roots.tables.size(), 9u);
  EXPECT_EQ(roots.tables[0].caption, "Метод половинного деления, корень 1");
  EXPECT_EQ(roots.tables[3].caption, "Метод касательных, корень 1");
  EXPECT_EQ(roots.tables[3].columns, (std::vector<std::string>{"N", "X", "f(X)", "f'(X)", "H"}));
  EXPECT_EQ(roots.tables[8].caption, "Метод секущих, корень 3");
  EXPECT_EQ(roots.tables[8].columns.at(6), "f(X2)");  // the screen cuts it to "f(X2"
  for (const labkit::BlankTable& table : roots.tables) EXPECT_GT(table.rows, labkit::kSpareRows);

  for (const char* name : {"expdata", "extremum", "linsys", "newtonsys"}) {
    EXPECT_TRUE(labkit::BuildSheet(*labkit::FindProgram(name), {}, {7, 3, 21}).tables.empty()) << name;
  }
}

// In text the tables keep to 80 columns and their rules join.
TEST(SheetsScreensTest, TextTablesKeepTo80Columns) {
  const labkit::Sheet roots = labkit::BuildSheet(*labkit::FindProgram("rootfind"), {}, {7});
  for (const labkit::BlankTable& table : roots.tables) {
    const std::vector<std::string> lines = labkit::BlankTableLines(table, 80);
    ASSERT_EQ(lines.size(), 1 + 3 + static_cast<std::size_t>(table.rows) + 1);
    EXPECT_EQ(lines[0], table.caption);
    EXPECT_LE(Columns(lines[1]), 80u) << lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(Columns(lines[i]), Columns(lines[1])) << lines[i];
  }
}

// A sheet has room for the key's tables of the variant: each blank table the rows of one of
// the key's method tables and the spare ones.
TEST(SheetsScreensTest, BlankTablesHoldTheKeysTables) {
  for (const char* name : {"odesolve", "rootfind"}) {
    const labkit::LabProgram& program = *labkit::FindProgram(name);
    for (float v = 1; v <= 40; ++v) {
      SCOPED_TRACE(std::string(name) + " " + labkit::VariantText(v));
      std::vector<std::size_t> sheetRows, keyRows;
      for (const labkit::BlankTable& t : labkit::BuildSheet(program, {}, {v}).tables) {
        sheetRows.push_back(static_cast<std::size_t>(t.rows - labkit::kSpareRows));
      }
      const labkit::VariantKey key = std::string(name) == "odesolve" ? labkit::OdesolveKey(v) : labkit::RootfindKey(v);
      for (const labkit::KeyBlock& block : key.blocks) {
        if (block.kind == labkit::KeyBlock::Kind::Table) keyRows.push_back(block.table.rows.size());
      }
      std::sort(sheetRows.begin(), sheetRows.end());
      std::sort(keyRows.begin(), keyRows.end());
      EXPECT_EQ(sheetRows, keyRows);
    }
  }
}

}  // namespace

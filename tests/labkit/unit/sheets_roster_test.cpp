// The roster: blank variants given by the stated rule, duplicates reported, malformed rows
// refused with their line and column while the others are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/single_forms.h"
#include "programs/program_registry.h"
#include "sheets/sheet_roster.h"
#include "task_loop.h"

namespace {

using labkit::CsvRow;

// One roster given to one program with the outcome expected of it. The three expected lists split
// the result: accepted rows give their variants, refused rows their messages, and a duplicate row
// stands among the variants and the duplicates at once.
struct RosterCase {
  const char* what;
  const char* program;
  std::vector<std::vector<std::string>> rows;  // the header first; row k stands on line k + 1
  // The first variant to give, then an optional faculty. With {} the giving starts at 1, as the
  // cases with blank variants show.
  labkit::RosterSettings settings;
  std::vector<std::string> variants;  // of the accepted rows, as completed
  std::vector<std::string> refused;   // "line: message"
  std::vector<std::string> duplicates;
};

std::vector<CsvRow> Rows(const std::vector<std::vector<std::string>>& cells) {
  std::vector<CsvRow> rows;
  for (std::size_t i = 0; i < cells.size(); ++i) rows.push_back({static_cast<int>(i + 1), cells[i]});
  return rows;
}

// The cast to long keeps a decimal point out of the text, which std::to_string would write for a
// floating type.
const std::string kCode = std::to_string(static_cast<long>(frame::CheckModeCode()));

TEST(SheetsRosterTest, Cases) {
  // The range cases sit on the edge: 16777216 is 2^24, up to which a float holds every whole
  // number, and 16777217 is the first it cannot hold. For newtonsys the range is that of 16 bits
  // and a variant repeats only within its group: 0 in groups 21 and 22 passes, while extremum
  // reports variant 5 across groups 1 and 2. The blank variant there becomes 1, since giving
  // starts at 1 even though 0 is allowed.
  const std::vector<RosterCase> cases{
      {"columns in any order and case, blanks trimmed", "odesolve",
       {{"Variant", " GROUP ", "Student", "e-mail"}, {" 7 ", "21", " Иванов ", "x@y"}, {"12", "21", "Петров", ""}},
       {}, {"7", "12"}, {}, {}},
      {"the platforms' identifiers kept in the completed roster for grade's imports", "odesolve",
       {{"student", "group", "variant", "id", "email", "username"}, {"A", "21", "", "1001", "a@uni.example", "a.a"}},
       {}, {"1"}, {}, {}},
      {"blank variants: the smallest unused from --first up, in row order", "odesolve",
       {{"student", "group", "variant"}, {"A", "1", ""}, {"B", "1", "2"}, {"C", "1", ""}, {"D", "1", "4"}, {"E", "1", ""}},
       {}, {"1", "2", "3", "4", "5"}, {}, {}},
      {"--first, and the check-mode code skipped where it opens the check", "rootfind",
       {{"student", "group", "variant"}, {"A", "1", ""}, {"B", "1", ""}},
       {static_cast<float>(frame::CheckModeCode()), std::nullopt},
       {std::to_string(static_cast<long>(frame::CheckModeCode()) + 1), std::to_string(static_cast<long>(frame::CheckModeCode()) + 2)},
       {}, {}},
      {"linsys shows the check-mode code as an assignment", "linsys",
       {{"student", "group", "variant"}, {"A", "1", kCode}}, {}, {kCode}, {}, {}},
      {"duplicates reported, both rows kept", "extremum",
       {{"student", "group", "variant"}, {"A", "1", "5"}, {"B", "1", "6"}, {"C", "2", "5"}},
       {}, {"5", "6", "5"}, {}, {"4: variant 5 is also the variant of line 2 (A)"}},
      {"malformed rows refused, the others kept", "odesolve",
       {{"student", "group", "variant"},
        {"A", "1", "abc"},
        {"B", "1", "0"},
        {"C", "1", "-3"},
        {"D", "1", "2.5"},
        {"E", "1", kCode},
        {"", "1", "3"},
        {"G", "1"},
        {"H", "1", "4", "extra"},
        {"I", "1", "16777217"},
        {"J", "1", "9"}},
       {},
       {"9"},
       {"2: column \"variant\": \"abc\" is not a whole number",
        "3: column \"variant\": \"0\" is outside 1 to 16777216",
        "4: column \"variant\": \"-3\" is outside 1 to 16777216",
        "5: column \"variant\": \"2.5\" is not a whole number",
        "6: column \"variant\": \"" + kCode + "\" is the check-mode code: odesolve opens its check for it, not an assignment",
        "7: column \"student\": the name is blank",
        "8: has 2 cells, the header has 3",
        "9: has 4 cells, the header has 3",
        "10: column \"variant\": \"16777217\" is outside 1 to 16777216"},
       {}},
      {"newtonsys: faculty and group are numbers, 0 and negatives taken; same variant in other groups is no duplicate",
       "newtonsys",
       {{"student", "faculty", "group", "variant"},
        {"A", "3", "21", "0"},
        {"B", "3", "22", "0"},
        {"C", "3", "21", ""},
        {"D", "3", "ИВТ", "1"},
        {"E", "3", "21", "40000"},
        {"F", "-3", "-21", "-32768"}},
       {},
       {"0", "0", "1", "-32768"},
       {"5: column \"group\": \"ИВТ\" is not a whole number", "6: column \"variant\": \"40000\" is not a 16-bit whole number (-32768 to 32767)"},
       {}},
      {"every bad cell of a row named", "newtonsys",
       {{"student", "faculty", "group", "variant"}, {" ", "x", "ИВТ", "40000"}, {"B", "3", "21", "7"}},
       {},
       {"7"},
       {"2: column \"student\": the name is blank", "2: column \"faculty\": \"x\" is not a whole number",
        "2: column \"group\": \"ИВТ\" is not a whole number",
        "2: column \"variant\": \"40000\" is not a 16-bit whole number (-32768 to 32767)"},
       {}},
      {"newtonsys: --faculty for a roster without the column", "newtonsys",
       {{"student", "group", "variant"}, {"A", "21", "7"}}, {1, std::int16_t{3}}, {"7"}, {}, {}},
  };
  for (const RosterCase& c : cases) {
    SCOPED_TRACE(c.what);
    const labkit::LabProgram& program = *labkit::FindProgram(c.program);
    const std::vector<CsvRow> rows = Rows(c.rows);
    const labkit::Roster roster = labkit::ReadRoster(program, rows, c.settings);
    std::vector<std::string> variants, refused, duplicates;
    for (const labkit::RosterEntry& e : roster.entries) variants.push_back(labkit::VariantText(e.assignment.variant));
    // Line and message are joined into one string, so a single comparison covers the place, the
    // wording and the order of the reports.
    for (const auto& p : roster.refused) refused.push_back(std::to_string(p.line) + ": " + p.message);
    for (const auto& p : roster.duplicates) duplicates.push_back(std::to_string(p.line) + ": " + p.message);
    EXPECT_EQ(variants, c.variants);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(duplicates, c.duplicates);
    // The completed roster: every row as read, the blank variants filled in.
    ASSERT_EQ(roster.completed.size(), rows.size());
    // Only accepted rows are compared cell by cell; for refused ones the row count above is the
    // check.
    for (const labkit::RosterEntry& e : roster.entries) {
      const auto& completed = roster.completed[static_cast<std::size_t>(e.line - 1)].cells;
      const auto& original = rows[static_cast<std::size_t>(e.line - 1)].cells;
      // The bound is the row as read, so cells added after its end are not compared here.
      for (std::size_t k = 0; k < original.size(); ++k) {
        // A cell may differ only where a variant was given, and then must hold that variant. A
        // typed " 7 " must therefore stay " 7 " in the completed roster, although the variant is
        // read as 7.
        if (completed[k] != original[k]) {
          EXPECT_TRUE(e.assigned);
          EXPECT_EQ(completed[k], labkit::VariantText(e.assignment.variant));
        }
      }
    }
  }
}

// A class list without variants: each student is given one, and the completed roster holds them.
TEST(SheetsRosterTest, ARosterWithoutAVariantColumnHasEveryVariantGiven) {
  const labkit::Roster roster = labkit::ReadRoster(*labkit::FindProgram("rootfind"),
                                                   Rows({{"student", "group", "id"}, {"A", "21", "1001"}, {"B", "21", ""}}),
                                                   {3, std::nullopt});
  // Stops the test here on a wrong count, before entries[1] is read.
  ASSERT_EQ(roster.entries.size(), 2u);
  // Giving starts at 3, so A gets 3 and B the next unused, 4.
  EXPECT_EQ(roster.entries[1].assignment.variant, 4);
  // The new column goes last, and B's blank id stays an empty cell, hence the two commas before 4.
  EXPECT_EQ(labkit::CompletedRosterCsv(roster, ','), "student,group,id,variant\nA,21,1001,3\nB,21,,4\n");
}

TEST(SheetsRosterTest, HeaderWithoutAColumnRefusesTheFile) {
  const labkit::LabProgram& newtonsys = *labkit::FindProgram("newtonsys");
  // The same header is accepted in the cases above when the settings bring a faculty; with neither
  // column nor setting the whole file is refused, not single rows.
  EXPECT_THROW(labkit::ReadRoster(newtonsys, Rows({{"student", "group", "variant"}}), {}), std::invalid_argument);
  // Caught by hand because the message is checked too, which EXPECT_THROW does not do. This header
  // lacks "student" as well, but the message expected names only "group".
  try {
    labkit::ReadRoster(*labkit::FindProgram("odesolve"), Rows({{"name", "variant"}, {"A", "1"}}), {});
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const std::invalid_argument& e) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(e.what(), "the header has no column \"group\"");
  }
}

}  // namespace

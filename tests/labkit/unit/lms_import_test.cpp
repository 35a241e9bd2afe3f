// The learning platforms' import files against their documented shapes, and the matching of a
// class's rows to a roster's students.
#include <gtest/gtest.h>

#include "grade/answer_points.h"
#include "grade/grade_rows.h"
#include "io/csv_table.h"
#include "lms/gradebook_import.h"
#include "lms/student_matching.h"
#include "lms/student_names.h"

namespace labkit {
namespace {

// The names are chosen for CSV quoting: one holds a comma, the other double quotes. The rows also
// differ in the number after the points, 4 and 12; the Canvas and Blackboard files below give 12
// as their one total.
std::vector<ImportRow> TwoStudents() {
  return {{{"Ivanova, A.", "21", "1001", "iva@uni.example", "ivanova"}, 3.5, 4, "x1 right; f wrong"},
          {{"Petrov \"B\"", "22", "1002", "pet@uni.example", "petrov"}, 12, 12, "all right"}};
}

// The column id appears in the expected headers of Canvas, "(77)", and Blackboard, "|77", but not
// in those of Moodle or Brightspace. The comma flag is set for one Blackboard case only.
ImportSettings Settings(Platform platform, std::vector<std::string> identifiers, bool comma = false) {
  ImportSettings s;
  s.platform = platform;
  s.assignment = "Lab 4";
  s.columnId = "77";
  s.commaSeparated = comma;
  s.identifiers = std::move(identifiers);
  return s;
}

// Each file as the platform's importer reads it: its header names, identifier, quoting and
// decimal point.
TEST(ImportFiles, EachPlatformsDocumentedShape) {
  // A quote inside a cell is doubled and the cell quoted, so Petrov "B" becomes "Petrov ""B""".
  // Canvas keeps its SIS User ID column empty and has a points row whose label starts with four
  // blanks. Brightspace puts # before each identifier and ends each line with a # cell. The tabbed
  // Blackboard file has no quotes, while its comma form quotes numbers too. Only the Moodle files
  // carry the feedback text.
  const struct {
    std::string name;
    ImportSettings settings;
    std::string file;
  } cases[] = {
      {"moodle_by_id_number", Settings(Platform::Moodle, {"id"}),
       "ID number,Full name,Lab 4,Lab 4 feedback\n"
       "1001,\"Ivanova, A.\",3.5,x1 right; f wrong\n"
       "1002,\"Petrov \"\"B\"\"\",12,all right\n"},
      {"moodle_by_email", Settings(Platform::Moodle, {"email"}),
       "Email address,Full name,Lab 4,Lab 4 feedback\n"
       "iva@uni.example,\"Ivanova, A.\",3.5,x1 right; f wrong\n"
       "pet@uni.example,\"Petrov \"\"B\"\"\",12,all right\n"},
      {"canvas", Settings(Platform::Canvas, {"id", "username"}),
       "Student,ID,SIS User ID,SIS Login ID,Section,Lab 4 (77)\n"
       "\"    Points Possible\",,,,,12\n"
       "\"Ivanova, A.\",1001,,ivanova,21,3.5\n"
       "\"Petrov \"\"B\"\"\",1002,,petrov,22,12\n"},
      {"blackboard_tabs", Settings(Platform::Blackboard, {"username"}),
       "Username\tLab 4 [Total Pts: 12] |77\nivanova\t3.5\npetrov\t12\n"},
      {"blackboard_every_cell_quoted", Settings(Platform::Blackboard, {"username"}, true),
       "\"Username\",\"Lab 4 [Total Pts: 12] |77\"\n\"ivanova\",\"3.5\"\n\"petrov\",\"12\"\n"},
      {"brightspace", Settings(Platform::Brightspace, {"id", "username"}),
       "OrgDefinedId,Username,Lab 4 Points Grade,End-of-Line Indicator\n#1001,#ivanova,3.5,#\n#1002,#petrov,12,#\n"},
      {"brightspace_by_username", Settings(Platform::Brightspace, {"username"}),
       "Username,Lab 4 Points Grade,End-of-Line Indicator\n#ivanova,3.5,#\n#petrov,12,#\n"},
  };
  // The whole text is compared, so column order, row order and the final line end count as much as
  // the values.
  for (const auto& c : cases) EXPECT_EQ(ImportFile(c.settings, TwoStudents()), c.file) << c.name;
}

TEST(ImportFiles, EachPlatformsIdentifierOrAMessageNamingIt) {
  // Moodle takes one identifier, and the id wins over the email even when the email is listed
  // first. The email serves only when there is no id.
  EXPECT_EQ(PlatformIdentifiers(Platform::Moodle, {"email", "id"}), (std::vector<std::string>{"id"}));
  EXPECT_EQ(PlatformIdentifiers(Platform::Moodle, {"email"}), (std::vector<std::string>{"email"}));
  EXPECT_EQ(PlatformIdentifiers(Platform::Brightspace, {"username"}), (std::vector<std::string>{"username"}));
  EXPECT_THROW(PlatformIdentifiers(Platform::Moodle, {"username"}), std::invalid_argument);
  EXPECT_THROW(PlatformIdentifiers(Platform::Blackboard, {"id", "email"}), std::invalid_argument);
  EXPECT_THROW(PlatformIdentifiers(Platform::Canvas, {"email"}), std::invalid_argument);
  EXPECT_THROW(PlatformIdentifiers(Platform::Brightspace, {}), std::invalid_argument);
}

// Blanks at both ends go, and the inner run of space, tab and no-break space (\xC2\xA0) becomes
// one space.
TEST(StudentNames, NormalisedToNfcWithBlanksCollapsed) {
  // "й" composed, and as "и" with a combining breve.
  EXPECT_EQ(NormalisedName("  Ивано\xD0\xB2\xD0\xB0 \t \xC2\xA0 Й. "), "Иванова Й.");
  // The two spellings look the same but differ in bytes, so without normalising, one student
  // written both ways in two files would not match.
  EXPECT_EQ(NormalisedName("Ивановa \xD0\xB8\xCC\x86."), NormalisedName("Ивановa \xD0\xB9."));
}

const std::string kHeader = "student,variant,x1,x2,f\n";

GradeResult Graded(const std::string& rows) { return GradeTable(CheckedProgram::Extremum, ReadCsv(kHeader + rows)); }

struct MatchCase {
  // This becomes part of the gtest test name, so it must be unique and hold only letters, digits
  // and underscores.
  std::string name;
  // The class rows are either bare data rows or, when they start with "id,", a whole file with its
  // own header; the roster always has its header.
  std::string classRows, roster;
  std::vector<std::string> matched;  // the students of the import rows, in order
  // The number that opens a message is a line of the class file for unmatched and duplicates, but
  // a line of the roster for absent.
  std::vector<std::string> unmatched, duplicates, absent;
};

class Matches : public testing::TestWithParam<MatchCase> {};

TEST_P(Matches, EveryRowToOneStudentOrListed) {
  const MatchCase& c = GetParam();
  // rfind from position 0 tests only the start of the text. A file with an id column brings its
  // own header, as the one Graded adds has no such column.
  const GradeResult result = c.classRows.rfind("id,", 0) == 0
                                 ? GradeTable(CheckedProgram::Extremum, ReadCsv(c.classRows))
                                 : Graded(c.classRows);
  const ImportRoster roster = ReadImportRoster(ReadCsv(c.roster));
  const Matching m = MatchStudents(ClassRowsOf(result, ScoreRows(result, {})), result.identityColumns, &roster);
  std::vector<std::string> matched;
  // The student's name comes from the roster, not the class file: the class row "P. Petrov" with
  // id 1002 is expected as "Petrov B./1002".
  for (const ImportRow& row : m.rows) matched.push_back(row.ids.student + "/" + row.ids.id);
  EXPECT_EQ(matched, c.matched);
  EXPECT_EQ(m.unmatched, c.unmatched);
  EXPECT_EQ(m.duplicates, c.duplicates);
  EXPECT_EQ(m.absent, c.absent);
}

const std::string kRoster = "student,group,variant,id\nIvanova A.,21,1,1001\nPetrov B.,21,2,1002\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Matches,
    testing::Values(
        MatchCase{"match", "Ivanova A.,1,0,0,0\nPetrov B.,2,0,0,0\n", kRoster, {"Ivanova A./1001", "Petrov B./1002"},
                  {}, {}, {}},
        MatchCase{"blanks_and_case_of_the_header", " Ivanova   A. ,1,0,0,0\n", "Student,Variant,ID\nIvanova A.,1,1001\n",
                  {"Ivanova A./1001"}, {}, {}, {}},
        MatchCase{"missing", "Ivanova A.,1,0,0,0\nSidorov C.,3,0,0,0\n", kRoster, {"Ivanova A./1001"},
                  {"3: \"Sidorov C.\" (variant 3): no student of the roster matches on variant and student"}, {},
                  {"3: \"Petrov B.\" (variant 2) has no row in the class file"}},
        MatchCase{"wrong_variant", "Ivanova A.,2,0,0,0\n", kRoster, {},
                  {"2: \"Ivanova A.\" (variant 2): no student of the roster matches on variant and student"}, {},
                  {"2: \"Ivanova A.\" (variant 1) has no row in the class file",
                   "3: \"Petrov B.\" (variant 2) has no row in the class file"}},
        MatchCase{"duplicate", "Ivanova A.,1,0,0,0\nPetrov B.,2,0,0,0\nIvanova A.,1,1,1,1\n", kRoster,
                  {"Petrov B./1002"}, {}, {"4: \"Ivanova A.\" (variant 1): the same student as line 2"}, {}},
        MatchCase{"extra_roster_student", "Petrov B.,2,0,0,0\n", kRoster, {"Petrov B./1002"}, {}, {},
                  {"2: \"Ivanova A.\" (variant 1) has no row in the class file"}},
        MatchCase{"refused_row_is_no_absent_student", "Ivanova A.,1,0,0,0\nPetrov B.,2,,0,0\n", kRoster,
                  {"Ivanova A./1001"}, {}, {}, {}},
        MatchCase{"on_the_class_files_id", "id,student,variant,x1,x2,f\n1002,P. Petrov,2,0,0,0\n", kRoster,
                  {"Petrov B./1002"}, {}, {}, {"2: \"Ivanova A.\" (variant 1) has no row in the class file"}},
        // A blank identifier cell is not given: that row is matched on variant and student.
        MatchCase{"blank_id_on_variant_and_student", "id,student,variant,x1,x2,f\n1002,P. Petrov,2,0,0,0\n,Ivanova A.,1,0,0,0\n",
                  kRoster, {"Petrov B./1002", "Ivanova A./1001"}, {}, {}, {}},
        MatchCase{"blank_id_of_a_student_named_by_id", "id,student,variant,x1,x2,f\n1001,Ivanova A.,1,0,0,0\n,Ivanova A.,1,1,1,1\n",
                  kRoster, {}, {}, {"3: \"Ivanova A.\" (variant 1): the same student as line 2"},
                  {"3: \"Petrov B.\" (variant 2) has no row in the class file"}},
        MatchCase{"blank_id_unmatched", "id,student,variant,x1,x2,f\n1001,Ivanova A.,1,0,0,0\n,Petrov B.,3,0,0,0\n", kRoster,
                  {"Ivanova A./1001"},
                  {"3: \"Petrov B.\" (variant 3): the id cell is blank, and no student of the roster matches on variant "
                   "and student"},
                  {}, {"3: \"Petrov B.\" (variant 2) has no row in the class file"}}),
    [](const auto& c) { return c.param.name; });

TEST(Roster, ARepeatedIdentifierOrStudentOrNoIdentifierIsRefused) {
  // The message opens with the line of the second occurrence and gives the first in brackets. The
  // same student and variant are refused even with different emails. The last roster has an
  // identifier and still fails, because the student column is required as well.
  const struct {
    std::string roster, message;
  } cases[] = {
      {"student,variant,id\nA,1,7\nB,2,7\n", "3: id \"7\" is repeated (line 2)"},
      {"student,variant,email\nA,1,a@x\nA,1,b@x\n", "3: \"A\" with variant 1 is repeated (line 2)"},
      {"name,group\nA,21\n", "1: the roster's header has neither \"variant\" nor an identifier"},
      {"variant,id\n1,7\n", "1: the roster's header has no column \"student\""},
  };
  for (const auto& c : cases) {
    try {
      ReadImportRoster(ReadCsv(c.roster));
      // Reached only when the roster was accepted. An exception of another type is not caught
      // below and fails the test too.
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace labkit

// The graded rows of a class matched to a roster's students (or named by the class file's own
// identifier columns), with every row that cannot be given to exactly one student listed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "grade/answer_points.h"
#include "grade/grade_rows.h"
#include "lms/import_roster.h"

namespace labkit {

// Who a row of the class file is, as the file names the student (normalised), and its grade
// when it was graded: all the matching keeps of a row.
struct ClassRow {
  int line = 0;
  float variant = 0;
  bool variantKnown = false;  // false for a refused row
  StudentIds ids;
  bool graded = false;
  double points = 0, maximum = 0;
  std::string feedback;
};
// The rows of a graded batch, in file order; their feedback only `withFeedback` (a platform
// whose file has no feedback column needs none).
std::vector<ClassRow> ClassRowsOf(const GradeResult& batch, const std::vector<RowScore>& scores,
                                  bool withFeedback = true);

// One student's grade as an import file gives it.
struct ImportRow {
  StudentIds ids;
  double points = 0, maximum = 0;
  std::string feedback;
};

// A problem of the matching, one line each: "LINE: WHAT" (the line of the class file, or of the
// roster for `absent`).
struct Matching {
  std::vector<ImportRow> rows;          // the matched graded rows, in file order
  std::vector<std::string> unmatched;   // class rows no roster student matches
  std::vector<std::string> duplicates;  // class rows that match a student another row matched
  std::vector<std::string> absent;      // roster students without a row (graded or refused)
  std::string key;                      // what was matched on: "id", "email", "username" or "variant and student"
};

// With a roster: on an identifier column both files have (the first of id, email, username),
// else on (variant, student) after NFC and blank normalisation; a row whose identifier cell is
// blank is matched on (variant, student) too. Without one: every row names
// itself by the class file's identifier columns. Rows of a student that matched twice are
// dropped, both of them.
// `rows` in file order; `identityColumns`: the class file's.
Matching MatchStudents(const std::vector<ClassRow>& rows, const std::vector<std::string>& identityColumns,
                       const ImportRoster* roster);

}  // namespace labkit

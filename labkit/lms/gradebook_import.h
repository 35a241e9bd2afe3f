// A class's import file for one learning platform, from its graded rows: the students
// matched, every problem named, and the file only when every graded row found its student.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "lms/import_files.h"
#include "lms/import_roster.h"

namespace labkit {

struct ImportRequest {
  ImportSettings settings;              // its identifiers are chosen here
  const ImportRoster* roster = nullptr;  // none: the class file's own identifier columns
  std::string className, rosterName;    // for the messages
  bool skipUnmatched = false;
};

struct ImportOutcome {
  std::vector<std::string> problems;  // "FILE:LINE: ..." of rows without exactly one student
  std::vector<std::string> warnings;  // roster students without a row
  std::optional<std::string> file;    // none when a problem stops it
  int students = 0;                   // the rows in the file
};

// Throws std::invalid_argument when the roster (or, without one, the class file) lacks the
// platform's identifier. A graded row whose student has an empty identifier is a problem too.
ImportOutcome PrepareImport(ImportRequest request, const GradeResult& result, const std::vector<RowScore>& scores);

}  // namespace labkit

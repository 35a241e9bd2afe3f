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
  std::vector<std::string> warnings;  // roster students without a row; a Blackboard column without an id
  std::optional<std::string> file;    // none when a problem stops it
  int students = 0;                   // the rows in the file
  int gradedRows = 0;                 // the class's graded rows, each in the file or left out
};

// The import gathered a batch of graded rows at a time (a row's identifiers, points and feedback
// kept), then matched and written once every row is known.
class GradebookImport {
 public:
  // Throws std::invalid_argument when the roster (or, without one, the class file with these
  // identity columns) lacks the platform's identifier.
  GradebookImport(ImportRequest request, const std::vector<std::string>& identityColumns);
  void Add(const GradeResult& batch, const std::vector<RowScore>& scores);
  // A graded row whose student has an empty identifier is a problem too.
  ImportOutcome Finish() const;

 private:
  ImportRequest request_;
  std::vector<std::string> identityColumns_;
  std::vector<ClassRow> rows_;
};

}  // namespace labkit

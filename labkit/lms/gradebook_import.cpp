/*
 * Gathers a class's graded rows batch by batch and turns them into one platform's import file. The
 * constructor settles which identifier columns the file is written with, so a lacking column stops
 * the work before a row is added. Add reduces each batch to ClassRows, and Finish matches them all
 * together, because two rows of one student may come in different batches.
 */
#include "lms/gradebook_import.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "language/texts.h"
#include "lms/student_matching.h"

namespace labkit {

GradebookImport::GradebookImport(ImportRequest request, const std::vector<std::string>& identityColumns)
    : request_(std::move(request)), identityColumns_(identityColumns) {
  const std::string& source = request_.roster ? request_.rosterName : request_.className;
  try {
    // With a roster the columns are chosen from the roster's, since each matched row then carries
    // the roster student's identifiers and not the class file's.
    request_.settings.identifiers = PlatformIdentifiers(
        request_.settings.platform, request_.roster ? request_.roster->identityColumns : identityColumns_);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(source + ": " + e.what());
  }
}

void GradebookImport::Add(const GradeResult& batch, const std::vector<RowScore>& scores) {
  // Of the platforms' files only Moodle's has a feedback column.
  std::vector<ClassRow> rows = ClassRowsOf(batch, scores, request_.settings.platform == Platform::Moodle);
  std::move(rows.begin(), rows.end(), std::back_inserter(rows_));
}

ImportOutcome GradebookImport::Finish() const {
  const ImportRequest& request = request_;
  const std::string& source = request.roster ? request.rosterName : request.className;
  Matching matching = MatchStudents(rows_, identityColumns_, request.roster);
  ImportOutcome outcome;
  outcome.gradedRows =
      static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const ClassRow& r) { return r.graded; }));
  // The matching's lines start with "LINE: ", so the file name and a colon make "FILE:LINE: ...".
  // Absent students are counted in the roster's lines and take its name.
  for (const std::string& problem : matching.unmatched) outcome.problems.push_back(request.className + ":" + problem);
  for (const std::string& problem : matching.duplicates) outcome.problems.push_back(request.className + ":" + problem);
  for (const std::string& absent : matching.absent) outcome.warnings.push_back(request.rosterName + ":" + absent);
  std::vector<ImportRow> rows;
  for (ImportRow& row : matching.rows) {
    bool named = false;
    // One filled identifier is enough: a Canvas row with an empty id and a username passes.
    for (const std::string& column : request.settings.identifiers) named = named || !row.ids.Field(column)->empty();
    if (named) {
      rows.push_back(std::move(row));
    } else {
      const std::string& wanted = request.settings.identifiers.front();
      outcome.problems.push_back(
          source + ": " +
          (request.roster ? Tr("\"{1}\" has no {2} for the import", row.ids.student, wanted)
                          : Tr("\"{1}\" has no {2} for the import: write it in the class file, or give a roster that has it (--roster FILE)",
                               row.ids.student, wanted)));
    }
  }
  if (request.settings.platform == Platform::Blackboard && request.settings.columnId.empty()) {
    // Its importer makes a column without an id a new text column worth 0 points.
    outcome.warnings.push_back(Tr("warning: without --lms-id Blackboard adds \"{1}\" as a new text column worth 0 "
                                  "points; a download of its Grade Center shows each column's id after \"|\"",
                                  request.settings.assignment));
  }
  // With skipUnmatched the file holds whatever rows are left; otherwise a single problem leaves
  // `file` empty and `students` at 0.
  if (outcome.problems.empty() || request.skipUnmatched) {
    outcome.file = ImportFile(request.settings, rows);
    outcome.students = static_cast<int>(rows.size());
  }
  return outcome;
}

}  // namespace labkit

#include "lms/gradebook_import.h"

#include <stdexcept>

#include "language/texts.h"
#include "lms/student_matching.h"

namespace labkit {

ImportOutcome PrepareImport(ImportRequest request, const GradeResult& result, const std::vector<RowScore>& scores) {
  const std::string& source = request.roster ? request.rosterName : request.className;
  try {
    request.settings.identifiers = PlatformIdentifiers(
        request.settings.platform, request.roster ? request.roster->identityColumns : result.identityColumns);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(source + ": " + e.what());
  }
  const Matching matching = MatchStudents(result, scores, request.roster);
  ImportOutcome outcome;
  for (const std::string& problem : matching.unmatched) outcome.problems.push_back(request.className + ":" + problem);
  for (const std::string& problem : matching.duplicates) outcome.problems.push_back(request.className + ":" + problem);
  for (const std::string& absent : matching.absent) outcome.warnings.push_back(request.rosterName + ":" + absent);
  std::vector<ImportRow> rows;
  for (const ImportRow& row : matching.rows) {
    bool named = false;
    for (const std::string& column : request.settings.identifiers) named = named || !row.ids.Field(column)->empty();
    if (named) {
      rows.push_back(row);
    } else {
      outcome.problems.push_back(source + ": " + Tr("\"{1}\" has no {2} for the import", row.ids.student,
                                                     request.settings.identifiers.front()));
    }
  }
  if (outcome.problems.empty() || request.skipUnmatched) {
    outcome.file = ImportFile(request.settings, rows);
    outcome.students = static_cast<int>(rows.size());
  }
  return outcome;
}

}  // namespace labkit

/*
 * Pairs the rows of a class file with students and sets aside those that fit none or share one.
 * ClassRowsOf flattens a batch's graded and refused rows into one list. MatchStudents then gives
 * each row a roster index, finds the students claimed more than once, and only after that passes
 * on the graded rows, since a later row can disqualify an earlier one. Refused rows are matched
 * too, though they are never passed on, so that their students are not reported absent.
 */
#include "lms/student_matching.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "document/single_forms.h"
#include "language/texts.h"
#include "lms/student_names.h"

namespace labkit {
namespace {

std::string Who(const ClassRow& row) {
  // The variant is shown only when it was read; a refused row's 0 is just a filler.
  return row.variantKnown ? Tr("\"{1}\" (variant {2})", row.ids.student, VariantText(row.variant))
                          : "\"" + row.ids.student + "\"";
}

ImportRow ImportRowOf(const ClassRow& row, const StudentIds& ids) { return {ids, row.points, row.maximum, row.feedback}; }

}  // namespace

std::vector<ClassRow> ClassRowsOf(const GradeResult& batch, const std::vector<RowScore>& scores, bool withFeedback) {
  std::vector<ClassRow> rows;
  auto idsOf = [&](const std::string& student, const std::vector<std::string>& identity) {
    StudentIds ids;
    ids.student = NormalisedName(student);
    for (std::size_t i = 0; i < batch.identityColumns.size(); ++i) {
      *const_cast<std::string*>(ids.Field(batch.identityColumns[i])) = NormalisedName(identity[i]);
    }
    return ids;
  };
  const FeedbackWords words;
  // `scores` runs parallel to `batch.graded`, so it needs an entry for each graded row, in the
  // same order.
  for (std::size_t g = 0; g < batch.graded.size(); ++g) {
    const GradedRow& row = batch.graded[g];
    rows.push_back({row.line, row.variant, true, idsOf(row.student, row.identity), true, scores[g].earned,
                    scores[g].maximum, withFeedback ? FeedbackText(scores[g], words) : std::string()});
  }
  for (const RefusedRow& row : batch.refused) {
    rows.push_back({row.line, 0, false, idsOf(row.student, row.identity), false, 0, 0, {}});
  }
  // Graded and refused rows were added in two runs; sorting by line brings them back to file
  // order.
  std::sort(rows.begin(), rows.end(), [](const ClassRow& a, const ClassRow& b) { return a.line < b.line; });
  return rows;
}

Matching MatchStudents(const std::vector<ClassRow>& rows, const std::vector<std::string>& identityColumns,
                       const ImportRoster* roster) {
  Matching matching;
  // Each row's student: an index into the roster, or -1 (without a roster: the row itself).
  std::vector<int> student(rows.size(), -1);
  if (roster) {
    // When the files share several identifiers, the roster's order decides which one is used.
    const auto shared = std::find_if(roster->identityColumns.begin(), roster->identityColumns.end(), [&](const auto& c) {
      return std::find(identityColumns.begin(), identityColumns.end(), c) != identityColumns.end();
    });
    const bool onIdentifier = shared != roster->identityColumns.end();
    matching.key = onIdentifier ? *shared : Tr("variant and student");
    std::unordered_map<std::string, int> byId;
    std::unordered_map<VariantStudent, int, VariantStudentHash> byStudent;
    // A blank identifier cell gives none: that row is matched as a file without the column is.
    const auto blankIdentifier = [&](const ClassRow& row) { return onIdentifier && row.ids.Field(*shared)->empty(); };
    // The (variant, student) map is filled only if some row will look in it; with an identifier in
    // every row it stays empty.
    const bool onStudent = !onIdentifier || std::any_of(rows.begin(), rows.end(), blankIdentifier);
    for (std::size_t s = 0; s < roster->students.size(); ++s) {
      const RosterStudent& r = roster->students[s];
      if (onIdentifier && !r.ids.Field(*shared)->empty()) byId.emplace(*r.ids.Field(*shared), static_cast<int>(s));
      // A roster student without a variant is left out here and can be found only by identifier or
      // by name alone.
      if (onStudent && r.variant) byStudent.emplace(VariantStudent{*r.variant, r.ids.student}, static_cast<int>(s));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ClassRow& row = rows[i];
      const bool blank = blankIdentifier(row);
      // A filled identifier the roster lacks is not tried again on variant and name; the row stays
      // unmatched.
      if (onIdentifier && !blank) {
        const auto found = byId.find(*row.ids.Field(*shared));
        if (found != byId.end()) student[i] = found->second;
      } else if (row.variantKnown) {
        const auto found = byStudent.find(VariantStudent{row.variant, row.ids.student});
        if (found != byStudent.end()) student[i] = found->second;
      } else {
        // A refused row whose variant cell could not be read: match on the student's name alone
        // when exactly one roster student has it.
        int only = -1;
        for (std::size_t s = 0; s < roster->students.size(); ++s) {
          // -1 means no student yet, -2 more than one. A first hit stores its index, a second
          // turns it into -2, and further hits keep it there.
          if (roster->students[s].ids.student == row.ids.student) only = only == -1 ? static_cast<int>(s) : -2;
        }
        if (only >= 0) student[i] = only;
      }
      if (student[i] >= 0) continue;
      matching.unmatched.push_back(
          std::to_string(row.line) + ": " +
          (blank ? Tr("{1}: the {2} cell is blank, and no student of the roster matches on variant and student",
                      Who(row), *shared)
                 : Tr("{1}: no student of the roster matches on {2}", Who(row), matching.key)));
    }
  } else {
    // Without a roster only the first identifier column tells students apart; with no such column
    // no duplicates are looked for.
    matching.key = identityColumns.empty() ? "" : identityColumns.front();
  }

  // A student matched by two rows: neither row may stand for them.
  std::unordered_map<std::string, std::size_t> first;  // the student's key -> the first row
  std::unordered_set<std::string> twice;
  auto keyOf = [&](std::size_t i) {
    // The roster index is the key, so two rows that reach a student by different ways, one by
    // identifier and one by name, still count as the same.
    if (roster) return student[i] < 0 ? std::string() : std::to_string(student[i]);
    return matching.key.empty() ? std::string() : *rows[i].ids.Field(matching.key);
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key = keyOf(i);
    // Rows without a key are unmatched or have a blank identifier, and must not pass for
    // duplicates of each other.
    if (key.empty()) continue;
    const auto [at, fresh] = first.emplace(key, i);
    if (!fresh) {
      twice.insert(key);
      matching.duplicates.push_back(std::to_string(rows[i].line) + ": " +
                                    Tr("{1}: the same student as line {2}", Who(rows[i]), rows[at->second].line));
    }
  }
  std::vector<bool> hasRow(roster ? roster->students.size() : 0, false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Marked before the row can be skipped below: a refused or duplicate row still shows that the
    // student is in the class file.
    if (roster && student[i] >= 0) hasRow[static_cast<std::size_t>(student[i])] = true;
    const std::string key = keyOf(i);
    if (!rows[i].graded || (roster && student[i] < 0) || twice.count(key)) continue;
    // The roster's identifiers replace the row's own, which is how a platform's identifier gets
    // into the file when the class file lacks it.
    matching.rows.push_back(ImportRowOf(rows[i], roster ? roster->students[static_cast<std::size_t>(student[i])].ids
                                                        : rows[i].ids));
  }
  for (std::size_t s = 0; s < hasRow.size(); ++s) {
    if (hasRow[s]) continue;
    const RosterStudent& r = roster->students[s];
    const std::string who = r.variant ? Tr("\"{1}\" (variant {2})", r.ids.student, VariantText(*r.variant))
                                      : "\"" + r.ids.student + "\"";
    matching.absent.push_back(std::to_string(r.line) + ": " + Tr("{1} has no row in the class file", who));
  }
  return matching;
}

}  // namespace labkit

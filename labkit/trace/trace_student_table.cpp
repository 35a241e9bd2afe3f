/*
 * Checks a table on the printed data first and tries the stored data only when the first row does
 * not follow. Rows are read once, with the printed trace's check, and serve both attempts. Where
 * neither fits, the printed report stands, so the caller gets verdicts for the numbers on the
 * screen.
 */
#include "trace/trace_student_table.h"

#include "language/texts.h"
#include "programs/variant_list.h"

namespace labkit {
namespace {

bool FirstRowFollows(const TraceReport& report) {
  return !report.rows.empty() && !report.rows.front().afterEnd && report.rows.front().slips.empty();
}

}  // namespace

CheckedTable CheckTableOnData(const TraceRequest& request, const CsvTable& table,
                              TraceSubject (*build)(const TraceRequest&)) {
  TraceRequest printed = request;
  printed.data = TraceData::Printed;
  CheckedTable checked{build(printed), {}, {}};
  if (checked.subject.methods.size() != 1) throw UsageError(Tr("name the method of the table with --method"));
  checked.rows = ReadStudentTable(checked.subject.methods.front().check, table);
  checked.report = CheckStudentTable(checked.subject.methods.front().check, checked.rows);
  if (FirstRowFollows(checked.report)) return checked;
  TraceRequest stored = request;
  stored.data = TraceData::Stored;
  TraceSubject storedSubject = build(stored);
  // build reports which data it used; when it answers with the printed ones again, a second check
  // would add nothing.
  if (storedSubject.data != TraceData::Stored) return checked;
  TraceReport storedReport = CheckStudentTable(storedSubject.methods.front().check, checked.rows);
  if (FirstRowFollows(storedReport)) {
    checked.subject = std::move(storedSubject);
    checked.report = std::move(storedReport);
  }
  return checked;
}

}  // namespace labkit

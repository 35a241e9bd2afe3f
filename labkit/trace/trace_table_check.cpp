#include "trace/trace_table_check.h"

#include "language/texts.h"

namespace labkit {
namespace {

// Row 1 and the start row before it, where the table has one (a start row holds only the start
// data in some methods: row 1 is the first computed from the variant's data).
bool FirstRowFollows(const TraceReport& report) {
  for (const RowVerdict& row : report.rows) {
    if (row.n > 1) break;
    if (row.afterEnd || !row.slips.empty()) return false;
  }
  return !report.rows.empty();
}

// What a request for several tables leaves to name: the method, or (odesolve) the n of its run.
std::string OneTable(const std::vector<MethodTrace>& methods) {
  bool oneMethod = true, someTwice = false;
  for (std::size_t k = 0; k < methods.size(); ++k) {
    oneMethod = oneMethod && methods[k].method == methods.front().method;
    for (std::size_t j = 0; j < k; ++j) someTwice = someTwice || methods[j].method == methods[k].method;
  }
  if (oneMethod) return Tr("name the n of the table with --n");
  return someTwice ? Tr("name the method of the table with --method and its n with --n")
                   : Tr("name the method of the table with --method");
}

}  // namespace

TableCheck CheckTable(const TraceRequest& request, const CsvTable& table, const TraceBuilder& build) {
  TraceRequest printed = request;
  printed.data = TraceData::Printed;
  TableCheck check{build(printed), {}, {}};
  if (check.subject.methods.size() != 1) throw UsageError(OneTable(check.subject.methods));
  check.rows = ReadStudentTable(check.subject.methods.front().check, table);
  check.report = CheckStudentTable(check.subject.methods.front().check, check.rows);
  if (FirstRowFollows(check.report)) return check;
  TraceRequest stored = request;
  stored.data = TraceData::Stored;
  TraceSubject subject = build(stored);
  TraceReport report = CheckStudentTable(subject.methods.front().check, check.rows);
  if (FirstRowFollows(report)) check.subject = std::move(subject), check.report = std::move(report);
  return check;
}

}  // namespace labkit

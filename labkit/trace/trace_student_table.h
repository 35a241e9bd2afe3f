// A student's own table checked against one data set throughout: the variant's numbers as the
// assignment screen prints them, or as the program stores them where row 1 follows from those
// and not from the printed. The command's --table and the self-check page both check so.
#pragma once
#include <vector>

#include "io/csv_table.h"
#include "trace/trace_check.h"
#include "trace/trace_subject.h"

namespace labkit {

struct CheckedTable {
  TraceSubject subject;  // of the data set the table was checked against; its one method the table's
  std::vector<StudentRow> rows;
  TraceReport report;
};

// `build` makes the request's traces (the registry's BuildTrace, or a traced program's own).
// Throws UsageError where the request names no one method or `build` refuses it, and
// TableError for a table that cannot be read.
CheckedTable CheckTableOnData(const TraceRequest& request, const CsvTable& table,
                              TraceSubject (*build)(const TraceRequest&));

}  // namespace labkit

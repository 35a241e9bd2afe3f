// A student's table checked as a whole: read against the method's head, then checked against one
// data set throughout, the data as the assignment screen prints them or as the program stores
// them, whichever the table's row 1 follows, with the start row before it where the method has one
// (the printed first; the printed where neither fits).
#pragma once
#include <functional>
#include <vector>

#include "io/csv_table.h"
#include "trace/trace_check.h"
#include "trace/trace_subject.h"

namespace labkit {

// The traced methods of a request (the registry's BuildTrace).
using TraceBuilder = std::function<TraceSubject(const TraceRequest&)>;

struct TableCheck {
  TraceSubject subject;  // its one method, from the data set the table was checked against
  std::vector<StudentRow> rows;
  TraceReport report;
};

// The request must name one method (else UsageError); its `data` is not read. Throws TableError
// for a table that cannot be read, UsageError for what `build` refuses.
TableCheck CheckTable(const TraceRequest& request, const CsvTable& table, const TraceBuilder& build);

}  // namespace labkit

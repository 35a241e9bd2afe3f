// The self-check page's questions, answered as JSON documents: the traced programs, the head of
// a method's table, and where a student's table first goes wrong and why. None ever holds a
// value the method computes: the student learns which cell is wrong, not what it should hold.
#pragma once
#include <string>

#include "io/csv_table.h"
#include "trace/trace_programs.h"

namespace labkit {

// [{"name", "methods": [{"id", "title"}], "steps": the choices of n (none for most), "typed_start",
// "faculty_and_group"}] in the order of TracedPrograms().
std::string SelfCheckProgramsJson();

// The table the request's method makes the student write: {"columns", "first_n", "rows" (the
// rows of a table of a known length, else null), "closing_columns" (those its last row holds
// alone), "start", "task"}, or {"error"} where the program, the method, the n, the variant or the
// start data are refused.
std::string SelfCheckHeadJson(const TraceRequest& request);

// The student's table (its header the head's columns) checked as `labkit trace --table` checks
// it: {"data", "first_slip": {"n", "column", "cause", "causes", "cause_words"} or null,
// "counts": {"ok", "carried", "slip", "rows_following_after_first_slip"}, "ending", "correct"};
// {"unreadable": [{"row", "column", "reason"}]} (row: 0 for the first row below the header)
// where a cell cannot be read; {"error"} as above.
std::string SelfCheckJson(const TraceRequest& request, const CsvTable& table);

}  // namespace labkit

// `labkit trace` output: the tables from the start data, and the check of a student's table,
// as text for people and as JSON (schema "labkit-trace/2" in TRACE_SCHEMA.md).
#pragma once
#include <string>

#include "trace/trace_subject.h"

namespace labkit {

std::string TablesText(const TraceSubject& subject);
std::string TablesJson(const TraceSubject& subject);

// `file` names the student's table in the output; the text shows the table as written.
std::string ReportText(const TraceSubject& subject, const std::vector<StudentRow>& rows, const TraceReport& report,
                       const std::string& file);
std::string ReportJson(const TraceSubject& subject, const TraceReport& report, const std::string& file);

}  // namespace labkit

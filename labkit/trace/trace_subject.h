// What `labkit trace` works on: a program's variant, the start data a student chose, and for
// each method its table from those data and its check of a student's own table.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "document/method_tables.h"
#include "programs/variant_list.h"
#include "language/texts.h"
#include "trace/trace_check.h"

namespace labkit {

// A value the check compares, as the check takes it from the table.
struct CheckedAnswer {
  std::string name;
  float value = 0;
};

struct MethodTrace {
  std::string method;  // "bisection", "tangents", ... as --method names it
  std::string start;   // the start data: "A = 0, B = 2"
  std::string rule;
  // The method's table from the start data; where the method fails, its note is the remark the
  // check prints.
  MethodTable table;
  std::vector<CheckedAnswer> answers;
  std::string answersTitle = Tr("As the check takes them");  // newtonsys, without a check: "The solution"
  TracedMethod check;

  // The trace of the table's method, its check reading the table's head.
  MethodTrace(std::string methodName, std::string startText, std::string ruleText, MethodTable methodTable);
  std::string Remark() const { return table.notes.empty() ? "" : table.notes.front(); }
};

// The data a table is computed from: the numbers as the assignment screen prints them, or as the
// program stores them (the slip-free run of the key and the check mode).
enum class TraceData { Printed, Stored };

struct TraceRequest {
  std::string program;
  std::string variant;
  std::string method;  // empty: every method of the program's start data
  std::vector<std::string> start;
  std::string faculty, group;  // newtonsys
  std::string steps = {};      // odesolve: the n of the runs, "4" or "20"; empty: both
  // Nothing: the data of the program's own run, as its key and check mode take them (rootfind's
  // stored coefficients; the printed function or system of the others).
  std::optional<TraceData> data = std::nullopt;
};

struct TraceSubject {
  std::string program;
  std::string variant;  // as the tables name it: "2", or "3/21/7" for newtonsys
  std::string task;     // what the variant asks, e.g. the cubic
  std::vector<MethodTrace> methods;
  TraceData data = TraceData::Printed;  // the data the methods and `task` are computed from
};

// Each program's traced methods (its entry in the registry, where BuildTrace chooses it). Each
// throws UsageError for an unknown method, a refused variant, or start data that the check's
// dialogue would refuse.
namespace trace_parts {
TraceSubject Rootfind(const TraceRequest& request);
TraceSubject Odesolve(const TraceRequest& request);
TraceSubject Extremum(const TraceRequest& request);
TraceSubject Linsys(const TraceRequest& request);
TraceSubject Newtonsys(const TraceRequest& request);

// The one variant of the request, read by the numbering's reader with the command's option rules.
Assignment OneAssignment(const TraceRequest& request, Numbering numbering);
// A start value as the check's number input reads it (a single).
float StartSingle(const std::string& text, const std::string& what);
// A start value in double precision (a written number).
double StartDouble(const std::string& text, const std::string& what);
// The start values: exactly `names.size()` of them, or (when `defaults` holds them) the first few,
// the rest taken from `defaults`.
std::vector<std::string> StartTexts(const TraceRequest& request, const std::vector<std::string>& names,
                                    const std::vector<std::string>& defaults = {});
// "A = 0, B = 2"
std::string StartText(const std::vector<std::string>& names, const std::vector<std::string>& values);
}  // namespace trace_parts

}  // namespace labkit

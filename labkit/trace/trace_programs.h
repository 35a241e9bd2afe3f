// The programs with methods a student starts from data of his own: each with its methods and
// how its traces are built. The registry of the programs and the self-check page both take
// them from here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "trace/trace_subject.h"

namespace labkit {

// Where a method's start data come from: typed by the student, or the variant's own.
enum class StartData { Typed, Variant };

struct TracedProgram {
  std::string_view name;
  std::string_view methods;  // the values of --method: "bisection|tangents|secants"
  std::string_view steps;    // the values of --n: "4|20"; empty where the runs have no n to choose
  StartData start = StartData::Typed;  // odesolve's runs start from the variant's own x0 and y0
  Numbering numbering = Numbering::Frame;  // newtonsys's variant comes with faculty and group
  // Throws UsageError for an unknown method, a refused variant, or start data that the check's
  // dialogue would refuse.
  TraceSubject (*build)(const TraceRequest&) = nullptr;
};

const std::vector<TracedProgram>& TracedPrograms();

// The traced program of that name, or null.
const TracedProgram* FindTracedProgram(std::string_view name);

// The values of a "|" list of the registry: "4|20" as {"4", "20"}; none for an empty one.
std::vector<std::string_view> Choices(std::string_view list);

// A method's name for people, translated ("steepest descent"); its id ("steepest", as --method
// and the JSON name it) stays as it is.
std::string MethodTitle(std::string_view method);

}  // namespace labkit

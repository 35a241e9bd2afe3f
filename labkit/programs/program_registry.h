// The programs labkit knows, each listed once with everything its four commands need: the
// commands' program lists, their help and their rules all come from here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "programs/lab_program.h"

namespace labkit {

struct TraceRequest;
struct TraceSubject;

enum class Command { Key, Trace, Grade, Sheets };

// The six programs, by name.
const std::vector<LabProgram>& Programs();

// The program of that name, or null.
const LabProgram* FindProgram(std::string_view name);

// Whether the command does something with the program (a key, traced methods, a check, a sheet).
bool Serves(Command command, const LabProgram& program);

// The program of that name for the command; UsageError for an unknown name, or one the
// command does nothing with (saying why).
const LabProgram& ProgramFor(Command command, std::string_view name);

// "odesolve, rootfind, ...": the programs the command serves, for its help and its messages.
std::string ProgramNames(Command command);

// The traced methods of the request's program; UsageError for a program without them, an
// unknown method, a refused variant, or start data that the check's dialogue would refuse.
TraceSubject BuildTrace(const TraceRequest& request);

}  // namespace labkit

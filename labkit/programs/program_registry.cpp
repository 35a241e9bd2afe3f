/*
 * Holds the table of programs and answers the commands' questions about it: which program bears a
 * name, whether a command can use it, and which names to offer in a message. A lookup for a
 * command goes through FindProgram and then Serves, so the caller gets either an entry the command
 * can use or a UsageError. Building a trace takes the same path before it turns to the separate
 * list of traced programs.
 */
#include "programs/program_registry.h"

#include "expdata_program.h"
#include "extremum_program.h"
#include "key/key_programs.h"
#include "language/texts.h"
#include "linsys_program.h"
#include "newtonsys_program.h"
#include "odesolve_program.h"
#include "rootfind_program.h"
#include "sheets/sheet_runs.h"
#include "trace/trace_programs.h"

namespace labkit {

const std::vector<LabProgram>& Programs() {
  using enum Numbering;
  // Built on the first call and kept until the process ends, so the pointers and references handed
  // out below stay valid. The values follow the field order of LabProgram; a null pointer marks
  // something the program lacks, such as expdata's key rules, so test it before calling.
  static const std::vector<LabProgram> programs = {
      {"expdata", Frame, true, expdata::Run, 2, [](const Assignment& a, const KeyContent& c) { return ExpdataKey(a.variant, c); }, nullptr,
       CheckedProgram::Expdata, nullptr},
      {"extremum", Frame, true, extremum::Run, 1, [](const Assignment& a, const KeyContent& c) { return ExtremumKey(a.variant, c); },
       ExtremumKeyRules, CheckedProgram::Extremum, nullptr},
      {"linsys", Frame, false, linsys::Run, 1, [](const Assignment& a, const KeyContent&) { return LinsysKey(a.variant); },
       LinsysKeyRules, std::nullopt, nullptr},
      {"newtonsys", FacultyGroupVariant, false, newtonsys::Run, 1,
       [](const Assignment& a, const KeyContent&) { return NewtonsysKey(a.faculty, a.group, static_cast<std::int16_t>(a.variant)); },
       NewtonsysKeyRules, std::nullopt, nullptr},
      {"odesolve", Frame, true, odesolve::Run, 1, [](const Assignment& a, const KeyContent& c) { return OdesolveKey(a.variant, c); },
       OdesolveKeyRules, CheckedProgram::Odesolve, OdesolveSheetRuns},
      {"rootfind", Frame, true, rootfind::Run, 1, [](const Assignment& a, const KeyContent& c) { return RootfindKey(a.variant, c); },
       RootfindKeyRules, CheckedProgram::Rootfind, RootfindSheetRuns},
  };
  return programs;
}

const LabProgram* FindProgram(std::string_view name) {
  for (const LabProgram& program : Programs()) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

bool Serves(Command command, const LabProgram& program) {
  switch (command) {
    case Command::Key:
    case Command::Sheets:
      return true;
    case Command::Trace:
      // Not a field of the table: the list of traced programs decides, matched by name, so both
      // lists must spell a name alike.
      return FindTracedProgram(program.name) != nullptr;
    case Command::Grade:
      return program.graded.has_value();
  }
  return false;
}

std::string ProgramNames(Command command) {
  std::string names;
  for (const LabProgram& program : Programs()) {
    if (Serves(command, program)) names += (names.empty() ? "" : ", ") + std::string(program.name);
  }
  return names;
}

const LabProgram& ProgramFor(Command command, std::string_view name) {
  const LabProgram* program = FindProgram(name);
  if (!program) throw UsageError(Tr("unknown program \"{1}\" (one of {2})", name, ProgramNames(command)));
  if (!Serves(command, *program)) {
    throw UsageError(command == Command::Grade ? Tr("{1} has no check mode to grade", name)
                                               : Tr("{1} has no method a student starts from data of his own", name));
  }
  return *program;
}

TraceSubject BuildTrace(const TraceRequest& request) {
  // ProgramFor has already thrown if the traced list lacks this name, so the pointer is not null
  // when it is dereferenced.
  const TracedProgram& program = *FindTracedProgram(ProgramFor(Command::Trace, request.program).name);
  // Steps requested for a program whose own list of steps is empty are refused, naming the
  // programs that do take them.
  if (!request.steps.empty() && program.steps.empty()) {
    std::string names;
    for (const TracedProgram& p : TracedPrograms()) {
      if (!p.steps.empty()) names += (names.empty() ? "" : ", ") + std::string(p.name);
    }
    throw UsageError(Tr("--n is for {1} only", names));
  }
  return program.build(request);
}

}  // namespace labkit

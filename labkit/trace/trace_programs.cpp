#include "trace/trace_programs.h"

namespace labkit {

const std::vector<TracedProgram>& TracedPrograms() {
  static const std::vector<TracedProgram> programs = {
      {"extremum", "steepest|simplex|hooke-jeeves", "", Numbering::Frame, trace_parts::Extremum},
      {"linsys", "gauss-seidel", "", Numbering::Frame, trace_parts::Linsys},
      {"newtonsys", "newton-raphson", "", Numbering::FacultyGroupVariant, trace_parts::Newtonsys},
      {"odesolve", "simple|modified", "4|20", Numbering::Frame, trace_parts::Odesolve},
      {"rootfind", "bisection|tangents|secants", "", Numbering::Frame, trace_parts::Rootfind},
  };
  return programs;
}

const TracedProgram* FindTracedProgram(std::string_view name) {
  for (const TracedProgram& program : TracedPrograms()) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

}  // namespace labkit

#include "trace/trace_programs.h"

#include "language/texts.h"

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

std::string MethodTitle(std::string_view method) {
  if (method == "bisection") return Tr("bisection");
  if (method == "tangents") return Tr("tangents");
  if (method == "secants") return Tr("secants");
  if (method == "simple") return Tr("simple Euler method");
  if (method == "modified") return Tr("modified Euler method");
  if (method == "steepest") return Tr("steepest descent");
  if (method == "simplex") return Tr("simplex");
  if (method == "hooke-jeeves") return Tr("Hooke-Jeeves");
  if (method == "gauss-seidel") return Tr("Gauss-Seidel");
  if (method == "newton-raphson") return Tr("Newton-Raphson");
  return std::string(method);
}

}  // namespace labkit

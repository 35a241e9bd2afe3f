/*
 * Holds a constant table of traced programs, built on the first call, and answers lookups in it by
 * name. The vector never changes after that, so a pointer from a lookup stays valid until the
 * program exits. Lists in the table are strings split at '|' into views of that same text.
 */
#include "trace/trace_programs.h"

#include "language/texts.h"

namespace labkit {

const std::vector<TracedProgram>& TracedPrograms() {
  static const std::vector<TracedProgram> programs = {
      {"extremum", "steepest|simplex|hooke-jeeves", "", StartData::Typed, Numbering::Frame, trace_parts::Extremum},
      {"linsys", "gauss-seidel", "", StartData::Typed, Numbering::Frame, trace_parts::Linsys},
      {"newtonsys", "newton-raphson", "", StartData::Typed, Numbering::FacultyGroupVariant, trace_parts::Newtonsys},
      {"odesolve", "simple|modified", "4|20", StartData::Variant, Numbering::Frame, trace_parts::Odesolve},
      {"rootfind", "bisection|tangents|secants", "", StartData::Typed, Numbering::Frame, trace_parts::Rootfind},
  };
  return programs;
}

const TracedProgram* FindTracedProgram(std::string_view name) {
  for (const TracedProgram& program : TracedPrograms()) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

std::vector<std::string_view> Choices(std::string_view list) {
  std::vector<std::string_view> choices;
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    choices.push_back(list.substr(0, bar));
    // The npos case has to be set apart: npos + 1 wraps to 0, and substr(0) would return the same
    // list for ever. A trailing bar adds no choice, while a doubled one gives an empty choice
    // between its neighbours.
    list = bar == std::string_view::npos ? std::string_view{} : list.substr(bar + 1);
  }
  return choices;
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
  // An id without a title is shown as it is.
  return std::string(method);
}

}  // namespace labkit

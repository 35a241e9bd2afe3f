#include "program.h"

#include <cstdio>
#include <exception>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace frame {
namespace {

// Written with stdio: the iostreams would add much to a web page for these lines.
void ReportInternalError(const std::string& what) { std::fprintf(stderr, "internal error: %s\n", what.c_str()); }
void ReportOutputError(const std::string& what) { std::fprintf(stderr, "%s\n", what.c_str()); }

}  // namespace

int RunOn(Terminal& terminal, const std::function<void(Terminal&)>& body) {
  int status = kExitNormal;
  std::string fault;
  std::string outputFault;
  try {
    body(terminal);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const OutputError& error) {
    status = kExitInternalError;
    outputFault = error.what();
  } catch (const std::exception& error) {
    status = kExitInternalError;
    fault = error.what();
  } catch (...) {
    status = kExitInternalError;
    fault = "unknown exception";
  }
  // The terminal is given back before any message, so the message lands on a sane terminal.
  try {
    terminal.Finish();
  } catch (const OutputError& error) {
    if (outputFault.empty()) outputFault = error.what();
    status = kExitInternalError;
  } catch (const std::exception& error) {
    if (fault.empty()) fault = error.what();
    status = kExitInternalError;
  }
  if (!fault.empty()) ReportInternalError(fault);
  else if (!outputFault.empty()) ReportOutputError(outputFault);
  return status;
}

int RunProgram(const std::function<void(Terminal&)>& body) {
  std::unique_ptr<Terminal> terminal;
  try {
    terminal = OpenTerminal();
  } catch (const std::exception& error) {
    ReportInternalError(error.what());
    return kExitInternalError;
  }
  const int status = RunOn(*terminal, body);
#ifdef __EMSCRIPTEN__
  // In a web page main returns after asynchronous waits for keys, where its return would go
  // unseen: the page learns of the end here.
  emscripten_force_exit(status);
#endif
  return status;
}

}  // namespace frame

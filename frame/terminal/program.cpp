#include "program.h"

#include <exception>
#include <iostream>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace frame {
namespace {

void ReportInternalError(const std::string& what) { std::cerr << "internal error: " << what << std::endl; }

}  // namespace

int RunOn(Terminal& terminal, const std::function<void(Terminal&)>& body) {
  int status = kExitNormal;
  std::string fault;
  try {
    body(terminal);
  } catch (const ProgramEnd& end) {
    status = end.status;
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
  } catch (const std::exception& error) {
    if (fault.empty()) fault = error.what();
    status = kExitInternalError;
  }
  if (!fault.empty()) ReportInternalError(fault);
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

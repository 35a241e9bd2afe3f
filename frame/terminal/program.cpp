/*
 * Turns whatever way a body ends, by return or by exception, into one exit status. RunProgram
 * opens the terminal and passes it to RunOn, which holds error texts back until the terminal is
 * finished.
 */
#include "program.h"

#include <exception>
#include <iostream>
#include <string>

namespace frame {
namespace {

void ReportInternalError(const std::string& what) { std::cerr << "internal error: " << what << std::endl; }
void ReportOutputError(const std::string& what) { std::cerr << what << std::endl; }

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
    // OutputError is a std::runtime_error, so this handler must precede the std::exception one, or
    // its text would gain the "internal error: " prefix.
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
    // A failed finish overrides the body's status: 130 from a ProgramEnd becomes 70.
    status = kExitInternalError;
  } catch (const std::exception& error) {
    if (fault.empty()) fault = error.what();
    status = kExitInternalError;
  }
  // At most one message: a fault hides an output error, even one met while finishing.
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
  return RunOn(*terminal, body);
}

}  // namespace frame

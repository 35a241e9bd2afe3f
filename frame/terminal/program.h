// Running a program body on the terminal, and the ways a program ends.
#pragma once
#include <functional>

#include "terminal.h"

namespace frame {

// Exit statuses of every program in the suite.
enum ExitStatus : int {
  kExitNormal = 0,         // variant number 0, or Esc in newtonsys
  kExitEndOfInput = 1,     // input ended (headless script ran out) while a program waited
  kExitInternalError = 70, // a fault inside the program; the terminal is restored first
  kExitBreak = 130,        // Ctrl+C or Ctrl+Break at an input
};

// Thrown to end the program from anywhere below RunProgram.
struct ProgramEnd {
  int status;
};

// Opens the terminal (or the headless backend), runs the body, restores the terminal on
// every way out and returns the exit status for main.
int RunProgram(const std::function<void(Terminal&)>& body);

// Runs the body on a given terminal with the same endings as RunProgram (used by tests).
int RunOn(Terminal& terminal, const std::function<void(Terminal&)>& body);

}  // namespace frame

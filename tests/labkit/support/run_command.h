// Runs a shell command as a user does: standard input from a text, standard output and
// error and the exit status collected (the task programs, poppler's tools, labkit in an
// environment of its own).
#pragma once
#include <string>

namespace labkit_test {

struct CommandResult {
  int status = -1;
  std::string out, err;
};

CommandResult RunCommand(const std::string& command, const std::string& input = "");

// Single-quoted for the shell.
std::string ShellQuoted(const std::string& text);

}  // namespace labkit_test

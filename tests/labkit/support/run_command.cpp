/*
 * Hands a command line to the system shell with its three standard streams redirected to files in
 * a temporary folder, and reads those files back before the folder goes.
 */
#include "run_command.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tool_runner.h"

namespace labkit_test {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote closes the string, adds an escaped quote and reopens: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::string& command, const std::string& input) {
  const TemporaryFolder files;
  files.Write("in", input);
  const std::string line = command + " <" + files.File("in") + " >" + files.File("out") + " 2>" + files.File("err");
  const int raw = std::system(line.c_str());
  CommandResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = files.Read("out");
  result.err = files.Read("err");
  return result;
}

}  // namespace labkit_test

/*
 * Runs a shell command with its standard streams redirected to files in a folder made for that one
 * call: the input is written first, and the output and errors are read back before the folder's
 * destructor removes them.
 */
#include "run_command.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace labkit_test {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand within single quotes, so it closes them, adds an escaped quote and
  // reopens them: a'b becomes 'a'\''b'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "labkit-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all does not report failure by throwing, and no exception may leave
  // a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += name + "\n";
  return listing;
}

CommandResult RunCommand(const std::string& command, const std::string& input) {
  const TempFolder files;
  WriteFile(files.Path("in"), input);
  const std::string line = command + " <" + files.Path("in") + " >" + files.Path("out") + " 2>" + files.Path("err");
  const int raw = std::system(line.c_str());
  CommandResult result;
  // Anything but a normal exit of the shell, a failed system() with -1 included, gives the status
  // -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(files.Path("out"));
  result.err = ReadFile(files.Path("err"));
  return result;
}

}  // namespace labkit_test

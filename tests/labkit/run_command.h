// Runs a shell command as a user does: standard input from a text, standard output and
// error and the exit status collected.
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

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// A fresh empty folder for one test, removed with its files at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  // The names of the files in the folder, sorted.
  std::string Listing() const;

 private:
  std::string path_;
};

}  // namespace labkit_test

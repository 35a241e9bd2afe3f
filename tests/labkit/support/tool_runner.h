// Runs the built labkit as a user does: arguments, standard input, and what it leaves behind.
#pragma once
#include <string>
#include <vector>

namespace labkit_test {

struct ToolRun {
  int status = -1;  // exit status, or 128 + n after signal n
  std::string output, errors;
};

// Runs labkit with `args`, `input` on its standard input, in the working folder `folder`.
ToolRun RunLabkit(const std::vector<std::string>& args, const std::string& input = "",
                  const std::string& folder = ".");

// A fresh empty folder under the system's temporary folder, removed with its contents when
// the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

}  // namespace labkit_test

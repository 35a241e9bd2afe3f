// Runs the built labkit as a user does: arguments, standard input, and what it leaves behind.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace labkit_test {

struct ToolRun {
  int status = -1;  // exit status, or 128 + n after signal n
  std::string output, errors;
  long peakRssKb = 0;  // ru_maxrss of the run (it may count this process's pages from before exec)
};

// Runs labkit with `args`, `input` on its standard input, in the working folder `folder`.
ToolRun RunLabkit(const std::vector<std::string>& args, const std::string& input = "",
                  const std::string& folder = ".");

// Whether `text` holds `part`.
inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A usage error as labkit reports it: status 2, its own name first on standard error and
// `message` there, nothing on standard output; a failure names the arguments.
void ExpectUsageError(const ToolRun& run, const std::vector<std::string>& args, const std::string& message);

// How a run of labkit is set up beyond its arguments and input.
struct RunSetting {
  std::string folder = ".";
  std::vector<std::string> environment;  // NAME=VALUE, over the test's own
  std::string standardOutput;            // a path opened to append to, in place of the collected output
  // Sent once `when` says so (asked every 10 ms, for at most 60 s); the signal is not sent when
  // the run ended first.
  int signal = 0;
  std::function<bool()> when = [] { return true; };
};
ToolRun RunLabkit(const std::vector<std::string>& args, const std::string& input, const RunSetting& setting);

// No line of the text is wider than a terminal's 80 columns (counted in characters, not bytes);
// `what` names the output in a failure.
void ExpectEightyColumns(const std::string& text, const std::string& what);
// Each labkit command line run with --lang ru and --lang en prints no line wider than that.
void ExpectEightyColumnsInEachLanguage(const std::vector<std::vector<std::string>>& commands);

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

// The line that tells a person at a terminal how far long work has got: on standard error, only
// when it is a terminal; the steps once the work has taken about a second, a long stage (the PDF
// print) at once; it ends with the name and size of what was written. Nothing at all when
// standard error is not a terminal.
#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace labkit {

class ProgressLine {
 public:
  // `command` names the line ("labkit sheets"); `total` the pieces of the work.
  ProgressLine(std::string command, std::size_t total);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // `done` of the total are finished ("120 of 300").
  void Done(std::size_t done);
  // A stage without steps of its own ("printing 300 sheets").
  void Stage(const std::string& what);
  // The work is written: "wrote NAME (SIZE)" ends the line where one is shown.
  void Wrote(const std::string& name, std::size_t bytes);

 private:
  void Show(const std::string& text, bool now);

  std::string command_;
  std::size_t total_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_, last_;
};

// "2.3 MB", "816 kB", "512 bytes".
std::string SizeText(std::size_t bytes);

}  // namespace labkit

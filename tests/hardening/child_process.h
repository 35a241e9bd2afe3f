// Runs a program binary as a child process, as a script would: the input through a pipe, the
// headless pages read back from another, and a hard deadline after which the child is killed.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace hardening {

struct ChildRun {
  int status = -1;          // exit status, or 128 + n after signal n
  bool timedOut = false;    // the deadline passed and the child was killed
  std::string output;       // standard output: the headless pages
  std::string errors;       // standard error
  // The child's peak resident set as wait4 reports it (ru_maxrss). It counts the pages the
  // child had before exec, which were this test process's: a floor, not the program's own peak.
  long peakRssKb = 0;
  // The program's own peak resident set (VmHWM of its image after exec), read while it waited
  // for the held-back end of its input; 0 when nothing was held back.
  long programPeakKb = 0;
  std::chrono::milliseconds elapsed{0};

  // The pages of the output, each as its 25 rows (UTF-8, trailing blanks removed).
  std::vector<std::vector<std::string>> Pages() const;
  // The last page, or 25 empty rows when there is none.
  std::vector<std::string> LastPage() const;
  // A summary for failure messages: status, time, errors and the last page.
  std::string Describe() const;
};

// Runs `binary` with `input` on its standard input (closed after the last byte) and waits for
// it to end, at most `deadline`. With `heldBack`, that text is sent only once the program has
// taken all of `input` and waits for more; its peak memory is read at that moment.
ChildRun RunChild(const std::string& binary, const std::string& input,
                  std::chrono::milliseconds deadline = std::chrono::milliseconds(10000),
                  const std::string& heldBack = "");

// Rows of a page as one text, numbered, for failure messages.
std::string ShowRows(const std::vector<std::string>& rows);

}  // namespace hardening

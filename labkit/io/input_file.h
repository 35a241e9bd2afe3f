// Reading a command's CSV input, and naming it in messages.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "io/csv_table.h"

namespace labkit {

// The name of an input in messages: its path, or "<stdin>" (in the run's language) for "-".
std::string InputName(const std::string& path);

// "NAME:LINE: message", or "NAME: message" for line 0 (the file as a whole).
std::string AtLine(const std::string& name, int line, const std::string& message);

// A command's CSV input ("-": standard input) of at most `limit` bytes, read a few rows at a
// time so that a large file never stands in memory whole. A file that cannot be read, or is
// no CSV, throws std::runtime_error "NAME:LINE: why" (the line where known) when reading
// comes to the fault.
class CsvInput {
 public:
  CsvInput(const std::string& path, std::size_t limit);
  // The rows that follow, the header line first: at least `atLeast` of them unless the input
  // ends first (none: it has ended). `rows` is replaced.
  bool Next(std::vector<CsvRow>& rows, std::size_t atLeast);
  char separator() const { return parser_.separator(); }
  bool byteOrderMark() const { return parser_.byteOrderMark(); }

 private:
  std::string path_;
  InputBytes bytes_;
  CsvParser parser_;
  bool ended_ = false;
};

// A command's CSV input read whole.
CsvTable ReadCsvInput(const std::string& path, std::size_t limit);

}  // namespace labkit

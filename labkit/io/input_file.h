// Reading a command's CSV input, and naming it in messages.
#pragma once
#include <cstddef>
#include <string>

#include "io/csv_table.h"

namespace labkit {

// The name of an input in messages: its path, or "<stdin>" (in the run's language) for "-".
std::string InputName(const std::string& path);

// "NAME:LINE: message", or "NAME: message" for line 0 (the file as a whole).
std::string AtLine(const std::string& name, int line, const std::string& message);

// A command's CSV input ("-": standard input), read whole up to `limit` bytes. A file that
// cannot be read, or is no CSV, throws std::runtime_error "NAME:LINE: why" (the line where known).
CsvTable ReadCsvInput(const std::string& path, std::size_t limit);

}  // namespace labkit

// Reading a command's input file, and keeping its outputs off it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "io/csv_table.h"

namespace labkit {

// The name a file goes by in messages: "<stdin>" (in the run's language) for "-".
std::string ShownName(const std::string& path);

// "NAME:LINE: message", or "NAME: message" for line 0 (the file as a whole).
std::string AtLine(const std::string& name, int line, const std::string& message);

// The CSV file `path` ("-": standard input) of at most `limit` bytes. Throws std::runtime_error
// "NAME:LINE: why" when it cannot be read as CSV.
CsvTable ReadCsvFile(const std::string& path, std::size_t limit);

// Throws std::runtime_error(message) when `output` would write over `input` (the same name, or
// another name of the same file; standard output never does).
void RefuseOutputOnto(const std::string& output, const std::string& input, const std::string& message);

}  // namespace labkit

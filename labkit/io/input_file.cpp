#include "io/input_file.h"

#include <stdexcept>

#include "io/atomic_file.h"
#include "language/texts.h"

namespace labkit {

std::string InputName(const std::string& path) { return path == "-" ? Tr("<stdin>") : path; }

std::string AtLine(const std::string& name, int line, const std::string& message) {
  return name + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

CsvTable ReadCsvInput(const std::string& path, std::size_t limit) {
  const std::string text = ReadWholeFile(path, limit);
  try {
    return ReadCsv(text);
  } catch (const CsvError& e) {
    throw std::runtime_error(AtLine(InputName(path), e.line, e.what()));
  }
}

}  // namespace labkit

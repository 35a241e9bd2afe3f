/*
 * Pulls bytes from an input and feeds them to the CSV parser until enough rows have ended, putting
 * the input's name and line before a parse error. The whole-file reader repeats that loop until no
 * rows come.
 */
#include "io/input_file.h"

#include <iterator>
#include <stdexcept>

#include "language/texts.h"

namespace labkit {

std::string InputName(const std::string& path) { return path == "-" ? Tr("<stdin>") : path; }

std::string AtLine(const std::string& name, int line, const std::string& message) {
  return name + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

CsvInput::CsvInput(const std::string& path, std::size_t limit) : path_(path), bytes_(path, limit) {}

bool CsvInput::Next(std::vector<CsvRow>& rows, std::size_t atLeast) {
  rows.clear();
  try {
    while (!ended_ && rows.size() < atLeast) {
      const std::string_view piece = bytes_.Next();
      // An empty piece is the end of the input; it is still fed, as the last one, so that the
      // parser can finish or reject what is pending.
      ended_ = piece.empty();
      parser_.Feed(piece, ended_, rows);
    }
  } catch (const CsvError& e) {
    throw std::runtime_error(AtLine(InputName(path_), e.line, e.what()));
  }
  return !rows.empty();
}

CsvTable ReadCsvInput(const std::string& path, std::size_t limit) {
  CsvInput input(path, limit);
  CsvTable table;
  std::vector<CsvRow> rows;
  while (input.Next(rows, 1)) std::move(rows.begin(), rows.end(), std::back_inserter(table.rows));
  table.separator = input.separator();
  table.byteOrderMark = input.byteOrderMark();
  return table;
}

}  // namespace labkit

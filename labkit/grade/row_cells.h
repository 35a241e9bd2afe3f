// The cells of one row of a grading file, read by the rules of the check's number input.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/csv_table.h"
#include "grade/grade_rows.h"

namespace labkit {

class RowCells {
 public:
  // `columns` maps a header name to its cell index; refused cells are added to `errors`.
  RowCells(const CsvRow& row, const std::map<std::string, std::size_t>& columns, bool decimalComma,
           std::vector<RowError>& errors);

  bool HasColumn(const std::string& name) const { return columns_.count(name) > 0; }
  // The cell as it stands ("" for a column the file lacks).
  std::string Text(const std::string& name) const;
  // Nothing but blanks, or no such column.
  bool IsEmpty(const std::string& name) const;

  // A number the dialogue asks for: refused when empty or when the prompt would refuse it.
  std::optional<float> Single(const std::string& name);
  // A number the dialogue asks for but the check does not need: may be empty.
  std::optional<float> OptionalSingle(const std::string& name);
  std::optional<std::int16_t> Integer(const std::string& name);
  // A cell the dialogue does not ask for: refused unless empty.
  void MustBeEmpty(const std::string& name, const std::string& why);
  // A refusal found by the caller (equal secant points, a refused variant number).
  void Refuse(const std::string& name, const std::string& why);

  bool AllRead() const { return errors_.size() == errorsBefore_; }

 private:
  // The line the prompt would be given, or nothing (and an error) for a cell it cannot take.
  std::optional<std::string> PromptLine(const std::string& name);

  const CsvRow& row_;
  const std::map<std::string, std::size_t>& columns_;
  bool decimalComma_;
  std::vector<RowError>& errors_;
  std::size_t errorsBefore_;
};

}  // namespace labkit

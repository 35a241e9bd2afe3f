// The cells of one row of a grading file, read by the rules of the check's number input.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/csv_table.h"
#include "grade/grade_rows.h"

namespace labkit {

// A header's columns by name, with the index of each one's cell, in the header's order (a row's
// few columns are found faster in a list than in a tree, and mostly asked for in that order).
using ColumnIndex = std::vector<std::pair<std::string, std::size_t>>;

class RowCells {
 public:
  // Refused cells are added to `errors`.
  RowCells(const CsvRow& row, const ColumnIndex& columns, bool decimalComma, std::vector<RowError>& errors);

  bool HasColumn(std::string_view name) const { return Find(name) != nullptr; }
  // The cell as it stands ("" for a column the file lacks).
  std::string_view Text(std::string_view name) const;
  // Nothing but blanks, or no such column.
  bool IsEmpty(std::string_view name) const;

  // A number the dialogue asks for: refused when empty or when the prompt would refuse it.
  std::optional<float> Single(std::string_view name);
  // A number the dialogue asks for but the check does not need: may be empty.
  std::optional<float> OptionalSingle(std::string_view name);
  std::optional<std::int16_t> Integer(std::string_view name);
  // A cell the dialogue does not ask for: refused unless empty.
  void MustBeEmpty(std::string_view name, const std::string& why);
  // A refusal found by the caller (equal secant points, a refused variant number).
  void Refuse(std::string_view name, const std::string& why);

  bool AllRead() const { return errors_.size() == errorsBefore_; }

 private:
  const std::size_t* Find(std::string_view name) const;
  // The line the prompt would be given, or nothing (and an error) for a cell it cannot take;
  // valid until the next call.
  std::optional<std::string_view> PromptLine(std::string_view name);

  const CsvRow& row_;
  const ColumnIndex& columns_;
  mutable std::size_t lastFound_ = 0;  // where the next column is looked for first
  bool decimalComma_;
  std::vector<RowError>& errors_;
  std::size_t errorsBefore_;
  std::string commaRead_;  // a cell with its decimal comma read as the point
};

}  // namespace labkit

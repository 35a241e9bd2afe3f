/*
 * Reads the cells of one row as the check's prompt would read a typed line, and records a refusal
 * for a cell it cannot take. The number readers settle the empty case first, then pass the cell
 * through PromptLine and the number parser. A refusal adds to the error list and yields nothing,
 * so a caller can read on and ask AllRead once at the end.
 */
#include "grade/row_cells.h"

#include <algorithm>

#include "language/texts.h"
#include "number_parser.h"

namespace labkit {
namespace {

bool IsBlank(char c) { return c == ' '; }

}  // namespace

// The list may already hold earlier rows' errors, so its size now is the mark AllRead compares
// with. Row, columns and list are kept by reference and must outlive this object.
RowCells::RowCells(const CsvRow& row, const ColumnIndex& columns, bool decimalComma, std::vector<RowError>& errors)
    : row_(row), columns_(columns), decimalComma_(decimalComma), errors_(errors), errorsBefore_(errors.size()) {}

const std::size_t* RowCells::Find(std::string_view name) const {
  // Starts at the column found last and goes round once: after a find at index 2, the name at
  // index 3 is met on the second try.
  for (std::size_t tried = 0; tried < columns_.size(); ++tried, lastFound_ = (lastFound_ + 1) % columns_.size()) {
    if (columns_[lastFound_].first == name) return &columns_[lastFound_].second;
  }
  return nullptr;
}

std::string_view RowCells::Text(std::string_view name) const {
  const std::size_t* index = Find(name);
  // A row shorter than the header reads as empty in its last columns.
  if (index == nullptr || *index >= row_.cells.size()) return {};
  return row_.cells[*index];
}

bool RowCells::IsEmpty(std::string_view name) const {
  const std::string_view text = Text(name);
  return std::all_of(text.begin(), text.end(), IsBlank);
}

void RowCells::Refuse(std::string_view name, const std::string& why) {
  errors_.push_back({row_.line, std::string(name), std::string(Text(name)), why});
}

std::optional<std::string_view> RowCells::PromptLine(std::string_view name) {
  if (!HasColumn(name)) {
    Refuse(name, Tr("is needed, and the file has no such column"));
    return std::nullopt;
  }
  const std::string_view text = Text(name);
  for (char c : text) {
    // Tabs and the bytes of accented letters fail here whether char is signed or not: 0xC3 is
    // either negative or 195.
    if (c < 0x20 || c > 0x7E) {
      Refuse(name, Tr("holds a character outside printable ASCII, which the prompt would drop"));
      return std::nullopt;
    }
  }
  if (text.size() > frame::kMaxTypedLine) {
    Refuse(name, Tr("is longer than the {1} characters the prompt takes", frame::kMaxTypedLine));
    return std::nullopt;
  }
  if (!decimalComma_) return text;
  // The copy is a member because the returned view points into it; 1,5 becomes 1.5.
  commaRead_.assign(text);
  std::replace(commaRead_.begin(), commaRead_.end(), ',', '.');
  return std::string_view(commaRead_);
}

namespace {

std::string WhyRefused(frame::ParsedNumber::Status status) {
  switch (status) {
    case frame::ParsedNumber::Status::Overflow:
      return Tr("is out of range (the prompt answers \"Overflow\")");
    case frame::ParsedNumber::Status::TypeMismatch:
      return Tr("has a type mark the prompt refuses (\"Type mismatch\")");
    default:
      return Tr("is not a number");
  }
}

}  // namespace

std::optional<float> RowCells::Single(std::string_view name) {
  // A missing column is not called empty here; PromptLine refuses it with its own reason.
  if (HasColumn(name) && IsEmpty(name)) {
    Refuse(name, Tr("is empty"));
    return std::nullopt;
  }
  return OptionalSingle(name);
}

std::optional<float> RowCells::OptionalSingle(std::string_view name) {
  // A blank cell and a refused one both give nothing; only AllRead tells them apart.
  if (HasColumn(name) && IsEmpty(name)) return std::nullopt;
  const auto line = PromptLine(name);
  if (!line) return std::nullopt;
  const frame::ParsedNumber parsed = frame::ParseNumberLine(*line, frame::Target::Single);
  if (parsed.status != frame::ParsedNumber::Status::Ok) {
    Refuse(name, WhyRefused(parsed.status));
    return std::nullopt;
  }
  return parsed.single;
}

std::optional<std::int16_t> RowCells::Integer(std::string_view name) {
  if (HasColumn(name) && IsEmpty(name)) {
    Refuse(name, Tr("is empty"));
    return std::nullopt;
  }
  const auto line = PromptLine(name);
  if (!line) return std::nullopt;
  const frame::ParsedNumber parsed = frame::ParseNumberLine(*line, frame::Target::Integer16);
  if (parsed.status != frame::ParsedNumber::Status::Ok) {
    Refuse(name, parsed.status == frame::ParsedNumber::Status::Overflow
                     ? Tr("is not a 16-bit whole number (the prompt answers \"Overflow\")")
                     : WhyRefused(parsed.status));
    return std::nullopt;
  }
  return parsed.integer;
}

void RowCells::MustBeEmpty(std::string_view name, const std::string& why) {
  if (!IsEmpty(name)) Refuse(name, why);
}

}  // namespace labkit

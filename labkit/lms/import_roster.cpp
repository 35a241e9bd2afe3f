/*
 * Reads a roster table into students, refusing repeats that would make a later match ambiguous.
 * The header is first turned into a map from column name to position, then each row is read
 * through those positions with its cells normalised as the class file's names are, so that the two
 * compare equal. Repeats are checked while reading, so the first one ends the read with its line.
 * The table must have a header row.
 */
#include "lms/import_roster.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "language/texts.h"
#include "lms/student_names.h"
#include "programs/grade_layouts.h"

namespace labkit {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<float> VariantOf(const std::string& cell, bool decimalComma) {
  std::string text = NormalisedName(cell);
  if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // The whole cell has to be a number above zero: "12a" leaves "a" unread, and "0" or "-1" fails
  // the second test. Written as !(v > 0), that test turns away NaN as well.
  if (end != text.c_str() + text.size() || !(v > 0)) return std::nullopt;
  return v;
}

}  // namespace

// The pointer leads into this object and lives no longer than it; other column names give null.
const std::string* StudentIds::Field(const std::string& column) const {
  if (column == "id") return &id;
  if (column == "email") return &email;
  if (column == "username") return &username;
  return nullptr;
}

ImportRoster ReadImportRoster(const CsvTable& table) {
  const CsvRow& header = table.rows.front();
  std::map<std::string, std::size_t> columns;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    std::string name = Lower(NormalisedName(header.cells[i]));
    if (name == "name") name = "student";
    // emplace keeps the first place of a name, so with both "student" and "name" in the header the
    // one further left is read.
    columns.emplace(name, i);
  }
  if (!columns.count("student")) throw std::invalid_argument("1: " + Tr("the roster's header has no column \"student\""));
  ImportRoster roster;
  roster.hasVariant = columns.count("variant") > 0;
  // The list follows the order of kIdentityColumns, not the header's; MatchStudents takes the
  // first of them that the class file shares.
  for (std::string_view name : kIdentityColumns) {
    if (columns.count(std::string(name))) roster.identityColumns.emplace_back(name);
  }
  if (!roster.hasVariant && roster.identityColumns.empty()) {
    throw std::invalid_argument("1: " + Tr("the roster's header has neither \"variant\" nor an identifier (id, email, username)"));
  }
  // Each column's place, found once for all rows.
  auto place = [&](const std::string& name) {
    const auto found = columns.find(name);
    return found == columns.end() ? std::optional<std::size_t>() : found->second;
  };
  const std::optional<std::size_t> student = place("student"), group = place("group"), id = place("id"),
                                   email = place("email"), username = place("username"), variant = place("variant");
  auto cell = [&](const CsvRow& row, const std::optional<std::size_t>& at) {
    // A row shorter than the header gives empty cells instead of a read past its end.
    return !at || *at >= row.cells.size() ? std::string() : NormalisedName(row.cells[*at]);
  };
  std::unordered_map<std::string, int> seenIds;               // "column=value" -> line
  std::unordered_map<VariantStudent, int, VariantStudentHash> seenStudents;  // (variant, student) -> line
  roster.students.reserve(table.rows.size() - 1);
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    RosterStudent s;
    s.line = row.line;
    // The order is that of StudentIds' members; all are strings, so a swap would compile and mix
    // up the identifiers.
    s.ids = {cell(row, student), cell(row, group), cell(row, id), cell(row, email), cell(row, username)};
    if (variant) {
      s.variant = *variant < row.cells.size() ? VariantOf(row.cells[*variant], table.decimalComma()) : std::nullopt;
    }
    for (const std::string& column : roster.identityColumns) {
      const std::string& value = *s.ids.Field(column);
      // Blank identifiers are no repeats: several students may lack one.
      if (value.empty()) continue;
      // The column is part of the key, so id 7 and username 7 do not collide.
      const auto [at, fresh] = seenIds.emplace(column + "=" + value, s.line);
      if (!fresh) {
        throw std::invalid_argument(std::to_string(s.line) + ": " +
                                    Tr("{1} \"{2}\" is repeated (line {3})", column, value, at->second));
      }
    }
    // Names may repeat under different variants; students without a readable variant or a name are
    // not compared.
    if (s.variant && !s.ids.student.empty()) {
      const auto [at, fresh] = seenStudents.emplace(VariantStudent{*s.variant, s.ids.student}, s.line);
      if (!fresh) {
        throw std::invalid_argument(std::to_string(s.line) + ": " + Tr("\"{1}\" with variant {2} is repeated (line {3})",
                                                                         s.ids.student, cell(row, variant), at->second));
      }
    }
    roster.students.push_back(std::move(s));
  }
  return roster;
}

}  // namespace labkit

/*
 * Reads a class list from CSV rows into assignments and gives free numbers to blank variant cells.
 * The header is settled first, since a file without the needed columns ends in an exception, while
 * a bad row costs that row alone. One pass then sorts the rows into accepted entries and refused
 * problems; the blanks are filled after it, once the numbers written in the file are known.
 * Entries and completed rows are tied together by row index, so a number given here reaches both.
 */
#include "sheets/sheet_roster.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <tuple>

#include "document/single_forms.h"
#include "language/texts.h"
#include "programs/variant_list.h"

namespace labkit {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lambda takes unsigned char because std::tolower is undefined for most negative values, and
// bytes of UTF-8 text can be negative as plain char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Cell indexes shared by the header and the rows of its length; -1 stands for a column the header
// lacks.
struct Columns {
  int student = -1, group = -1, variant = -1, faculty = -1;
};

Columns FindColumns(const LabProgram& program, const CsvRow& header, const RosterSettings& settings) {
  Columns columns;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string name = Lower(Trimmed(header.cells[i]));
    int* column = name == "student" || name == "name" ? &columns.student
                  : name == "group"                   ? &columns.group
                  : name == "variant"                 ? &columns.variant
                  : name == "faculty"                 ? &columns.faculty
                                                      : nullptr;
    if (column == nullptr) continue;
    // A field already set means a second cell for the same column. Since "student" and "name"
    // share a field, a header with both lands here too, and the earlier cell's name picks the
    // wording.
    if (*column >= 0) {
      const std::string first = Lower(Trimmed(header.cells[static_cast<std::size_t>(*column)]));
      throw std::invalid_argument(first == name ? Tr("column {1} appears twice", Quoted(name))
                                                : Tr("columns {1} and {2} both name the student", Quoted(first), Quoted(name)));
    }
    *column = static_cast<int>(i);
  }
  std::string missing;
  const auto need = [&missing](int column, const char* name) {
    if (column < 0) missing += missing.empty() ? std::string("\"") + name + "\"" : std::string(", \"") + name + "\"";
  };
  need(columns.student, "student");
  need(columns.group, "group");
  if (program.ThreeNumbers() && !settings.faculty) need(columns.faculty, "faculty");
  if (!missing.empty()) throw std::invalid_argument(Tr("the header has no column {1}", missing));
  return columns;
}

// A cell that is refused: its row is refused, the other rows go on.
struct RowProblem : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ColumnProblem(const char* column, const std::string& cell, const std::string& what) {
  return Tr("column {1}: {2} {3}", Quoted(column), Quoted(cell), what);
}

// newtonsys's numbers: any 16-bit whole number.
std::int16_t Whole16(const char* column, const std::string& cell) {
  return ParseWhole16(Trimmed(cell), Tr("column {1}", Quoted(column)) + ":");
}

float FrameVariant(const LabProgram& program, const std::string& cell) {
  const std::optional<long> value = ReadWholeNumber(Trimmed(cell));
  if (!value) throw RowProblem(ColumnProblem("variant", cell, Tr("is not a whole number")));
  // The range is tested before the cast because a float cannot hold every large integer: 16777217
  // would turn into 16777216.
  if (*value < 1 || *value > kLargestWholeVariant) {
    throw RowProblem(ColumnProblem("variant", cell, Tr("is outside 1 to {1}", kLargestWholeVariant)));
  }
  const auto variant = static_cast<float>(*value);
  if (const auto refusal = ShowRefusal(program, variant)) throw RowProblem(ColumnProblem("variant", cell, *refusal));
  return variant;
}

// Two rows with the same key get the same assignment.
using AssignmentKey = std::tuple<int, int, float>;

// Faculty and group count only for a program that takes three numbers. There 1, 2, 7 and 1, 3, 7
// differ; for another program both rows share the key 0, 0, 7.
AssignmentKey KeyOf(const LabProgram& program, const Assignment& a) {
  if (program.ThreeNumbers()) return {a.faculty, a.group, a.variant};
  return {0, 0, a.variant};
}

}  // namespace

Roster ReadRoster(const LabProgram& program, const std::vector<CsvRow>& rows, const RosterSettings& settings) {
  if (rows.empty()) throw std::invalid_argument(Tr("the file has no header line"));
  const Columns columns = FindColumns(program, rows.front(), settings);
  Roster roster;
  roster.completed = rows;
  // A class list without variants yet has every one to give, in a column the completed roster
  // gains at the end (a refused row stays as it stood).
  const std::string blank;
  const std::size_t header = rows.front().cells.size();
  const std::size_t variantAt = columns.variant >= 0 ? static_cast<std::size_t>(columns.variant) : header;
  // The address comparison picks out the header row, which gets the column's name. With a header
  // of three cells the new cell has index 3, the value variantAt already holds.
  if (columns.variant < 0) {
    for (CsvRow& row : roster.completed) {
      if (row.cells.size() == header) row.cells.push_back(&row == &roster.completed.front() ? "variant" : "");
    }
  }
  std::vector<std::size_t> blanks;  // indexes into entries
  // The index into rows for each entry, needed because refused rows make the two counts drift
  // apart: with row 1 refused, entry 0 comes from row 2.
  std::vector<std::size_t> rowOfEntry;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (row.cells.size() != rows.front().cells.size()) {
      roster.refused.push_back({row.line, TrPlural("has {1} cell, the header has {2}", "has {1} cells, the header has {2}",
                                                   static_cast<long>(row.cells.size()), row.cells.size(),
                                                   rows.front().cells.size())});
      continue;
    }
    // Each cell is read on its own, so that every bad one of the row is named.
    std::vector<std::string> problems;
    const auto read = [&problems](const auto& readCell) {
      try {
        readCell();
      } catch (const std::runtime_error& problem) {  // RowProblem, or UsageError of a number
        problems.push_back(problem.what());
      }
    };
    RosterEntry entry;
    entry.line = row.line;
    entry.student.name = Trimmed(row.cells[static_cast<std::size_t>(columns.student)]);
    entry.student.group = Trimmed(row.cells[static_cast<std::size_t>(columns.group)]);
    if (entry.student.name.empty()) problems.push_back(Tr("column {1}: the name is blank", Quoted("student")));
    const std::string& variant = columns.variant >= 0 ? row.cells[variantAt] : blank;
    if (program.ThreeNumbers()) {
      const std::string faculty = columns.faculty >= 0 ? row.cells[static_cast<std::size_t>(columns.faculty)] : "";
      // A faculty written in the row wins over the one in the settings, which serves for a blank
      // cell or a missing column.
      read([&] {
        entry.assignment.faculty =
            Trimmed(faculty).empty() && settings.faculty ? *settings.faculty : Whole16("faculty", faculty);
      });
      read([&] { entry.assignment.group = Whole16("group", row.cells[static_cast<std::size_t>(columns.group)]); });
    }
    entry.assigned = Trimmed(variant).empty();
    if (!entry.assigned) {
      read([&] {
        entry.assignment.variant = program.ThreeNumbers() ? Whole16("variant", variant) : FrameVariant(program, variant);
      });
    }
    // One problem keeps the whole row out of entries, and so its variant out of the used numbers
    // below.
    if (!problems.empty()) {
      for (std::string& problem : problems) roster.refused.push_back({row.line, std::move(problem)});
      continue;
    }
    if (entry.assigned) blanks.push_back(roster.entries.size());
    roster.entries.push_back(entry);
    rowOfEntry.push_back(r);
  }
  std::set<AssignmentKey> used;
  // The pointers hold only while entries neither grows nor shrinks, so the erasing has to stay
  // behind the loop that uses them.
  std::map<AssignmentKey, const RosterEntry*> firstWith;
  for (const RosterEntry& entry : roster.entries) {
    if (entry.assigned) continue;
    const AssignmentKey key = KeyOf(program, entry.assignment);
    used.insert(key);
    const auto [at, fresh] = firstWith.emplace(key, &entry);
    if (!fresh) {
      roster.duplicates.push_back({entry.line, Tr("variant {1} is also the variant of line {2} ({3})",
                                                  VariantText(entry.assignment.variant), at->second->line,
                                                  at->second->student.name)});
    }
  }
  const float last = program.ThreeNumbers() ? 32767.0f : static_cast<float>(kLargestWholeVariant);
  // Where the search for a free number goes on, per faculty and group: the numbers below it are
  // taken, so every number is looked at once over all the blanks.
  std::map<std::pair<int, int>, float> searchFrom;
  for (const std::size_t e : blanks) {
    RosterEntry& entry = roster.entries[e];
    // The first blank of a faculty and group starts at settings.first, a later one where the last
    // search stopped. Without three numbers these two fields are not read from the file, so all
    // blanks share one search.
    const auto [from, fresh] = searchFrom.emplace(std::pair{entry.assignment.faculty, entry.assignment.group}, settings.first);
    float v = from->second;
    for (;; v += 1) {
      entry.assignment.variant = v;
      // Stops at a free number or just past the end. With first 1, the numbers 1, 2 and 4 in use
      // and no refusal, one blank gets 3 and the next 5.
      if (v > last || (!used.count(KeyOf(program, entry.assignment)) && !ShowRefusal(program, v))) break;
    }
    from->second = v;
    // The entry keeps a variant above last, which is the mark the erasing below goes by. Removing
    // it here would shift the indexes held in blanks and rowOfEntry.
    if (v > last) {
      roster.refused.push_back(
          {entry.line, Tr("column {1}: no variant number from {2} up is free", Quoted("variant"), VariantText(settings.first))});
      continue;
    }
    // The next search of this group starts at this very number, so it must count as used by then.
    used.insert(KeyOf(program, entry.assignment));
    roster.completed[rowOfEntry[e]].cells[variantAt] = VariantText(v);
  }
  // A row refused here leaves the accepted ones.
  std::erase_if(roster.entries, [last](const RosterEntry& entry) { return entry.assignment.variant > last; });
  // Problems from the search for numbers were added after those of the reading, so file order is
  // restored here. A stable sort keeps one row's problems in the order they were found.
  std::stable_sort(roster.refused.begin(), roster.refused.end(),
                   [](const RosterProblem& a, const RosterProblem& b) { return a.line < b.line; });
  return roster;
}

std::string CompletedRosterCsv(const Roster& roster, char separator) {
  std::string csv;
  for (const CsvRow& row : roster.completed) {
    std::vector<std::string> cells;
    for (const std::string& cell : row.cells) cells.push_back(SpreadsheetText(cell));
    csv += CsvLine(cells, separator);
  }
  return csv;
}

}  // namespace labkit

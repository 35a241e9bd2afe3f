// A group's roster for the sheets: one row per student with the student's name, group and
// variant number (newtonsys also the faculty), from the rows of a CSV file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/csv_table.h"
#include "sheets/sheet.h"

namespace labkit {

struct RosterEntry {
  int line = 0;
  Student student;
  Assignment assignment;
  bool assigned = false;  // the variant cell was blank and the variant was given here
};

struct RosterProblem {
  int line = 0;
  std::string message;  // without the file name: `column "variant": "abc" is not a whole number`
};

struct Roster {
  std::vector<RosterEntry> entries;  // the accepted rows, in file order
  std::vector<RosterProblem> refused;  // the refused rows' problems, each on its own (a row may have several)
  std::vector<RosterProblem> duplicates;
  // The file's rows with every blank variant filled in; refused rows as they stood.
  std::vector<CsvRow> completed;
};

struct RosterSettings {
  float first = 1;                         // the first variant number given to a blank cell
  std::optional<std::int16_t> faculty;     // newtonsys: for a roster without a faculty column
};

// The columns, found by their header names in any order and case: "student" (or "name"),
// "group", "variant", and for newtonsys "faculty" (unless the settings give it). Other
// columns are kept in the completed roster and otherwise ignored. A roster without "variant"
// has every variant blank, and its completed roster gains that column at the end. Throws
// std::invalid_argument when the header lacks another column (the whole file is unusable).
//
// A blank variant cell gets the smallest variant number from `first` up that no other row of
// the same group uses (newtonsys: of the same faculty and group) and that the program can show
// (never the check-mode code of a program with a check), in the order of the rows.
Roster ReadRoster(const LabProgram& program, const std::vector<CsvRow>& rows, const RosterSettings& settings);

// The completed roster as CSV with the given separator.
std::string CompletedRosterCsv(const Roster& roster, char separator);

}  // namespace labkit

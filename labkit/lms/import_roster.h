// The roster that ties a class's rows to a learning platform's students: the sheets' roster
// (student, group, variant) with the platform's identifiers beside them.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/csv_table.h"

namespace labkit {

// What names one student to the class file and to the platforms.
struct StudentIds {
  std::string student, group, id, email, username;
  const std::string* Field(const std::string& column) const;  // "id", "email" or "username"
};

// A student as the class file's rows and the roster both name one: (variant, name), for a hash map.
using VariantStudent = std::pair<float, std::string>;
struct VariantStudentHash {
  std::size_t operator()(const VariantStudent& key) const {
    return std::hash<float>{}(key.first) * 31 + std::hash<std::string>{}(key.second);
  }
};

struct RosterStudent {
  int line = 0;
  std::optional<float> variant;  // none for a blank or unreadable cell
  StudentIds ids;
};

struct ImportRoster {
  std::vector<std::string> identityColumns;  // of id, email, username: those the file has
  bool hasVariant = false;
  std::vector<RosterStudent> students;  // in file order
};

// The columns by their names in any case: "student" (or "name"), "variant", "group" and the
// identifiers "id", "email", "username"; others are ignored. Throws std::invalid_argument
// (with "LINE: " where a row is at fault) for a header without "student", a header with
// neither "variant" nor an identifier, and an identifier or a (variant, student) repeated:
// either would give one student's points to another.
ImportRoster ReadImportRoster(const CsvTable& table);

}  // namespace labkit

// The grade import file of each learning platform, in the shape its importer documents:
//   Moodle       an identifier (ID number, else e-mail address), the grade column named for the
//                assignment, a feedback column; comma-separated, decimal point.
//   Canvas       Student, ID, SIS User ID, SIS Login ID, Section, "ASSIGNMENT (ID)", a Points
//                Possible row; decimal point, no thousands separator.
//   Blackboard   Username, "NAME [Total Pts: N] |ID"; tab-separated, or comma-separated with
//                every cell quoted.
//   Brightspace  OrgDefinedId and/or Username (each cell after "#", as its export writes them),
//                "ITEM Points Grade", End-of-Line Indicator ("#").
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lms/student_matching.h"

namespace labkit {

enum class Platform { Moodle, Canvas, Blackboard, Brightspace };

std::optional<Platform> PlatformNamed(std::string_view name);
// "moodle, canvas, blackboard, brightspace".
std::string PlatformNames();

// The identifier columns (of id, email, username) the platform's file is written with, of
// those `available`. Throws std::invalid_argument naming what the platform needs when
// none serves.
std::vector<std::string> PlatformIdentifiers(Platform platform, const std::vector<std::string>& available);

struct ImportSettings {
  Platform platform = Platform::Moodle;
  std::string assignment;  // the grade column's name
  std::string columnId;    // Canvas's assignment id, Blackboard's column id; may be empty
  bool commaSeparated = false;  // Blackboard: comma file, every cell quoted (else tabs)
  std::vector<std::string> identifiers;  // from PlatformIdentifiers
};

// The file, its grade cells the rows' points (not a percentage).
std::string ImportFile(const ImportSettings& settings, const std::vector<ImportRow>& rows);

}  // namespace labkit

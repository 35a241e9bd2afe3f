/*
 * Writes matched rows as the text of a platform's import file. PlatformIdentifiers picks the
 * identifier columns from those at hand, and its result has to be in the settings before
 * ImportFile runs, because the Moodle and Brightspace writers choose their columns by it.
 * ImportFile hands the rows to one writer per platform, which puts out the header and then a line
 * per row in the order given. The names a user may give for a platform come from one table.
 */
#include "lms/import_files.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "grade/answer_points.h"
#include "io/csv_table.h"
#include "language/texts.h"

namespace labkit {
namespace {

// Both the lookup and the list of names walk this table, so an entry added here reaches both; the
// array's size has to grow with it.
constexpr std::array<std::pair<std::string_view, Platform>, 4> kPlatforms{{{"moodle", Platform::Moodle},
                                                                          {"canvas", Platform::Canvas},
                                                                          {"blackboard", Platform::Blackboard},
                                                                          {"brightspace", Platform::Brightspace}}};

bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Moodle(const ImportSettings& s, const std::vector<ImportRow>& rows) {
  // The first identifier decides both the heading and the cell taken from each row, so the two
  // cannot disagree. The list must not be empty.
  const bool byId = s.identifiers.front() == "id";
  std::string file = CsvLine({byId ? "ID number" : "Email address", "Full name", s.assignment,
                              s.assignment + " feedback"},
                             ',');
  for (const ImportRow& row : rows) {
    // The line of CsvLine, written in place: the feedback is long.
    AppendCsvCell(file, *row.ids.Field(s.identifiers.front()), ',');
    file += ',';
    AppendCsvCell(file, row.ids.student, ',');
    file += ',';
    AppendCsvCell(file, PointsText(row.points), ',');
    file += ',';
    AppendCsvCell(file, row.feedback, ',');
    file += '\n';
  }
  return file;
}

std::string Canvas(const ImportSettings& s, const std::vector<ImportRow>& rows) {
  // Assignment "Lab 1" with column id "345" is headed "Lab 1 (345)"; without an id the bare name
  // stands.
  const std::string column = s.assignment + (s.columnId.empty() ? "" : " (" + s.columnId + ")");
  std::string file = CsvLine({"Student", "ID", "SIS User ID", "SIS Login ID", "Section", column}, ',');
  // The column has one total for all students, so the largest maximum is taken: rows of 10 and 12
  // give 12, no rows give 0.
  double maximum = 0;
  for (const ImportRow& row : rows) maximum = std::max(maximum, row.maximum);
  // Four empty cells stand between the label and the points, which puts the total under the grade
  // column, the sixth.
  file += CsvLine({"    Points Possible", "", "", "", "", PointsText(maximum)}, ',');
  for (const ImportRow& row : rows) {
    // SIS User ID stays empty. The id or the username may be empty too, as GradebookImport::Finish
    // asks for only one of them.
    file += CsvLine({row.ids.student, row.ids.id, "", row.ids.username, row.ids.group, PointsText(row.points)}, ',');
  }
  return file;
}

// Every cell quoted, quotes doubled.
std::string AllQuoted(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) {
    std::string quoted;
    for (char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    // After the first cell `line` holds at least its two quotes, so an empty first cell still gets
    // a comma after it.
    line += (line.empty() ? "\"" : ",\"") + quoted + "\"";
  }
  return line + "\n";
}

// A tab file's cell cannot hold a tab or a line break: each becomes a blank.
std::string TabLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    std::string cell = cells[i];
    std::replace_if(cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    // The index decides about the tab, not whether `line` is empty: an empty first cell adds
    // nothing to the line, and its tab would be lost.
    line += (i ? "\t" : "") + cell;
  }
  return line + "\n";
}

std::string Blackboard(const ImportSettings& s, const std::vector<ImportRow>& rows) {
  double maximum = 0;
  for (const ImportRow& row : rows) maximum = std::max(maximum, row.maximum);
  const std::string column =
      s.assignment + " [Total Pts: " + PointsText(maximum) + "]" + (s.columnId.empty() ? "" : " |" + s.columnId);
  // The header and the rows go through the same function, so they share one separator and one way
  // of quoting.
  auto line = [&](const std::vector<std::string>& cells) { return s.commaSeparated ? AllQuoted(cells) : TabLine(cells); };
  std::string file = line({"Username", column});
  for (const ImportRow& row : rows) file += line({row.ids.username, PointsText(row.points)});
  return file;
}

std::string Brightspace(const ImportSettings& s, const std::vector<ImportRow>& rows) {
  std::vector<std::string> head;
  // The tests for id and username are repeated for each row in the same order, which keeps the
  // cells under their headings.
  if (Has(s.identifiers, "id")) head.emplace_back("OrgDefinedId");
  if (Has(s.identifiers, "username")) head.emplace_back("Username");
  head.push_back(s.assignment + " Points Grade");
  head.emplace_back("End-of-Line Indicator");
  std::string file = CsvLine(head, ',');
  for (const ImportRow& row : rows) {
    std::vector<std::string> cells;
    // The "#" is written even before an empty identifier: id 0042 gives "#0042", a blank one just
    // "#".
    if (Has(s.identifiers, "id")) cells.push_back("#" + row.ids.id);
    if (Has(s.identifiers, "username")) cells.push_back("#" + row.ids.username);
    cells.push_back(PointsText(row.points));
    cells.emplace_back("#");
    file += CsvLine(cells, ',');
  }
  return file;
}

}  // namespace

std::optional<Platform> PlatformNamed(std::string_view name) {
  for (const auto& [platformName, platform] : kPlatforms) {
    // The comparison is exact, so "Moodle" with a capital finds nothing.
    if (platformName == name) return platform;
  }
  return std::nullopt;
}

std::string PlatformNames() {
  std::string names;
  for (const auto& [name, platform] : kPlatforms) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

// Returns at least one name or throws; code that takes the front of the list relies on that.
std::vector<std::string> PlatformIdentifiers(Platform platform, const std::vector<std::string>& available) {
  switch (platform) {
    case Platform::Moodle:
      // Moodle's file has a single identifier column, so the email is used only when there is no
      // id.
      if (Has(available, "id")) return {"id"};
      if (Has(available, "email")) return {"email"};
      throw std::invalid_argument(Tr("moodle matches students on their ID number or e-mail address: give an id or email column"));
    case Platform::Canvas:
      // Both names are returned even when only one column is there: the file has a place for each,
      // and the one that lacks a column stays empty.
      if (Has(available, "id") || Has(available, "username")) return {"id", "username"};
      throw std::invalid_argument(Tr("canvas matches students on their ID or SIS Login ID: give an id or username column"));
    case Platform::Blackboard:
      if (Has(available, "username")) return {"username"};
      throw std::invalid_argument(Tr("blackboard matches students on their username: give a username column"));
    case Platform::Brightspace:
      // Brightspace is handled after the switch because it can use either column or both.
      break;
  }
  std::vector<std::string> chosen;
  if (Has(available, "id")) chosen.emplace_back("id");
  if (Has(available, "username")) chosen.emplace_back("username");
  if (chosen.empty()) {
    throw std::invalid_argument(Tr("brightspace matches students on their OrgDefinedId or Username: give an id or username column"));
  }
  return chosen;
}

std::string ImportFile(const ImportSettings& settings, const std::vector<ImportRow>& rows) {
  switch (settings.platform) {
    case Platform::Moodle:
      return Moodle(settings, rows);
    case Platform::Canvas:
      return Canvas(settings, rows);
    case Platform::Blackboard:
      return Blackboard(settings, rows);
    case Platform::Brightspace:
      break;
  }
  return Brightspace(settings, rows);
}

}  // namespace labkit

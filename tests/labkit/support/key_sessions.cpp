/*
 * Takes the ready-made answer rows of labkit's JSON key and puts them through both the real check
 * program and labkit's grading. KeyDocument fetches the key; CheckSession turns its rows into
 * typed input, which RunCheck feeds to the program and from whose output PrintedResiduals takes
 * the results; ClassCsv turns the same rows into a class table. ExpectExactRowsScoreZero joins
 * these steps, so both routes start from one document.
 */
#include "key_sessions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "io/csv_table.h"
#include "program_table.h"
#include "document/single_forms.h"
#include "task_loop.h"
#include "tool_runner.h"

namespace labkit_test {
nlohmann::json KeyDocument(const std::string& program, const std::string& list) {
  const ToolRun run = RunLabkit({"key", program, list, "--format", "json"});
  // A failed run is recorded but does not stop the function here; output that is not JSON then
  // makes parse throw.
  EXPECT_EQ(run.status, 0) << run.errors;
  return nlohmann::json::parse(run.output);
}

std::string CheckSession(const nlohmann::json& document, bool exact) {
  const std::string code = std::to_string(static_cast<long>(frame::CheckModeCode())) + "\n";
  std::string session;
  for (const auto& key : document["variants"]) {
    for (const auto& row : key["ready_rows"]) {
      session += code + labkit::VariantText(key["variant"].get<float>()) + "\n";
      for (const std::string value : row[exact ? "exact" : "plain"]) {
        // A blank value has no line in the session, though its column still gets an empty cell in
        // ClassCsv.
        if (!value.empty()) session += value + "\n";
      }
    }
  }
  return session + "0\n";
}

hardening::ChildRun RunCheck(const nlohmann::json& document, bool exact) {
  return hardening::RunChild(hardening::Program(document["program"]).binary, CheckSession(document, exact),
                             std::chrono::milliseconds(120000));
}

std::vector<std::string> PrintedResiduals(const hardening::ChildRun& run) {
  std::vector<std::string> residuals;
  for (const auto& page : run.Pages()) {
    for (const std::string& row : page) {
      // The label is sought without its first letter, so a capital or a small one matches alike.
      const std::size_t label = row.find("евязка");
      if (label == std::string::npos) continue;
      // The value follows the first "= " after the label, and a row with the label must have one;
      // blanks on both sides are cut, so "=  0  " gives "0".
      std::string text = row.substr(row.find("= ", label) + 2);
      text.erase(0, text.find_first_not_of(' '));
      residuals.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
  }
  return residuals;
}

std::string ClassCsv(const nlohmann::json& document, bool exact) {
  std::vector<std::string> columns;
  for (const auto& key : document["variants"]) {
    for (const auto& row : key["ready_rows"]) {
      for (const std::string column : row["columns"]) {
        // Columns are collected in order of first appearance: rows with columns a, b and a, c give
        // the header student, variant, a, b, c, and the second row's b stays empty.
        if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
      }
    }
  }
  std::vector<std::string> header{"student", "variant"};
  header.insert(header.end(), columns.begin(), columns.end());
  std::string csv = labkit::CsvLine(header, ',');
  int student = 0;
  for (const auto& key : document["variants"]) {
    for (const auto& row : key["ready_rows"]) {
      std::vector<std::string> cells(header.size());
      cells[0] = "student " + std::to_string(++student);
      cells[1] = labkit::VariantText(key["variant"].get<float>());
      for (std::size_t i = 0; i < row["columns"].size(); ++i) {
        // The search finds every name, as the first pass put each column into the header.
        const auto at = std::find(header.begin(), header.end(), row["columns"][i].get<std::string>());
        cells[static_cast<std::size_t>(at - header.begin())] = row[exact ? "exact" : "plain"][i];
      }
      csv += labkit::CsvLine(cells, ',');
    }
  }
  return csv;
}

std::size_t ReadyRowCount(const nlohmann::json& document) {
  std::size_t count = 0;
  for (const auto& key : document["variants"]) count += key["ready_rows"].size();
  return count;
}

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.program; }

void ExpectExactRowsScoreZero(const CheckCase& c, const std::string& list) {
  const nlohmann::json document = KeyDocument(c.program, list);
  const std::size_t rows = ReadyRowCount(document);
  ASSERT_GT(rows, 0u);
  const hardening::ChildRun check = RunCheck(document, true);
  ASSERT_EQ(check.status, 0) << check.Describe();
  const std::vector<std::string> residuals = PrintedResiduals(check);
  // A missing or extra residual has to fail here, since the loop below compares only what was
  // printed.
  ASSERT_EQ(residuals.size(), rows * c.residualsPerRow);
  for (std::size_t i = 0; i < residuals.size(); ++i) EXPECT_EQ(residuals[i], "0") << "residual " << i;

  TemporaryFolder folder;
  folder.Write("class.csv", ClassCsv(document, true));
  const ToolRun graded = RunLabkit({"grade", c.program, "class.csv", "--format", "json"}, "", folder.path());
  ASSERT_EQ(graded.status, 0) << graded.errors;
  const nlohmann::json grades = nlohmann::json::parse(graded.output);
  ASSERT_EQ(grades["rows"].size(), rows);
  for (const auto& row : grades["rows"]) {
    for (const auto& [column, residual] : row["residuals"].items()) {
      EXPECT_EQ(residual["value"], 0.0) << row["student"] << " " << column;
    }
    // The key's own answers earn every point, a value the check skips included.
    EXPECT_EQ(row["points"], row["max_points"]) << row["student"];
  }
}


}  // namespace labkit_test

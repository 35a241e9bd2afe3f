// A key's ready rows as a student would hand them in: typed into the real check mode, or as a
// class file for labkit grade.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"

namespace labkit_test {

// The key document of `labkit key PROGRAM LIST --format json` (the test fails when it cannot run).
nlohmann::json KeyDocument(const std::string& program, const std::string& list);

// Every ready row of the document, typed into one check-mode session: the check code, the
// variant, the row's values in their exact (or plain) forms; then variant 0.
std::string CheckSession(const nlohmann::json& document, bool exact);
// The real program of the document run on that session.
hardening::ChildRun RunCheck(const nlohmann::json& document, bool exact);
// The text after each residual label of the check's pages, in order.
std::vector<std::string> PrintedResiduals(const hardening::ChildRun& run);

// The ready rows as a class file in the comma style, one student per row.
std::string ClassCsv(const nlohmann::json& document, bool exact);
// How many ready rows the document holds.
std::size_t ReadyRowCount(const nlohmann::json& document);

// A checked program and the residuals its check prints for one ready row.
struct CheckCase {
  std::string program;
  std::size_t residualsPerRow;
};
void PrintTo(const CheckCase& c, std::ostream* os);
inline const CheckCase kCheckCases[] = {{"odesolve", 2}, {"rootfind", 3}, {"extremum", 1}, {"expdata", 2}};

// The key's exact ready rows of the variants of `list` typed into the real check mode and
// graded by labkit grade as a class file: residual 0 in each (GoogleTest assertions).
void ExpectExactRowsScoreZero(const CheckCase& c, const std::string& list);

}  // namespace labkit_test

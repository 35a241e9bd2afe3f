// The same variant numbers and options mean the same in every command: key, trace, sheets and
// grade accept them or refuse them (status 2) alike, for every program each command serves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_runner.h"

namespace {

using labkit_test::RunLabkit;
using labkit_test::TemporaryFolder;
using labkit_test::ToolRun;
using Arguments = std::vector<std::string>;

const Arguments kFacultyAndGroup{"--faculty", "3", "--group", "21"};

struct Case {
  std::string variants;
  Arguments options;
  bool frameTakes, newtonsysTakes;
};

// A list of more than one number is for key and sheets alone: trace and grade take one.
bool IsOneNumber(const std::string& variants) {
  for (std::size_t i = 1; i < variants.size(); ++i) {
    if (variants[i] == '-' && variants[i - 1] >= '0' && variants[i - 1] <= '9') return false;  // a range
  }
  return variants.find(',') == std::string::npos;
}

const std::vector<Case> kCases{
    {"7", {}, true, false},
    {"2.5", {}, true, false},
    {"1-3", {}, true, false},
    {"0", {}, false, false},
    {"1E-45", {}, false, false},
    {"5-1", {}, false, false},
    {"7", kFacultyAndGroup, false, true},
    {"0", kFacultyAndGroup, false, true},
    {"-2", kFacultyAndGroup, false, true},
    {"-3--1", kFacultyAndGroup, false, true},
    {"2.5", kFacultyAndGroup, false, false},
    {"40000", kFacultyAndGroup, false, false},
    {"5-1", kFacultyAndGroup, false, false},
    {"7", {"--faculty", "3"}, false, false},
};

struct Program {
  std::string name;
  bool traced, graded;
  Arguments start;  // trace's start data
};

const std::vector<Program> kPrograms{
    {"expdata", false, true, {}},      {"extremum", true, true, {}}, {"linsys", true, false, {}},
    {"newtonsys", true, false, {}},    {"odesolve", false, true, {}},
    {"rootfind", true, true, {"--method", "tangents", "3"}},
};

// Accepted: status 0; refused: status 2 with one line saying why. Grade's variant is a cell of
// its template's row: a refused one refuses the row (status 1).
void ExpectOutcome(const std::string& what, const ToolRun& run, bool takes, int refusedStatus = 2) {
  EXPECT_EQ(run.status, takes ? 0 : refusedStatus) << what << "\n" << run.errors;
  if (!takes) {
    EXPECT_FALSE(run.errors.empty()) << what;
  }
}

TEST(ProgramOptions, EveryCommandTakesOrRefusesTheSameVariantsAndOptions) {
  const TemporaryFolder folder;
  const std::string out = folder.File("out");
  for (const Program& p : kPrograms) {
    std::string templateRow;
    if (p.graded) {
      // The template's example row, taken in from its comment line.
      templateRow = RunLabkit({"grade", p.name, "--template"}).output;
      templateRow.erase(templateRow.find("\n# ") + 1, 2);
    }
    for (const Case& c : kCases) {
      const bool takes = p.name == "newtonsys" ? c.newtonsysTakes : c.frameTakes;
      const std::string what = p.name + " " + c.variants + (c.options.empty() ? "" : " " + c.options.front());
      const auto run = [&](Arguments args) {
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-o", out});
        return RunLabkit(args);
      };
      ExpectOutcome("key " + what, run({"key", p.name, c.variants}), takes);
      ExpectOutcome("sheets " + what, run({"sheets", p.name, c.variants, "-f", "text"}), takes);
      if (!IsOneNumber(c.variants)) continue;
      if (p.traced) {
        Arguments args{"trace", p.name, c.variants};
        args.insert(args.end(), p.start.begin(), p.start.end());
        ExpectOutcome("trace " + what, run(args), takes);
      }
      if (!p.graded) continue;
      if (!c.options.empty()) {
        ExpectOutcome("grade " + what, run({"grade", p.name, folder.File("class.csv")}), false);
        continue;
      }
      // The template's example row with this variant.
      const std::size_t line = templateRow.find('\n') + 1;
      const std::size_t from = templateRow.find(',', line) + 1, to = templateRow.find(',', from);
      folder.Write("class.csv", templateRow.substr(0, from) + c.variants + templateRow.substr(to));
      ExpectOutcome("grade " + what, RunLabkit({"grade", p.name, folder.File("class.csv")}), takes, 1);
    }
  }
}

}  // namespace

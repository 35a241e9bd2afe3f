// The self-check page's answers: where a table first goes wrong, the rows after it that follow,
// the cell that cannot be read, the refused task, and never a value the method computes.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "../fixtures/hand_bisection_tables.h"
#include "io/csv_table.h"
#include "trace/trace_self_check.h"

namespace labkit {
namespace {

// The fixture with one cell replaced: `row` counts the rows below the header from 0.
std::string Planted(std::string csv, int row, int column, const std::string& text) {
  CsvTable table = ReadCsv(csv);
  table.rows[static_cast<std::size_t>(row) + 1].cells[static_cast<std::size_t>(column)] = text;
  std::string out;
  for (const CsvRow& line : table.rows) out += CsvLine(line.cells, ',');
  return out;
}

nlohmann::json SelfChecked(const std::string& csv, const std::string& method = "bisection") {
  const TraceRequest request{"rootfind", "2", method, {"0", "2"}, "", ""};
  return nlohmann::json::parse(SelfCheckJson(request, ReadCsv(csv)));
}

TEST(SelfCheck, TellsTheFirstSlipAndTheRowsFollowingItWithoutAnyValue) {
  struct Case {
    int row, column;
    const char* text;
    nlohmann::json firstSlip;
    nlohmann::json cause;
    int following;
  };
  const Case cases[] = {
      // B = 2.500 in row 3: X of that row follows from it no more; rows 4 to 8 follow from row 3.
      {2, 3, "2.500", {{"n", 3}, {"column", "B"}}, nullptr, 5},
      // f(X) of row 2 with the wrong sign: row 3 keeps the wrong half then, and its A and B slip.
      {1, 5, "-0.487", {{"n", 2}, {"column", "f(X)"}}, "sign", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const nlohmann::json answer = SelfChecked(Planted(kVariant2Printed3Decimals, c.row, c.column, c.text));
    EXPECT_EQ(answer["data"], "printed");
    EXPECT_EQ(answer["first_slip"]["n"], c.firstSlip["n"]);
    EXPECT_EQ(answer["first_slip"]["column"], c.firstSlip["column"]);
    EXPECT_EQ(answer["first_slip"]["cause"], c.cause);
    EXPECT_EQ(answer["counts"]["rows_following_after_first_slip"], c.following);
    EXPECT_EQ(answer["correct"], false);
    EXPECT_EQ(answer.dump().find("expected"), std::string::npos);
  }
  const nlohmann::json right = SelfChecked(kVariant2Printed3Decimals);
  EXPECT_TRUE(right["first_slip"].is_null());
  EXPECT_EQ(right["correct"], true);
}

TEST(SelfCheck, MarksTheCellsThatCannotBeReadAndRefusesATaskWithItsReason) {
  // Each cell the reader refuses, with its own reason; a row's number out of order among them.
  const nlohmann::json unreadable =
      SelfChecked(Planted(Planted(Planted(kVariant2Printed3Decimals, 1, 2, "1.5.0"), 4, 7, " "), 6, 0, "9"));
  EXPECT_EQ(unreadable["unreadable"],
            (nlohmann::json{{{"row", 1}, {"column", "X"}, {"reason", "is not a number"}},
                            {{"row", 4}, {"column", "B - A"}, {"reason", "is empty: every cell of the table is needed"}},
                            {{"row", 6}, {"column", "N"},
                             {"reason", "should be 7: the rows count from 1 in the order of the file"}}}));
  EXPECT_FALSE(unreadable.contains("first_slip"));

  const nlohmann::json refused = SelfChecked(kVariant2Printed3Decimals, "halving");
  EXPECT_NE(refused["error"].get<std::string>().find("\"halving\""), std::string::npos);
  // odesolve's runs: one n, and no start data but the variant's own.
  for (const TraceRequest& task : {TraceRequest{"odesolve", "2", "simple", {}, "", "", ""},
                                   TraceRequest{"odesolve", "2", "simple", {}, "", "", "5"},
                                   TraceRequest{"odesolve", "2", "simple", {"0.5"}, "", "", "4"}}) {
    SCOPED_TRACE(task.steps);
    EXPECT_TRUE(nlohmann::json::parse(SelfCheckHeadJson(task)).contains("error"));
  }
}

TEST(SelfCheck, HeadIsTheColumnsTheStudentWrites) {
  const TraceRequest request{"linsys", "1", "gauss-seidel", {}, "", ""};
  const nlohmann::json head = nlohmann::json::parse(SelfCheckHeadJson(request));
  EXPECT_EQ(head["columns"], (nlohmann::json{"x1", "x2", "x3", "x4", "max change"}));
  EXPECT_EQ(head["first_n"], 0);
  EXPECT_TRUE(head["rows"].is_null());

  // An Euler table has its rows N = 0 ... n - 1 and a last row of X and Y alone.
  const TraceRequest euler{"odesolve", "2", "modified", {}, "", "", "20"};
  const nlohmann::json table = nlohmann::json::parse(SelfCheckHeadJson(euler));
  EXPECT_EQ(table["columns"],
            (nlohmann::json{"X", "Y", "f(x,y)", "x1=x+h/2", "y1=y+h*f(x,y)/2", "f(x1,y1)", "h*f(x1,y1)"}));
  EXPECT_EQ(table["first_n"], 0);
  EXPECT_EQ(table["rows"], 21);
  EXPECT_EQ(table["closing_columns"], (nlohmann::json{"X", "Y"}));
}

TEST(SelfCheck, ListsEachProgramWithTheFieldsItsTaskTakes) {
  const nlohmann::json programs = nlohmann::json::parse(SelfCheckProgramsJson());
  std::map<std::string, nlohmann::json> byName;
  for (const nlohmann::json& program : programs) byName[program["name"]] = program;
  ASSERT_EQ(byName.size(), TracedPrograms().size());
  EXPECT_EQ(byName["odesolve"]["steps"], (nlohmann::json{"4", "20"}));
  EXPECT_EQ(byName["odesolve"]["typed_start"], false);
  EXPECT_EQ(byName["odesolve"]["methods"][1]["id"], "modified");
  EXPECT_EQ(byName["rootfind"]["steps"], nlohmann::json::array());
  EXPECT_EQ(byName["rootfind"]["typed_start"], true);
  EXPECT_EQ(byName["newtonsys"]["faculty_and_group"], true);
}

}  // namespace
}  // namespace labkit

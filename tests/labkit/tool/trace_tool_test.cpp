// labkit trace as users meet it: start data the check would refuse, tables that cannot be read,
// the remarks of methods that fail, statuses and output that appears whole or not at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "../fixtures/hand_bisection_tables.h"
#include "../fixtures/hand_cause_tables.h"
#include "../fixtures/hand_euler_tables.h"
#include "root_checks.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

const std::string kTangents =
    "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.287,7.027,-0.183\n"
    "3,2.407,0.225,4.616,-0.049\n4,2.358,0.014,4.005,-0.003\n";
const std::string kSlipped =
    "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.287,7.027,-0.183\n"
    "3,2.407,0.252,4.616,-0.055\n4,2.352,-0.010,3.931,0.003\n";
const std::vector<std::string> kTangentArgs{"trace", "rootfind", "2", "--method", "tangents", "3", "--table"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The table (a CSV without quotes past its header) with 0.5 added to one cell, written to 3
// decimals: the cell `column` after N of the line `line` (0 the header).
std::string Planted(const std::string& table, std::size_t line, std::size_t column) {
  std::istringstream lines(table);
  std::string planted;
  std::size_t k = 0;
  for (std::string text; std::getline(lines, text); ++k) {
    if (k == line) {
      std::vector<std::string> cells;
      std::istringstream row(text + ",");  // the last cell too, where it is empty
      for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
      char value[32];
      std::snprintf(value, sizeof value, "%.3f", std::stod(cells[column + 1]) + 0.5);
      cells[column + 1] = value;
      text.clear();
      for (std::size_t c = 0; c < cells.size(); ++c) text += (c ? "," : "") + cells[c];
    }
    planted += text + "\n";
  }
  return planted;
}

TEST(TraceTool, HelpStatesTheRuleTheColumnsAndTheStatuses) {
  const ToolRun help = RunLabkit({"trace", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"one step of the method from the student's own previous row", "half a unit in the last",
                           "f'(X)", "X1-X0", "|grad F|", "dx1", "h*f(x1,y1)", "N = 1 for rootfind",
                           "N = n holding X and Y", "--n", "carried", "the half without the sign change kept",
                           "Exit status", "Examples"}) {
    EXPECT_TRUE(Has(help.output, part)) << part;
  }
}

// The tables printed from start data are for a terminal of 80 columns in either language, the
// paragraphs of the task and the method's rule too.
TEST(TraceTool, TheTablesTextFitsEightyColumnsInEachLanguage) {
  ExpectEightyColumnsInEachLanguage({{"trace", "rootfind", "2", "0", "2", "3", "2", "3"},
                                     {"trace", "odesolve", "2"},
                                     {"trace", "extremum", "6", "0.5", "-1"},
                                     {"trace", "linsys", "1"},
                                     {"trace", "newtonsys", "--faculty", "3", "--group", "21", "7"}});
  // The task's own lines stay lines, and the sentence after the equations fills its lines.
  const ToolRun newton = RunLabkit({"--lang", "en", "trace", "newtonsys", "--faculty", "3", "--group", "21", "7"});
  EXPECT_TRUE(Has(newton.output, "= 2.3941\nThe system as shown: each coefficient with its four decimals, computed in "
                                 "double\nprecision.\n"))
      << newton.output;
}

TEST(TraceTool, RefusedStartDataAndBadTablesAreOneLineWithStatus2AndNoOutput) {
  TemporaryFolder folder;
  folder.Write("t.csv", kTangents);
  folder.Write("bad.csv", "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.28x,7.027,-0.183\n");
  folder.Write("quote.csv", "N,X,f(X),f'(X),H\n\"1,3,5,13,-0.4\n");
  folder.Write("report.txt", "earlier report\n");
  // The closing row holds X and Y: without Y it is no row of the method.
  folder.Write("simple.csv", "N,X,Y,\"f(x,y)\",\"h*f(x,y)\"\n0,0.18,0.839,1.104,0.618\n1,0.74,1.457,1.078,0.604\n"
                             "2,1.3,2.061,0.628,0.352\n3,1.86,2.413,-0.191,-0.107\n4,2.42,,,\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"trace", "sorting", "2"}, "unknown program \"sorting\""},
      {{"trace", "expdata", "2"}, "expdata has no method"},
      {{"trace", "odesolve", "2", "--n", "5"}, "n = 4 or n = 20, not \"5\""},
      {{"trace", "odesolve", "2", "--method", "runge"}, "not \"runge\""},
      {{"trace", "odesolve", "2", "0.5"}, "start from the variant's own x0 and y0"},
      {{"trace", "rootfind", "2", "--n", "4", "--method", "tangents", "3"}, "--n is for odesolve only"},
      {{"trace", "odesolve", "2", "--table", "simple.csv"}, "name the method of the table with --method and its n"},
      {{"trace", "odesolve", "2", "--method", "simple", "--table", "simple.csv"}, "name the n of the table with --n"},
      {{"trace", "odesolve", "2", "--method", "simple", "--n", "4", "--table", "simple.csv"},
       "simple.csv:6: column \"Y\": is empty"},
      {{"trace", "rootfind", "0", "0", "2", "3", "2", "3"}, "0"},
      {{"trace", "rootfind", "2", "0", "2", "3", "2"}, "the start data are A B X0 S1 S2; 4 given"},
      {{"trace", "rootfind", "2", "0", "2", "3", "2.5", "2.5"}, "the secant start points are equal"},
      {{"trace", "rootfind", "2", "0", "two", "3", "2", "3"}, "start value B \"two\" is not a number"},
      {{"trace", "rootfind", "2", "0", "1E99", "3", "2", "3"}, "Overflow"},
      {{"trace", "rootfind", "2", "--method", "newton", "3"}, "not \"newton\""},
      {{"trace", "extremum", "1", "0", "0", "0"}, "Eps must be a positive number"},
      {{"trace", "extremum", "1", "0", "0", "0.1", "-1"}, "the step must be a positive number"},
      {{"trace", "linsys", "1", "1", "2", "x", "4"}, "x3 \"x\" is not a number"},
      {{"trace", "newtonsys", "7"}, "--faculty and --group"},
      {{"trace", "newtonsys", "7", "--faculty", "3", "--group", "70000"}, "group"},
      {{"trace", "rootfind", "2", "0", "2", "3", "2", "3", "--table", "t.csv"}, "name the method of the table"},
      {With(kTangentArgs, {"absent.csv"}), "absent.csv"},
      {With(kTangentArgs, {"bad.csv"}), "bad.csv:3: column \"f(X)\": \"1.28x\" is not a number"},
      {With(kTangentArgs, {"quote.csv"}), "quote.csv:2: "},
      {With(kTangentArgs, {"report.txt", "-o", "./report.txt"}), "is the table"},
  };
  for (const auto& [args, message] : cases) {
    const bool output = std::find(args.begin(), args.end(), "-o") == args.end();
    const ToolRun run = RunLabkit(output ? With(args, {"-o", "report.txt"}) : args, "", folder.path());
    ExpectUsageError(run, args, message);
    EXPECT_TRUE(run.errors.rfind("labkit trace: ", 0) == 0) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(folder.Read("report.txt"), "earlier report\n") << run.errors;
  }
  EXPECT_EQ(folder.Read("t.csv"), kTangents);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad.csv", "quote.csv", "report.txt", "simple.csv", "t.csv"}));
}

TEST(TraceTool, EveryUnreadableCellOfATableIsReportedOnALineOfItsOwn) {
  TemporaryFolder folder;
  // Row 1 with two cells unreadable, row 2 a cell short, row 4 numbered out of order.
  folder.Write("bad.csv", "N,X,f(X),f'(X),H\n1,3.000,5.39l,13.159,\n2,2.590,1.287,7.027\n"
                          "3,2.407,0.225,4.616,-0.049\n5,2.358,0.014,4.005,-0.003\n");
  const ToolRun run = RunLabkit(With(kTangentArgs, {"bad.csv", "-o", "report.txt"}), "", folder.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors,
            "labkit trace: bad.csv:2: column \"f(X)\": \"5.39l\" is not a number\n"
            "labkit trace: bad.csv:2: column \"H\": is empty: every cell of the table is needed\n"
            "labkit trace: bad.csv:3: holds 4 cells; the header names 5\n"
            "labkit trace: bad.csv:5: column \"N\": \"5\" should be 4: the rows count from 1 in the order of the file\n");
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"bad.csv"});
}

TEST(TraceTool, ACorrectTableGivesStatus0AndASlipStatus1WithItsRowAndColumn) {
  TemporaryFolder folder;
  folder.Write("t.csv", kTangents);
  folder.Write("s.csv", kSlipped);
  const ToolRun correct = RunLabkit(With(kTangentArgs, {"t.csv"}), "", folder.path());
  EXPECT_EQ(correct.status, 0) << correct.errors;
  EXPECT_TRUE(Has(correct.output, "Every row follows")) << correct.output;
  const ToolRun slip =
      RunLabkit(With(kTangentArgs, {"-", "-o", "report.json", "--format", "json"}), kSlipped, folder.path());
  EXPECT_EQ(slip.status, 1) << slip.errors;
  EXPECT_EQ(slip.output, "");
  const std::string report = folder.Read("report.json");
  const auto json = nlohmann::json::parse(report);
  EXPECT_EQ(json["schema"], "labkit-trace/3");
  const auto firstSlip = nlohmann::json::parse(R"j({"n": 3, "line": 4, "column": "f(X)", "cause": null, "causes": []})j");
  EXPECT_EQ(json["first_slip"], firstSlip);
  const auto counts = nlohmann::json::parse(R"({"ok": 10, "carried": 5, "slip": 1, "rows_following_after_first_slip": 1})");
  EXPECT_EQ(json["counts"], counts);
  const auto& cell = json["rows"][2]["cells"][1];
  EXPECT_EQ(cell["column"], "f(X)");
  EXPECT_EQ(cell["written"], "0.252");
  EXPECT_NEAR(cell["expected"].get<double>(), 0.2269, 1e-4);  // from the printed coefficients
  EXPECT_EQ(cell["verdict"], "slip");
  EXPECT_EQ(json["rows"][3]["cells"][0]["verdict"], "carried");
  EXPECT_FALSE(json["correct"]);
  const ToolRun text = RunLabkit(With(kTangentArgs, {"-"}), kSlipped, folder.path());
  EXPECT_TRUE(Has(text.output, "row 4 (line 5): follows from row 3 (4 cells carried from wrong values);"))
      << text.output;
  EXPECT_TRUE(Has(text.output, "First slip: row 3, column f(X).\n10 cells ok, 5 carried from wrong values, 1 slip; "
                               "1 row after the first slip\nfollows from the student's values.\n"))
      << text.output;
}

// Tables computed by hand apart from the code (hand_bisection.py) are checked against the data
// row 1 follows: the coefficients as the screen prints them first, as stored where only those fit.
TEST(TraceTool, HandTablesAreCheckedAgainstTheDataTheirFirstRowFollows) {
  struct Case {
    const char* table;
    const char* variant;
    std::vector<std::string> start;
    const char* data;
    const char* coefficient;  // one coefficient of the function the report shows
  };
  for (const Case& c : std::vector<Case>{{kVariant1Printed3Decimals, "1", {"-5", "-4.5"}, "printed", "(12.135)"},
                                         {kVariant1Printed4Decimals, "1", {"-5", "-4.5"}, "printed", "(12.135)"},
                                         {kVariant1Stored4Decimals, "1", {"-5", "-4.5"}, "stored", "(12.13538)"},
                                         {kVariant2Printed3Decimals, "2", {"0", "2"}, "printed", "(-.907)"}}) {
    TemporaryFolder folder;
    folder.Write("t.csv", c.table);
    std::vector<std::string> args{"trace", "rootfind", c.variant, "--method", "bisection"};
    args.insert(args.end(), c.start.begin(), c.start.end());
    const ToolRun json = RunLabkit(With(args, {"--table", "t.csv", "--format", "json"}), "", folder.path());
    EXPECT_EQ(json.status, 0) << c.table << json.output << json.errors;
    EXPECT_TRUE(Has(json.output, std::string("\"data\": \"") + c.data + "\"")) << c.table << json.output;
    const ToolRun text = RunLabkit(With(args, {"--table", "t.csv"}), "", folder.path());
    const std::string named = c.data == std::string("printed") ? "Checked against the data as the screen prints them.\n"
                                                                : "Checked against the data as the program stores them.\n";
    EXPECT_TRUE(Has(text.output, named)) << text.output;
    EXPECT_TRUE(Has(text.output, c.coefficient)) << text.output;
  }
}

// The cells of a row are checked in the order they are computed (A and B from the previous row,
// then X, f(A), f(X), f(B), B - A): a slip planted in any one column of row 3 is the first slip,
// reported at that column, although the cells computed from it no longer follow either.
TEST(TraceTool, ASlipPlantedInEachBisectionColumnIsReportedAtThatColumn) {
  const std::vector<std::string> heads{"A", "X", "B", "f(A)", "f(X)", "f(B)", "B - A"};
  for (std::size_t column = 0; column < heads.size(); ++column) {
    const std::string slipped = Planted(kVariant2Printed3Decimals, 3, column);
    const ToolRun run = RunLabkit({"trace", "rootfind", "2", "--method", "bisection", "0", "2", "--table", "-",
                                   "--format", "json"},
                                  slipped);
    EXPECT_EQ(run.status, 1) << slipped;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["first_slip"]["n"], 3) << heads[column] << "\n" << slipped;
    EXPECT_EQ(json["first_slip"]["column"], heads[column]) << slipped;
  }
}

// Tables computed by hand apart from the code (hand_causes.py), each with one known mistake made
// once and carried on from: the mistake is named at its row and column, and every later row
// follows from the student's values.
TEST(TraceTool, EachKnownMistakeIsNamedAndTheRowsAfterItFollow) {
  for (const HandCause& c : kHandCauses) {
    std::vector<std::string> args{"trace"};
    std::istringstream words(c.args);
    for (std::string word; words >> word;) args.push_back(word);
    const ToolRun run = RunLabkit(With(args, {"--table", "-", "--format", "json"}), c.table);
    const std::string name = std::string(c.method) + " " + c.cause;
    ASSERT_EQ(run.status, 1) << name << run.errors;
    const auto json = nlohmann::json::parse(run.output);
    const auto& first = json["first_slip"];
    EXPECT_EQ(first["n"], c.n) << name;
    EXPECT_EQ(first["column"], c.column) << name;
    EXPECT_EQ(first["cause"], c.cause) << name << " " << first.dump();
    std::size_t at = 0;
    while (json["rows"][at]["n"] != c.n) ++at;
    EXPECT_EQ(json["counts"]["rows_following_after_first_slip"], json["rows"].size() - at - 1) << name;
    EXPECT_GT(json["counts"]["carried"], 0) << name;
    const ToolRun text = RunLabkit(With(args, {"--table", "-"}), c.table);
    EXPECT_TRUE(Has(text.output, ": likely ")) << name << text.output;
  }
}

// The report on a table is for a terminal of 80 columns in either language: a row's verdict
// breaks into lines indented under its row, and the first slip's mark stays whole.
TEST(TraceTool, TheReportOnATableFitsEightyColumnsInEachLanguage) {
  for (const char* language : {"en", "ru"}) {
    const std::string mark = language == std::string("en") ? "<- first slip" : "<- первая ошибка";
    for (const HandCause& c : kHandCauses) {
      std::vector<std::string> args{"--lang", language, "trace"};
      std::istringstream words(c.args);
      for (std::string word; words >> word;) args.push_back(word);
      const ToolRun run = RunLabkit(With(args, {"--table", "-"}), c.table);
      const std::string name = std::string(language) + " " + c.method + " " + c.cause;
      ASSERT_EQ(run.status, 1) << name << run.errors;
      ExpectEightyColumns(run.output, name);
      EXPECT_TRUE(Has(run.output, mark + "\n")) << name << run.output;
    }
  }
  const ToolRun slip = RunLabkit({"--lang", "en", "trace", "rootfind", "2", "--method", "tangents", "3", "--table", "-"},
                                 kSlipped);
  EXPECT_TRUE(Has(slip.output, "row 4 (line 5): follows from row 3 (4 cells carried from wrong values); the\n"
                               "    method ends here: the stopping test is met: X + H is the answer\n"))
      << slip.output;
}

// A method that fails says why, as the check's remark does, in the report's language.
TEST(TraceTool, FailingMethodsSayWhyInTheReportsLanguage) {
  struct Case {
    std::string language, sameSign, overflow, equalValues, zeroDeterminant;
  };
  const std::vector<Case> cases{
      {"en", "f has the same sign at both ends of the interval: the bisection cannot start",
       "not computable: overflow", "not computable: f(X0) = f(X1)",
       "row 0 (line 2): follows from the start data; the method ends here: the\n"
       "    Jacobian's determinant is 0: the method stops\n"},
      {"ru", "f имеет один знак на обоих концах интервала: метод половинного деления не\nначинается",
       "не вычисляется: переполнение", "не вычисляется: f(X0) = f(X1)",
       "строка 0 (строка файла 2): следует из начальных данных; здесь метод кончается:\n"
       "    определитель матрицы Якоби равен 0: метод останавливается\n"},
  };
  for (const Case& c : cases) {
    const ToolRun sameSign = RunLabkit({"--lang", c.language, "trace", "rootfind", "1", "--method", "bisection", "6", "7"});
    EXPECT_EQ(sameSign.status, 0);
    EXPECT_TRUE(Has(sameSign.output, c.sameSign)) << sameSign.output;
    const ToolRun failing =
        RunLabkit({"--lang", c.language, "trace", "rootfind", "2", "0", "2", "1E30", "-1.40285408", "-1.39263403"});
    EXPECT_EQ(failing.status, 0) << failing.errors;
    EXPECT_TRUE(Has(failing.output, c.overflow)) << failing.output;
    EXPECT_TRUE(Has(failing.output, c.equalValues)) << failing.output;
    // The screens' own remarks are the programs', never the report's.
    EXPECT_FALSE(Has(failing.output, std::string(rootfind::OutcomeRemark(rootfind::Outcome::Overflow))));
    EXPECT_FALSE(Has(sameSign.output, std::string(rootfind::kSameSignRemark)));
    // A start where det J is exactly 0 in double (found by a search over x2 = k/256 with x1 near
    // the root of det J): the table's row 0 ends the method, and the report says why.
    TemporaryFolder folder;
    folder.Write("zero.csv", "N,x1,x2,F1,F2,det J,dx1,dx2\n0,5.87399880729424,0.04296875,118.2221,0.4842517,0,0,0\n");
    const ToolRun zero = RunLabkit({"--lang", c.language, "trace", "newtonsys", "--faculty", "3", "--group", "21", "7",
                                    "5.87399880729424", "0.04296875", "--table", folder.File("zero.csv")});
    EXPECT_EQ(zero.status, 0) << zero.errors;
    EXPECT_TRUE(Has(zero.output, c.zeroDeterminant)) << zero.output;
  }
}

// The start data's heading keeps the symbols and names the step in the report's language.
TEST(TraceTool, TheHeadingNamesTheStepInTheReportsLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"en", "Hooke-Jeeves from X1 = 0.5, X2 = -1, Eps = 0.1, step = 1\n"},
      {"ru", "метод Хука-Дживса от X1 = 0.5, X2 = -1, Eps = 0.1, шаг = 1\n"},
  };
  for (const auto& [language, heading] : cases) {
    const ToolRun run = RunLabkit({"--lang", language, "trace", "extremum", "6", "--method", "hooke-jeeves", "0.5", "-1"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Has(run.output, heading)) << run.output;
  }
}

// Euler tables computed by hand apart from the code (hand_euler.py), to 3 and 4 decimals, follow
// throughout from the data their first row follows; the closing row N = n may be left out.
TEST(TraceTool, HandEulerTablesFollowFromTheDataTheirFirstRowFollows) {
  for (const HandEulerTable& t : kHandEulerTables) {
    std::string table = t.csv;
    const std::string shown = std::string(t.variant) + " " + t.data + " " + t.method + " n = " + t.n + ", " +
                              std::to_string(t.decimals) + " decimals";
    const std::vector<std::string> args{"trace", "odesolve", t.variant, "--method", t.method, "--n", t.n,
                                        "--table", "-", "--format", "json"};
    for (const bool closing : {true, false}) {
      if (!closing) table.erase(table.rfind('\n', table.size() - 2) + 1);
      const ToolRun run = RunLabkit(args, table);
      EXPECT_EQ(run.status, 0) << shown << "\n" << table << run.output << run.errors;
      EXPECT_TRUE(Has(run.output, std::string("\"data\": \"") + t.data + "\"")) << shown << run.output;
      EXPECT_TRUE(Has(run.output, "\"correct\": true")) << shown << run.output;
    }
  }
  const ToolRun text = RunLabkit({"trace", "odesolve", "2", "--method", "simple", "--n", "4", "--table", "-"},
                                 kHandEulerTables[0].csv);
  EXPECT_TRUE(Has(text.output, "Checked against the data as the screen prints them.\ndy/dx = (1.624)*y + (2.355)*x/y"))
      << text.output;
}

// Variant 2's tables by hand to 3 decimals, a slip planted in one cell of row N = 2 (or in the
// closing row's Y): the first slip is that cell, whatever follows from it; a table that stops
// early, or goes on after the closing row, ends elsewhere than the method.
TEST(TraceTool, ASlipPlantedInAnEulerTableIsReportedAtItsCell) {
  struct Slip {
    const char* method;
    int line;  // of the file: row N = line - 2
    std::string column;
  };
  const std::vector<std::string> simple{"X", "Y", "f(x,y)", "h*f(x,y)"};
  const std::vector<std::string> modified{"X", "Y", "f(x,y)", "x1=x+h/2", "y1=y+h*f(x,y)/2", "f(x1,y1)", "h*f(x1,y1)"};
  std::vector<Slip> cases;
  for (const std::string& column : simple) cases.push_back({"simple", 4, column});
  for (const std::string& column : modified) cases.push_back({"modified", 4, column});
  cases.push_back({"simple", 6, "Y"});
  cases.push_back({"modified", 6, "Y"});
  const auto hand = [](const std::string& method) -> std::string {
    for (const HandEulerTable& t : kHandEulerTables) {
      if (t.variant == std::string("2") && t.data == std::string("printed") && t.method == method &&
          t.n == std::string("4") && t.decimals == 3) {
        return t.csv;
      }
    }
    return "";
  };
  for (const Slip& p : cases) {
    const std::vector<std::string>& heads = p.method == std::string("simple") ? simple : modified;
    const auto column = static_cast<std::size_t>(std::find(heads.begin(), heads.end(), p.column) - heads.begin());
    const std::string slipped = Planted(hand(p.method), static_cast<std::size_t>(p.line - 1), column);
    const ToolRun run =
        RunLabkit({"trace", "odesolve", "2", "--method", p.method, "--n", "4", "--table", "-", "--format", "json"}, slipped);
    EXPECT_EQ(run.status, 1) << slipped;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["first_slip"]["n"], p.line - 2) << p.method << " " << p.column << "\n" << slipped;
    EXPECT_EQ(json["first_slip"]["line"], p.line) << slipped;
    EXPECT_EQ(json["first_slip"]["column"], p.column) << slipped;
  }
  std::string stopsAtRow2 = hand("simple");
  for (int drop = 0; drop < 2; ++drop) stopsAtRow2.erase(stopsAtRow2.rfind('\n', stopsAtRow2.size() - 2) + 1);
  const ToolRun early = RunLabkit({"trace", "odesolve", "2", "--method", "simple", "--n", "4", "--table", "-"}, stopsAtRow2);
  EXPECT_EQ(early.status, 1);
  EXPECT_TRUE(Has(early.output, "the table stops at row 2")) << early.output;
  const ToolRun late = RunLabkit({"trace", "odesolve", "2", "--method", "simple", "--n", "4", "--table", "-"},
                                 std::string(kHandEulerTables[0].csv) + "5,2.980,2.199,-0.500,-0.280\n");
  EXPECT_EQ(late.status, 1);
  EXPECT_TRUE(Has(late.output, "row 5 (line 7): comes after the method's end")) << late.output;
}

}  // namespace
}  // namespace labkit_test

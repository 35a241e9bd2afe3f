// A student's table checked row by row: fixture tables a student computed by hand (three
// decimals carried from row to row), slips, rows that do not follow, tables that end elsewhere,
// and tables that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>

#include "io/csv_table.h"
#include "programs/program_registry.h"
#include "trace/trace_subject.h"
#include "trace/trace_table_check.h"
#include "trace/trace_written.h"

namespace labkit {
namespace {

TraceRequest Rootfind(const std::string& method, std::vector<std::string> start) {
  return {"rootfind", "2", method, std::move(start), "", ""};
}

TraceReport Checked(const TraceRequest& request, const std::string& csv) {
  const TraceSubject subject = BuildTrace(request);
  const TracedMethod& method = subject.methods.front().check;
  return CheckStudentTable(method, ReadStudentTable(method, ReadCsv(csv)));
}

// Rows that follow, by N; the first slip as "N column".
std::string FirstSlip(const TraceReport& report) {
  if (!report.firstSlip) return "none";
  const RowVerdict& row = report.rows[*report.firstSlip];
  return std::to_string(row.n) + " " + row.FirstSlip().column;
}
std::vector<int> SlipRows(const TraceReport& report) {
  std::vector<int> rows;
  for (const RowVerdict& row : report.rows) {
    if (!row.slips.empty() || row.afterEnd) rows.push_back(row.n);
  }
  return rows;
}

TEST(TraceWritten, ValueAndTheRoundingOfItsDigits) {
  struct Case {
    const char* text;
    bool decimalComma;
    double value, halfUnit;
  };
  for (const Case& c : std::vector<Case>{{"1.750", false, 1.75, 0.0005},
                                         {" -3 ", false, -3, 0.5},
                                         {"-.25", false, -0.25, 0.005},
                                         {"1.2E-05", false, 1.2e-5, 5e-7},
                                         {"2.5d3", false, 2500, 50},
                                         {"1,5", true, 1.5, 0.05},
                                         {"+7.", false, 7, 0.5}}) {
    const auto written = ReadWritten(c.text, c.decimalComma);
    ASSERT_TRUE(written) << c.text;
    EXPECT_DOUBLE_EQ(written->value, c.value) << c.text;
    EXPECT_DOUBLE_EQ(written->halfUnit, c.halfUnit) << c.text;
  }
  for (const char* text : {"", "  ", "abc", "1.2.3", "1e", "1,5", "--1", "1E+99999", "1e400", "0x10"}) {
    EXPECT_FALSE(ReadWritten(text, false)) << text;
  }
}

// Variant 2 from the worked start data, computed by hand with three decimals carried along.
const std::string kBisection =
    "N,A,X,B,f(A),f(X),f(B),B-A\n"
    "1,0.000,1.000,2.000,11.748,3.443,-0.676,2.000\n"
    "2,1.000,1.500,2.000,3.443,0.486,-0.676,1.000\n"
    "3,1.500,1.750,2.000,0.486,-0.366,-0.676,0.500\n"
    "4,1.500,1.625,1.750,0.486,-0.002,-0.366,0.250\n"
    "5,1.500,1.562,1.625,0.486,0.229,-0.002,0.125\n"
    "6,1.562,1.594,1.625,0.229,0.108,-0.002,0.063\n"
    "7,1.594,1.610,1.625,0.108,0.050,-0.002,0.031\n"
    "8,1.610,1.618,1.625,0.050,0.022,-0.002,0.015\n";
const std::string kTangents =
    "N,X,f(X),f'(X),H\n"
    "1,3.000,5.391,13.159,-0.410\n"
    "2,2.590,1.287,7.027,-0.183\n"
    "3,2.407,0.225,4.616,-0.049\n"
    "4,2.358,0.014,4.005,-0.003\n";
const std::string kSecants =
    "N,X0,X1,X2,f(X0),f(X1),f(X2),X1-X0\n"
    "1,2.000,3.000,2.111,-0.676,5.391,-0.614,1.000\n"
    "2,3.000,2.111,2.202,5.391,-0.614,-0.465,-0.889\n"
    "3,2.111,2.202,2.486,-0.614,-0.465,0.629,0.091\n"
    "4,2.202,2.486,2.323,-0.465,0.629,-0.119,0.284\n"
    "5,2.486,2.323,2.349,0.629,-0.119,-0.022,-0.163\n"
    "6,2.323,2.349,2.355,-0.119,-0.022,0.002,0.026\n";

// Faculty 3, group 21, variant 1 from (0.5, 0.5), by hand with four decimals carried along.
const std::string kNewton =
    "N,x1,x2,F1,F2,det,dx1,dx2\n"
    "0,0.5000,0.5000,-2.5292,-2.0827,-0.3353,0.0157,2.2587\n"
    "1,0.5157,2.7587,0.0003,23.4580,12.6218,2.0748,-0.8897\n"
    "2,2.5905,1.8690,9.3549,7.1516,154.1023,-0.7264,-0.5199\n"
    "3,1.8641,1.3491,2.2304,1.6821,41.0304,-0.3173,-0.2200\n"
    "4,1.5468,1.1291,0.3188,0.2266,19.4011,-0.0638,-0.0393\n"
    "5,1.4830,1.0898,0.0113,0.0063,16.5063,-0.0026,-0.0011\n"
    "6,1.4804,1.0887,-0.0002,-0.0002,16.4112,0.0000,0.0000\n";

TEST(TraceCheck, HandComputedTablesWithTheirDecimalsCarriedAreCorrect) {
  for (const auto& [request, csv] :
       std::vector<std::pair<TraceRequest, std::string>>{{Rootfind("bisection", {"0", "2"}), kBisection},
                                                         {Rootfind("tangents", {"3"}), kTangents},
                                                         {Rootfind("secants", {"2", "3"}), kSecants},
                                                         {{"newtonsys", "1", "", {}, "3", "21"}, kNewton}}) {
    const TraceReport report = Checked(request, csv);
    EXPECT_TRUE(report.Correct()) << request.method << ": " << FirstSlip(report) << " " << report.ending;
  }
  // Whole numbers stand for the row's decimals: 2 for 2.000, and 2.5 for a value 0.3 off is a slip.
  const std::string whole = "A,X,B,f(A),f(X),f(B),B-A\n0,1,2,11.748,3.443,-0.676,2\n";
  EXPECT_EQ(FirstSlip(Checked(Rootfind("bisection", {"0", "2"}), whole)), "none");
  EXPECT_EQ(
      FirstSlip(Checked(Rootfind("bisection", {"0", "2"}), "A,X,B,f(A),f(X),f(B),B-A\n0,1,2,11,3.443,-0.676,2\n")),
      "1 f(A)");
  // The same in a spreadsheet's decimal-comma style, columns in another order and N left out.
  const TraceReport semicolons = Checked(Rootfind("tangents", {"3"}),
                                         "H;X;f'(X);f(X)\n-0,410;3,000;13,159;5,391\n-0,183;2,590;7,027;1,287\n"
                                         "-0,049;2,407;4,616;0,225\n-0,003;2,358;4,005;0,014\n");
  EXPECT_TRUE(semicolons.Correct()) << FirstSlip(semicolons);
}

TEST(TraceCheck, OneSlipInRowThreeCostsRowThreeAlone) {
  // f(X) of row 3 miscomputed (0.252 for 0.225), H and the next X carried on from it.
  const TraceReport report = Checked(Rootfind("tangents", {"3"}),
                                     "N,X,f(X),f'(X),H\n"
                                     "1,3.000,5.391,13.159,-0.410\n"
                                     "2,2.590,1.287,7.027,-0.183\n"
                                     "3,2.407,0.252,4.616,-0.055\n"
                                     "4,2.352,-0.010,3.931,0.003\n");
  EXPECT_EQ(FirstSlip(report), "3 f(X)");
  EXPECT_EQ(SlipRows(report), std::vector<int>{3});
  EXPECT_EQ(report.rows[2].slips.size(), 1u);
  EXPECT_TRUE(report.ending.empty()) << report.ending;
  EXPECT_NEAR(report.rows[2].FirstSlip().expected, 0.2247, 1e-4);
  // Row 3's H follows from the wrong f(X), and row 4 from the wrong H: carried, not slips.
  std::string verdicts;
  for (const RowVerdict& row : report.rows) {
    for (const CellVerdict& cell : row.cells) verdicts += "ocs"[static_cast<int>(cell.verdict)];
    verdicts += " ";
  }
  EXPECT_EQ(verdicts, "oooo oooo osoc cccc ");
  EXPECT_EQ(report.counts.ok, 10);
  EXPECT_EQ(report.counts.carried, 5);
  EXPECT_EQ(report.counts.slip, 1);
  EXPECT_EQ(report.counts.rowsFollowingAfterFirstSlip, 1);
}

// A bisection row's f(X) miscomputed without changing the half kept: the rows after it agree with
// the slip-free run again (ok); a wrong half carried on disagrees with it to the end (carried).
TEST(TraceCheck, CarriedCellsAreThoseThatFollowOnlyFromWrongValues) {
  std::string fx = kBisection;
  fx.replace(fx.find("-0.366,-0.676,0.500"), 6, "-0.399");
  const TraceReport rejoined = Checked(Rootfind("bisection", {"0", "2"}), fx);
  EXPECT_EQ(FirstSlip(rejoined), "3 f(X)");
  EXPECT_EQ(rejoined.counts.slip, 1);
  EXPECT_EQ(rejoined.counts.carried, 0);
  EXPECT_EQ(rejoined.counts.rowsFollowingAfterFirstSlip, 5);
  EXPECT_TRUE(rejoined.ending.empty()) << rejoined.ending;
}

TEST(TraceCheck, RowsThatDoNotFollowAreReportedAtTheFirstOfThem) {
  // Row 3 keeps the wrong half of row 2's interval; the rows after it follow from it.
  const TraceReport wrongHalf = Checked(Rootfind("bisection", {"0", "2"}),
                                        "N,A,X,B,f(A),f(X),f(B),B-A\n"
                                        "1,0.000,1.000,2.000,11.748,3.443,-0.676,2.000\n"
                                        "2,1.000,1.500,2.000,3.443,0.486,-0.676,1.000\n"
                                        "3,1.000,1.250,1.500,3.443,1.787,0.486,0.500\n"
                                        "4,1.250,1.375,1.500,1.787,1.086,0.486,0.250\n"
                                        "5,1.375,1.438,1.500,1.086,0.770,0.486,0.125\n"
                                        "6,1.438,1.469,1.500,0.770,0.625,0.486,0.062\n"
                                        "7,1.469,1.485,1.500,0.625,0.552,0.486,0.031\n"
                                        "8,1.485,1.493,1.500,0.552,0.517,0.486,0.015\n");
  EXPECT_EQ(FirstSlip(wrongHalf), "3 A");
  EXPECT_EQ(SlipRows(wrongHalf), std::vector<int>{3});
  EXPECT_EQ(wrongHalf.counts.rowsFollowingAfterFirstSlip, 5);
  EXPECT_EQ(wrongHalf.counts.slip, 2);  // A and B
  // Row 3's other cells and every cell after it are carried, but B - A, the same in the
  // slip-free run, is ok in each row.
  EXPECT_EQ(wrongHalf.counts.carried, 4 + 5 * 6);
  EXPECT_EQ(wrongHalf.counts.ok, 2 * 7 + 6);
  // Rows 3 and 4 swapped: neither follows from the row before it.
  std::string swapped =
      "X,f(X),f'(X),H\n3.000,5.391,13.159,-0.410\n2.590,1.287,7.027,-0.183\n"
      "2.358,0.014,4.005,-0.003\n2.407,0.225,4.616,-0.049\n";
  const TraceReport report = Checked(Rootfind("tangents", {"3"}), swapped);
  EXPECT_EQ(FirstSlip(report), "3 X");
  EXPECT_EQ(SlipRows(report), (std::vector<int>{3, 4}));
}

TEST(TraceCheck, TablesThatEndBeforeOrAfterTheMethod) {
  const TraceReport early = Checked(Rootfind("tangents", {"3"}),
                                    "N,X,f(X),f'(X),H\n1,3.000,5.391,13.159,-0.410\n2,2.590,1.287,7.027,-0.183\n");
  EXPECT_FALSE(early.firstSlip);
  EXPECT_NE(early.ending.find("stops at row 2"), std::string::npos) << early.ending;
  EXPECT_FALSE(early.Correct());

  // Start data from which the method makes no row: every row of the table comes after its end.
  const TraceReport sameSign = Checked({"rootfind", "1", "bisection", {"6", "7"}, "", ""}, kBisection);
  EXPECT_TRUE(sameSign.rows.front().afterEnd);
  EXPECT_NE(sameSign.ending.find("after the start data"), std::string::npos) << sameSign.ending;

  const TraceReport late = Checked(Rootfind("tangents", {"3"}), kTangents + "5,2.355,0.000,3.966,0.000\n");
  ASSERT_EQ(late.rows.size(), 5u);
  EXPECT_TRUE(late.rows[4].afterEnd);
  EXPECT_NE(late.ending.find("goes on after row 4"), std::string::npos) << late.ending;
}

// The method's own table written with three decimals (four for newtonsys's small steps) reads as
// correct, for each program and method over a sample of variants and start data.
std::string Rounded(const MethodTable& table, int decimals) {
  std::string csv;
  for (std::size_t k = 0; k < table.columns.size(); ++k) csv += (k ? "," : "") + table.columns[k];
  csv += "\n";
  for (const auto& row : table.rows) {
    std::string line;
    bool complete = true;
    for (std::size_t k = 0; k < row.size(); ++k) {
      const TableCell& cell = row[k];
      char text[64] = "";
      if (cell.kind == TableCell::Kind::Single || cell.kind == TableCell::Kind::Double) {
        std::snprintf(text, sizeof text, "%.*f", decimals,
                      cell.kind == TableCell::Kind::Single ? cell.single : cell.number);
      }
      complete = complete && cell.kind != TableCell::Kind::Empty;
      line += (k ? "," : "") + (cell.kind == TableCell::Kind::Whole  ? std::to_string(cell.whole)
                                : cell.kind == TableCell::Kind::Text ? cell.text
                                                                     : std::string(text));
    }
    if (complete) csv += line + "\n";  // the closing row of a rootfind table is no row of the student's
  }
  return csv;
}

TEST(TraceCheck, TheMethodsOwnTablesRoundedAreCorrect) {
  std::vector<TraceRequest> requests;
  for (const char* v : {"1", "2", "5", "8", "13"}) {
    for (const char* method : {"steepest", "simplex", "hooke-jeeves"})
      requests.push_back({"extremum", v, method, {}, "", ""});
    requests.push_back({"extremum", v, "", {"0.5", "-1", "0.05", "0.5"}, "", ""});
    requests.push_back({"linsys", v, "", {}, "", ""});
    requests.push_back({"linsys", v, "", {"1", "-1", "2", "0.5"}, "", ""});
  }
  for (const char* v : {"1", "3", "4", "5"}) requests.push_back({"newtonsys", v, "", {}, "3", "21"});
  requests.push_back({"newtonsys", "1", "", {"1.2", "0.8"}, "3", "21"});
  for (const TraceRequest& request : requests) {
    const TraceSubject subject = BuildTrace(request);
    const MethodTrace& trace = subject.methods.front();
    ASSERT_TRUE(trace.Remark().empty()) << request.program << " " << request.variant << ": " << trace.Remark();
    const TraceReport report = Checked(request, Rounded(trace.table, request.program == "newtonsys" ? 4 : 3));
    EXPECT_TRUE(report.Correct()) << request.program << " " << request.variant << " " << trace.method << ": slip "
                                  << FirstSlip(report) << "; " << report.ending;
  }
}

// A table is checked against the data its first row follows: each program's own run from the
// printed data, written as a student writes it, is checked against the printed; its run from the
// stored data, written with more digits than the printed data carry, against the stored.
TEST(TraceCheck, TheTableIsCheckedAgainstTheDataItsFirstRowFollows) {
  struct Case {
    TraceRequest request;
    int printedDecimals, storedDecimals;
  };
  const std::vector<Case> cases{
      {{"extremum", "1", "steepest", {}, "", ""}, 3, 5},
      {{"extremum", "2", "hooke-jeeves", {}, "", ""}, 3, 5},
      {{"linsys", "1", "", {}, "", ""}, 3, 5},
      {{"newtonsys", "1", "", {}, "3", "21"}, 4, 6},
      {{"rootfind", "2", "tangents", {"3"}, "", ""}, 3, 5},
  };
  for (const Case& c : cases) {
    for (const TraceData data : {TraceData::Printed, TraceData::Stored}) {
      TraceRequest request = c.request;
      request.data = data;
      const TraceSubject own = BuildTrace(request);
      ASSERT_EQ(own.data, data);
      const int decimals = data == TraceData::Printed ? c.printedDecimals : c.storedDecimals;
      const TableCheck check =
          CheckTable(c.request, ReadCsv(Rounded(own.methods.front().table, decimals)), BuildTrace);
      const bool stored = data == TraceData::Stored;
      EXPECT_EQ(check.subject.data, data) << c.request.program << " " << c.request.method << " stored " << stored;
      EXPECT_EQ(check.subject.task, own.task) << c.request.program;
      EXPECT_TRUE(check.report.Correct()) << c.request.program << " " << c.request.method << " stored " << stored
                                          << ": slip " << FirstSlip(check.report) << "; " << check.report.ending;
    }
  }
}

// Students' files keep the heads of earlier tables: each is read as the column it names now.
TEST(TraceCheck, FormerHeadsReadAsTheColumnsTheyNameNow) {
  struct Case {
    TraceRequest request;
    std::string now, former;
  };
  const std::vector<Case> cases{
      {{"rootfind", "2", "bisection", {"0", "2"}, "", ""}, "B - A", "B-A"},
      {{"linsys", "1", "", {}, "", ""}, "max change", "change"},
      {{"newtonsys", "1", "", {}, "3", "21"}, "det J", "det"},
  };
  for (const Case& c : cases) {
    std::string csv = Rounded(BuildTrace(c.request).methods.front().table, c.request.program == "newtonsys" ? 4 : 3);
    const std::size_t at = csv.find(c.now);
    ASSERT_LT(at, csv.find('\n')) << c.now;
    csv.replace(at, c.now.size(), c.former);
    const TraceReport report = Checked(c.request, csv);
    EXPECT_TRUE(report.Correct()) << c.former << ": slip " << FirstSlip(report) << "; " << report.ending;
  }
}

// A slip in each of the other programs' tables: a cell of row 3 changed.
TEST(TraceCheck, ASlipInTheOtherProgramsTablesIsFoundWhereItIs) {
  struct Case {
    TraceRequest request;
    int decimals;
    std::size_t column;  // in the table head, N = 0
    std::string expected;
    std::vector<int> rows;  // the rows reported
  };
  const std::vector<Case> cases{
      // A computed cell that no later row reads: row 3 alone.
      {{"extremum", "1", "steepest", {}, "", ""}, 3, 3, "3 F", {3}},
      {{"newtonsys", "1", "", {}, "3", "21"}, 4, 3, "3 F1", {3}},
      // A carried cell: the next row, computed from the right value, does not follow from it.
      {{"linsys", "1", "", {}, "", ""}, 3, 2, "3 x2", {3, 4}},
      {{"extremum", "3", "", {}, "", ""}, 3, 1, "3 X1", {3, 4}},
      {{"extremum", "2", "", {}, "", ""}, 3, 4, "3 B1", {3, 4}},
  };
  for (const Case& c : cases) {
    const MethodTable table = BuildTrace(c.request).methods.front().table;
    std::string csv = Rounded(table, c.decimals);
    // Row 3 is the fourth data line for the tables that start at N = 0.
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; (next = csv.find('\n', at)) != std::string::npos; at = next + 1) {
      lines.push_back(csv.substr(at, next - at));
    }
    std::string& line = lines[4];
    std::size_t from = 0;
    for (std::size_t k = 0; k < c.column; ++k) from = line.find(',', from) + 1;
    const std::size_t to = line.find(',', from);
    const double value = std::stod(line.substr(from, to - from));
    char changed[64];
    std::snprintf(changed, sizeof changed, "%.*f", c.decimals, value + 0.5);
    line.replace(from, to - from, changed);
    std::string slipped;
    for (const std::string& l : lines) slipped += l + "\n";
    const TraceReport report = Checked(c.request, slipped);
    EXPECT_EQ(FirstSlip(report), c.expected) << c.request.program;
    EXPECT_EQ(SlipRows(report), c.rows) << c.request.program;
  }
}

// The general mistakes planted in one cell of row 3 of each method's own table: each is named.
TEST(TraceCheck, TheGeneralMistakesAreNamedInEveryMethod) {
  const std::vector<TraceRequest> requests{
      Rootfind("bisection", {"0", "2"}),
      Rootfind("tangents", {"3"}),
      Rootfind("secants", {"2", "3"}),
      {"extremum", "1", "steepest", {}, "", ""},
      {"extremum", "1", "simplex", {}, "", ""},
      {"extremum", "1", "hooke-jeeves", {}, "", ""},
      {"linsys", "1", "", {}, "", ""},
      {"newtonsys", "1", "", {}, "3", "21"},
  };
  for (const TraceRequest& request : requests) {
    const TraceSubject subject = BuildTrace(request);
    const MethodTable& table = subject.methods.front().table;
    const std::string csv = Rounded(table, 3);
    std::vector<std::vector<std::string>> cells;
    for (std::size_t at = 0, next; (next = csv.find('\n', at)) != std::string::npos; at = next + 1) {
      std::vector<std::string> line;
      const std::string text = csv.substr(at, next - at);
      for (std::size_t from = 0, to;; from = to + 1) {
        to = text.find(',', from);
        line.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
      }
      cells.push_back(line);
    }
    std::vector<std::string>& row = cells[3];  // the third row of the table
    // The cell of largest magnitude (N and a move left out), and another that differs from it.
    std::size_t large = 0, other = 0, fractional = 0;
    double largest = 0;
    for (std::size_t k = 1; k < row.size(); ++k) {
      if (table.columns[k] == "move") continue;
      const double value = std::stod(row[k]);
      const double part = std::fabs(value - std::round(value));
      if (fractional == 0 && part > 0.1 && part < 0.4) fractional = k;
      if (std::fabs(value) > largest) largest = std::fabs(value), large = k;
    }
    for (std::size_t k = 1; k < row.size() && other == 0; ++k) {
      if (k != large && table.columns[k] != "move" && std::fabs(std::stod(row[k]) - std::stod(row[large])) > 0.1)
        other = k;
    }
    ASSERT_GT(fractional, 0u) << request.method;
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.0f", std::stod(row[fractional]));
    const std::vector<std::tuple<std::string, std::size_t, std::string>> plants{
        {"coarse_rounding", fractional, rounded},
        {"sign", large, row[large][0] == '-' ? row[large].substr(1) : "-" + row[large]},
        {"copied_value", large, row[other]},
    };
    for (const auto& [cause, column, text] : plants) {
      std::vector<std::vector<std::string>> planted = cells;
      planted[3][column] = text;
      std::string slipped;
      for (const auto& line : planted) {
        for (std::size_t k = 0; k < line.size(); ++k) slipped += (k ? "," : "") + line[k];
        slipped += "\n";
      }
      const TraceReport report = Checked(request, slipped);
      ASSERT_TRUE(report.firstSlip) << request.method << " " << cause;
      const RowVerdict& first = report.rows[*report.firstSlip];
      EXPECT_EQ(first.n, report.rows[2].n) << request.method << " " << cause;
      EXPECT_EQ(first.FirstSlip().column, table.columns[column]) << request.method << " " << cause;
      ASSERT_FALSE(first.causes.empty()) << request.method << " " << cause << "\n" << slipped;
      EXPECT_EQ(first.causes.front().id, cause) << request.method << "\n" << slipped;
    }
  }
}

TEST(TraceCheck, TablesThatCannotBeReadNameTheLineAndColumn) {
  struct Case {
    std::string csv;
    int line;
    std::string column, message;
  };
  const std::vector<Case> cases{
      {"X,f(X),f'(X)\n3,5.391,13.159\n", 1, "H", "is missing from the header line"},
      {"X,f(X),f'(X),H,G\n", 1, "G", "is not a column of this table"},
      {"X,f(X),X,f'(X),H\n", 1, "X", "stands twice"},
      {"X,f(X),f'(X),H\n3,5.391,13.159,-0.410\n2.590,1.28x,7.027,-0.183\n", 3, "f(X)", "is not a number"},
      {"X,f(X),f'(X),H\n3,5.391,,-0.410\n", 2, "f'(X)", "is empty"},
      {"X,f(X),f'(X),H\n3,5.391,13.159\n", 2, "", "holds 3 cells; the header names 4"},
      {"N,X,f(X),f'(X),H\n1,3,5.391,13.159,-0.410\n3,2.590,1.287,7.027,-0.183\n", 3, "N", "should be 2"},
      {"X,f(X),f'(X),H\n", 1, "", "no rows"},
  };
  const TraceSubject subject = BuildTrace(Rootfind("tangents", {"3"}));
  const TracedMethod& method = subject.methods.front().check;
  for (const Case& c : cases) {
    try {
      ReadStudentTable(method, ReadCsv(c.csv));
      ADD_FAILURE() << "read: " << c.csv;
    } catch (const TableError& e) {
      ASSERT_EQ(e.problems.size(), 1u) << c.csv;
      EXPECT_EQ(e.problems.front().line, c.line) << c.csv;
      EXPECT_EQ(e.problems.front().column, c.column) << c.csv;
      EXPECT_NE(e.problems.front().why.find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(TraceCheck, EveryProblemOfTheHeaderIsNamedAtOnce) {
  const TraceSubject subject = BuildTrace(Rootfind("tangents", {"3"}));
  try {
    ReadStudentTable(subject.methods.front().check, ReadCsv("X,f(X),G,X,H\n3,5.391,1,3,-0.410\n"));
    ADD_FAILURE() << "read";
  } catch (const TableError& e) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const TableProblem& problem : e.problems) named.emplace_back(problem.column, problem.why.substr(0, 12));
    EXPECT_EQ(named, (std::vector<std::pair<std::string, std::string>>{
                         {"G", "is not a col"}, {"X", "stands twice"}, {"f'(X)", "is missing f"}}));
  }
}

}  // namespace
}  // namespace labkit

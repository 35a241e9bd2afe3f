// Grading a table: every way a row is refused (the other rows still graded), header errors,
// the decimal comma, and each answer's share of the residual.
#include <gtest/gtest.h>

#include "grade/grade_report.h"
#include "grade/grade_rows.h"
#include "document/single_forms.h"

namespace labkit {
namespace {

const std::string kOdesolveHeader = "student,variant,simple4,simple20,modified4,modified20\n";
const std::string kGoodRow = "good,2,1,2,3,4\n";

// The graded CSV of a result, written as the command writes it.
std::string GradedCsv(const GradeResult& result) {
  std::string csv;
  GradeOutputs outputs;
  outputs.csv = [&](std::string_view text) { csv += text; };
  GradeReport report(result, std::nullopt, std::move(outputs));
  report.Add(result, ScoreRows(result, {}));
  report.Finish();
  return csv;
}

struct RowErrorCase {
  std::string name;
  CheckedProgram program;
  std::string header, row;  // the row stands between two good rows (odesolve) or alone
  std::string column, cell, why;
};

class RowRefused : public testing::TestWithParam<RowErrorCase> {};

TEST_P(RowRefused, NamesLineColumnCellAndWhyAndGradesTheOthers) {
  const RowErrorCase& c = GetParam();
  const bool odesolve = c.program == CheckedProgram::Odesolve;
  const std::string text = c.header + (odesolve ? kGoodRow : "") + c.row + (odesolve ? kGoodRow : "");
  const GradeResult result = GradeTable(c.program, ReadCsv(text));
  ASSERT_FALSE(result.errors.empty());
  const RowError& e = result.errors.front();
  EXPECT_EQ(e.line, odesolve ? 3 : 2);
  EXPECT_EQ(e.column, c.column);
  EXPECT_EQ(e.cell, c.cell);
  EXPECT_NE(e.why.find(c.why), std::string::npos) << e.why;
  EXPECT_EQ(result.refused.size(), 1u);
  EXPECT_EQ(result.graded.size(), odesolve ? 2u : 0u);
}

const std::string kRootfindHeader =
    "student,variant,a,b,bisection_x3,bisection_fx3,bisection_x,bisection_fx,t0,tangent_x3,tangent_fx3,"
    "tangent_dfx3,tangent_x,tangent_fx,s1,s2,secant_x3,secant_fx3,secant_x,secant_fx\n";
const std::string kExpdataHeader = "student,variant,mean,variance,left,right,degree,c1,c2,c3,s2,kappa\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RowRefused,
    testing::Values(
        RowErrorCase{"missing_answer", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1,,3,4\n", "simple20", "", "is empty"},
        RowErrorCase{"blank_answer", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1,  ,3,4\n", "simple20", "  ", "is empty"},
        RowErrorCase{"not_a_number", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1,\"1,2.3\",3,4\n", "simple20",
                     "1,2.3", "is not a number"},
        RowErrorCase{"overflow", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1E39,2,3,4\n", "simple4", "1E39",
                     "Overflow"},
        RowErrorCase{"typographic_minus", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,\xE2\x88\x92" "2.3,2,3,4\n",
                     "simple4", "\xE2\x88\x92" "2.3", "printable ASCII"},
        RowErrorCase{"tab", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1,2,3,\"4\t\"\n", "modified20", "4\t",
                     "printable ASCII"},
        RowErrorCase{"longer_than_the_prompt", CheckedProgram::Odesolve, kOdesolveHeader,
                     "x,2," + std::string(255, ' ') + "1,2,3,4\n", "simple4", std::string(255, ' ') + "1", "255"},
        RowErrorCase{"extra_cell", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1,2,3,4,5\n", "cell 7", "5",
                     "too many"},
        RowErrorCase{"too_few_cells", CheckedProgram::Odesolve, kOdesolveHeader, "x,2,1,2\n", "modified4", "",
                     "has no cell"},
        RowErrorCase{"variant_zero", CheckedProgram::Odesolve, kOdesolveHeader, "x,0,1,2,3,4\n", "variant", "0",
                     "0 is not a variant"},
        RowErrorCase{"variant_negative", CheckedProgram::Odesolve, kOdesolveHeader, "x,-3,1,2,3,4\n", "variant", "-3",
                     "negative"},
        RowErrorCase{"variant_missing", CheckedProgram::Odesolve, kOdesolveHeader, "x,,1,2,3,4\n", "variant", "",
                     "is empty"},
        RowErrorCase{"equal_secant_points", CheckedProgram::Rootfind, kRootfindHeader,
                     "x,2,0,2,1,1,1,1,3,1,1,1,1,1,2,2.0,1,1,1,1\n", "s2", "2.0", "equals s1"},
        RowErrorCase{"coefficient_beyond_degree", CheckedProgram::Expdata, kExpdataHeader,
                     "x,1,4,.3,3,5,1,1,2,3,1,1\n", "c3", "3", "beyond the degree"},
        RowErrorCase{"coefficient_missing", CheckedProgram::Expdata, kExpdataHeader, "x,1,4,.3,3,5,2,1,,3,1,1\n", "c2",
                     "", "is empty"},
        RowErrorCase{"degree_0_with_s2", CheckedProgram::Expdata, kExpdataHeader, "x,1,4,.3,3,5,0,,,,1,\n", "s2", "1",
                     "not asked"},
        RowErrorCase{"degree_beyond_16_bits", CheckedProgram::Expdata, kExpdataHeader,
                     "x,1,4,.3,3,5,40000,,,,,\n", "degree", "40000", "16-bit"},
        RowErrorCase{"degree_needs_a_column_the_file_lacks", CheckedProgram::Expdata, kExpdataHeader,
                     "x,1,4,.3,3,5,3,1,2,3,1,1\n", "c4", "", "no such column"}),
    [](const auto& c) { return c.param.name; });

TEST(RowRefused, EveryBadCellOfEachRowIsNamedWithItsColumn) {
  using Named = std::vector<std::pair<int, std::string>>;  // line, column
  struct Case {
    CheckedProgram program;
    std::string table;
    Named named;
  };
  const Case cases[] = {
      {CheckedProgram::Odesolve, kOdesolveHeader + "x,2,a,,3,b\n" + kGoodRow + "y,0,1,2,c,4\n",
       {{2, "simple4"}, {2, "simple20"}, {2, "modified20"}, {4, "variant"}, {4, "modified4"}}},
      // The model's cells are read after a bad statistics cell, a bad degree and a refused variant too.
      {CheckedProgram::Expdata,
       kExpdataHeader + "x,1,m,.3,3,5,2,1,q,3,1,1\n" "y,1,4,.3,3,5,d,z,,,s,\n" "z,0,4,.3,3,5,2,1,2,,1,k\n",
       {{2, "mean"}, {2, "c2"}, {3, "degree"}, {3, "c1"}, {3, "s2"}, {4, "variant"}, {4, "kappa"}}},
  };
  for (const Case& c : cases) {
    const GradeResult result = GradeTable(c.program, ReadCsv(c.table));
    Named named;
    for (const RowError& e : result.errors) named.emplace_back(e.line, e.column);
    EXPECT_EQ(named, c.named) << c.table;
  }
  const GradeResult result = GradeTable(CheckedProgram::Odesolve, ReadCsv(kOdesolveHeader + "x,2,a,,3,b\n"));
  EXPECT_EQ(ErrorMessage("class.csv", result.errors.front()), "class.csv:2: column \"simple4\": \"a\" is not a number");
}

TEST(Header, RefusesUnknownMissingAndRepeatedColumns) {
  EXPECT_THROW(GradeTable(CheckedProgram::Odesolve, ReadCsv("student,variant,simple4,simple20,modified4\n")),
               LayoutError);
  EXPECT_THROW(GradeTable(CheckedProgram::Odesolve, ReadCsv(kOdesolveHeader.substr(0, kOdesolveHeader.size() - 1) +
                                                            ",note\n")),
               LayoutError);
  EXPECT_THROW(GradeTable(CheckedProgram::Odesolve, ReadCsv("student,variant,simple4,simple20,modified4,simple4\n")),
               LayoutError);
  EXPECT_THROW(GradeTable(CheckedProgram::Expdata, ReadCsv("student,variant,mean,variance,left,right,degree,c2,s2,kappa\n")),
               LayoutError);
}

TEST(Header, ColumnsInAnyOrder) {
  const GradeResult ordered = GradeTable(CheckedProgram::Odesolve, ReadCsv(kOdesolveHeader + kGoodRow));
  const GradeResult shuffled = GradeTable(CheckedProgram::Odesolve,
                                          ReadCsv("modified20,variant,simple20,student,modified4,simple4\n4,2,2,good,3,1\n"));
  ASSERT_EQ(shuffled.graded.size(), 1u);
  EXPECT_EQ(shuffled.graded[0].residuals, ordered.graded[0].residuals);
  EXPECT_EQ(shuffled.graded[0].student, "good");
}

TEST(DecimalComma, ASemicolonFileReadsAndWritesCommas) {
  const GradeResult point = GradeTable(CheckedProgram::Extremum, ReadCsv("student,variant,x1,x2,f\nA,1,0.5,-1.25,2.75\n"));
  const GradeResult comma =
      GradeTable(CheckedProgram::Extremum, ReadCsv("\xEF\xBB\xBFstudent;variant;x1;x2;f\nA;1;0,5;-1,25;2,75\n"));
  ASSERT_EQ(comma.graded.size(), 1u);
  EXPECT_EQ(comma.graded[0].residuals, point.graded[0].residuals);
  const std::string csv = GradedCsv(comma);
  EXPECT_NE(csv.find(";-1,25;"), std::string::npos) << csv;
  EXPECT_EQ(csv.find('.'), std::string::npos) << csv;
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" "line;student;variant;", 0), 0u) << "the byte-order mark is written back";
  EXPECT_EQ(GradedCsv(point).rfind("line,", 0), 0u);
  // In a comma file a decimal comma splits the cell: the row has a cell too many.
  EXPECT_EQ(GradeTable(CheckedProgram::Extremum, ReadCsv("student,variant,x1,x2,f\nA,1,0,5,-1,25,2,75\n")).refused.size(), 1u);
}

// An answer's share is the residual it would leave alone: with only that answer off, the
// residual equals its share and every other share is 0.
TEST(Shares, OneWrongAnswerCarriesTheWholeResidual) {
  const GradeResult exact = GradeTable(CheckedProgram::Extremum, ReadCsv("student,variant,x1,x2,f\nA,1,0,0,0\n"));
  const std::vector<AnswerLine>& lines = exact.graded.at(0).answers;
  const std::string row = "B,1,1.5," + ExactText(*lines[1].reference) + "," + ExactText(*lines[2].reference) + "\n";
  const GradeResult oneOff = GradeTable(CheckedProgram::Extremum, ReadCsv("student,variant,x1,x2,f\n" + row));
  const GradedRow& graded = oneOff.graded.at(0);
  EXPECT_EQ(graded.answers[0].share, graded.residuals[0]);
  EXPECT_EQ(graded.answers[1].share, frame::Residual::OfSingle(0));
  EXPECT_EQ(graded.answers[2].share, frame::Residual::OfSingle(0));
  EXPECT_GT(graded.residuals[0]->value, 0);
}

TEST(Summary, CountMedianMaximumAndFlaggedRows) {
  const GradeResult result = GradeTable(
      CheckedProgram::Extremum, ReadCsv("student,variant,x1,x2,f\nA,1,0,0,0\nB,1,1,1,1\nC,2,0,0,0\nD,2,9,9,9\n"));
  std::vector<float> values;
  for (const GradedRow& row : result.graded) values.push_back(row.residuals[0]->value);
  std::sort(values.begin(), values.end());
  ResidualTally tally(result.residualColumns);
  tally.Add(result);
  const std::vector<ResidualSummary> summary = tally.Summaries();
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0].count, 4);
  EXPECT_EQ(summary[0].maximum, values[3]);
  EXPECT_EQ(summary[0].median, static_cast<float>((static_cast<double>(values[1]) + values[2]) / 2));
  const std::vector<RowScore> scores = ScoreRows(result, {});
  int flagged = 0;
  for (std::size_t g = 0; g < result.graded.size(); ++g) flagged += IsFlagged(result.graded[g], scores[g], Flag{false, values[1]});
  EXPECT_EQ(flagged, 2);
}

}  // namespace
}  // namespace labkit

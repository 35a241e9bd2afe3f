// The degenerate numbers each program has decided on: variant numbers that are negative,
// tiny, fractional or huge; start data of rootfind that diverge; degrees of expdata out of
// range; extreme whole numbers of newtonsys. Each run ends within its deadline, and nothing
// shows a value that is no number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check_code.h"
#include "child_process.h"
#include "hostile_lines.h"
#include "program_table.h"

namespace hardening {
namespace {

std::string Join(const Entries& entries) {
  std::string text;
  for (const Entry& entry : entries) text += entry.text;
  return text;
}

void ExpectOnlyNumbers(const ChildRun& run) {
  for (const auto& page : run.Pages())
    for (const auto& row : page) EXPECT_FALSE(ShowsNonNumber(row)) << row;
}

class DegenerateVariantTest : public ::testing::TestWithParam<ProgramCase> {};

// Negative and tiny numbers would make the generation loops endless: refused at the variant
// prompt and at the student's-variant prompt alike.
TEST_P(DegenerateVariantTest, NegativeAndTinyVariantNumbersAreRefused) {
  const ProgramCase& program = GetParam();
  for (const std::string variant : {"-1", "-0.5", "-3E38", "1E-41", "1E-45", "-1E-41"}) {
    SCOPED_TRACE("variant " + variant);
    ChildRun run = RunChild(program.binary, variant + "\n");
    EXPECT_EQ(run.status, 1) << run.Describe();
    EXPECT_EQ(RefusalProblem(program, run.LastPage(), kVariantPrompt, false), "") << run.Describe();
    if (!program.hasCheckMode()) continue;
    run = RunChild(program.binary, testing_support::CheckCodeLine() + variant + "\n");
    EXPECT_EQ(run.status, 1) << run.Describe();
    EXPECT_EQ(RefusalProblem(program, run.LastPage(), kStudentPrompt, false), "") << run.Describe();
  }
}

// Fractional and huge numbers are variants like any other: an assignment headed with the
// number as typed, and a check with as many result lines as for variant 2.
TEST_P(DegenerateVariantTest, FractionalAndHugeVariantNumbersGiveAssignmentsAndChecks) {
  const ProgramCase& program = GetParam();
  const auto resultCount = [&](const ChildRun& run) {
    std::size_t count = 0;
    for (const auto& page : run.Pages()) count += program.ResultRows(page).size();
    return count;
  };
  std::vector<Cycle> reference;
  if (program.hasCheckMode()) reference.push_back({true, "2"});
  const std::size_t expectedResults = resultCount(RunChild(program.binary, program.Session(reference)));

  const std::vector<std::pair<std::string, std::string>> variants = {
      {"2.5", "2.5"},       {"0.5", ".5"},         {"1E30", "1E+30"},
      {"3E38", "3E+38"},    {"3.4E38", "3.4E+38"}, {"16777217", "1.677722E+07"},
      {"1E-38", "9.999999E-39"}};
  for (const auto& [typed, shown] : variants) {
    SCOPED_TRACE("variant " + typed);
    std::vector<Cycle> cycles = {{false, typed}};
    if (program.hasCheckMode()) cycles.push_back({true, typed});
    const ChildRun run = RunChild(program.binary, program.Session(cycles));
    ASSERT_FALSE(run.timedOut) << run.Describe();
    EXPECT_EQ(run.status, 0) << run.Describe();
    const auto pages = run.Pages();
    const std::string header = "Ваpиант N  " + shown;
    const bool headed = std::any_of(pages.begin(), pages.end(), [&](const auto& page) {
      return std::any_of(page.begin(), page.end(), [&](const std::string& row) {
        return row.find(header) != std::string::npos;
      });
    });
    EXPECT_TRUE(headed) << "no header with " << shown << "\n" << run.Describe();
    EXPECT_EQ(resultCount(run), expectedResults) << run.Describe();
    ExpectOnlyNumbers(run);
  }
}

// Negative zero is zero: it ends the program, at the variant prompt and, after the answers,
// as the student's variant number.
TEST_P(DegenerateVariantTest, NegativeZeroEndsTheProgram) {
  const ProgramCase& program = GetParam();
  EXPECT_EQ(RunChild(program.binary, "-0\n").status, 0);
  if (program.hasCheckMode()) {
    const ChildRun run = RunChild(program.binary, Join(program.checkCycle("-0")));
    EXPECT_EQ(run.status, 0) << run.Describe();
  }
}

// Answers at the ends of the single range and below it: each residual line shows a value or
// a remark, as many lines as for ordinary answers.
class ExtremeAnswerTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ExtremeAnswerTest, ExtremeAnswersGiveResidualsOrRemarks) {
  const ProgramCase& program = GetParam();
  const Entries ordinary = program.checkCycle("2");
  const auto resultCount = [&](const ChildRun& run) {
    std::size_t count = 0;
    for (const auto& page : run.Pages()) count += program.ResultRows(page).size();
    return count;
  };
  const std::size_t expected = resultCount(RunChild(program.binary, Join(ordinary) + "0\n"));
  // Neighbouring answers differ, so rootfind's two secant points are never equal.
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"3.4E38", "-3.4E38"}, {"1E-45", "-1E-45"}, {"-3.4E38", "1E-45"}, {"1E30", "-1E-30"}}) {
    SCOPED_TRACE("answers " + first + " and " + second);
    Entries extreme = ordinary;
    bool odd = false;
    // The student's variant stays 2; a whole-number prompt keeps its ordinary answer.
    for (std::size_t i = 2; i < extreme.size(); ++i) {
      if (extreme[i].reprompt == "Степень полинома:") continue;
      extreme[i].text = (odd ? second : first) + "\n";
      odd = !odd;
    }
    const ChildRun run = RunChild(program.binary, Join(extreme) + "0\n");
    ASSERT_FALSE(run.timedOut) << run.Describe();
    EXPECT_EQ(run.status, 0) << run.Describe();
    EXPECT_EQ(resultCount(run), expected) << run.Describe();
    ExpectOnlyNumbers(run);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, DegenerateVariantTest, ::testing::ValuesIn(FramePrograms()), ProgramName());
INSTANTIATE_TEST_SUITE_P(Programs, ExtremeAnswerTest, ::testing::ValuesIn(CheckPrograms()), ProgramName());

// rootfind checks start data that cannot work or lead far away: each method still ends with
// a residual or a remark.
TEST(RootfindStartDataTest, DivergingAndDegenerateStartDataEndWithResidualsOrRemarks) {
  const ProgramCase* rootfind = &Program("rootfind");
  struct Start {
    std::string a, b, t0, s1, s2;
  };
  const std::vector<Start> starts = {
      {"-3E38", "3E38", "3E38", "1E30", "2E30"},     // every method from the ends of the range
      {"1", "1", "2.0026", "-1E-30", "1E-30"},     // an empty interval; the tangent near f' = 0
      {"5", "-5", "-1.3977", "0", "1E-7"},         // a reversed interval; the other f' = 0
      {"-1E30", "1E30", "-1E30", "-3E38", "3E38"},  // overflowing values at the ends
      {"0", "1E-38", "1E-38", "1E-38", "-1E-38"}};  // tiny data
  for (const Start& s : starts) {
    SCOPED_TRACE("a " + s.a + ", b " + s.b + ", t0 " + s.t0 + ", s1 " + s.s1 + ", s2 " + s.s2);
    std::string input = testing_support::CheckCodeLine() + "2\n" + s.a + "\n" + s.b + "\n";
    input += "1\n1\n1\n1\n" + s.t0 + "\n1\n1\n1\n1\n1\n" + s.s1 + "\n" + s.s2 + "\n1\n1\n1\n1\n0\n";
    const ChildRun run = RunChild(rootfind->binary, input);
    ASSERT_FALSE(run.timedOut) << run.Describe();
    EXPECT_EQ(run.status, 0) << run.Describe();
    const auto pages = run.Pages();
    ASSERT_GE(pages.size(), 2u) << run.Describe();
    const auto results = rootfind->ResultRows(pages[pages.size() - 2]);
    EXPECT_EQ(results.size(), 3u) << ShowRows(pages[pages.size() - 2]);
    ExpectOnlyNumbers(run);
  }
}

// expdata degrees: negative ones and 0 give the line of task 1 alone, degrees of N or more
// (N = 14 for variant 2) the two remarks, after all d + 1 coefficients were asked.
TEST(ExpdataDegreeTest, DegreesOutOfRangeEndWithTheLineOfTask1OrTheRemarks) {
  const ProgramCase* expdata = &Program("expdata");
  struct Case {
    int degree;
    std::vector<std::string> results;
  };
  const std::string r1 = "Невязка по заданию N 1 =";
  const std::string r2 = "Невязка по заданию N 2 =";
  const std::string remark1 = "Ведь хватает же у некотоpых теpпения !!!";
  const std::string remark2 = "Лучше надо учить куpс, умница ты моя ...";
  const std::vector<Case> cases = {{-32768, {r1}}, {-2, {r1}},        {-1, {r1}},
                                   {0, {r1}},      {13, {r1, r2}},    {14, {remark1, remark2}},
                                   {40, {remark1, remark2}},          {32767, {remark1, remark2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("degree " + std::to_string(c.degree));
    std::string input = testing_support::CheckCodeLine() + "2\n10\n0.1\n9.5\n10.5\n" + std::to_string(c.degree) + "\n";
    if (c.degree != 0) {
      for (int j = 1; j <= c.degree + 1; ++j) input += "1\n";
      input += "0.06\n7000\n";
    }
    const ChildRun run = RunChild(expdata->binary, input + "0\n", std::chrono::milliseconds(60000));
    ASSERT_FALSE(run.timedOut) << run.Describe();
    EXPECT_EQ(run.status, 0) << run.Describe();
    const auto pages = run.Pages();
    ASSERT_GE(pages.size(), 2u) << run.Describe();
    const auto rows = expdata->ResultRows(pages[pages.size() - 2]);
    ASSERT_EQ(rows.size(), c.results.size()) << ShowRows(pages[pages.size() - 2]);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NE(rows[i].find(c.results[i]), std::string::npos) << rows[i];
    ExpectOnlyNumbers(run);
  }
}

// newtonsys takes any 16-bit value (a longer number keeps its low 16 bits); a number beyond
// 32 bits is refused. Every accepted triple gives an assignment.
TEST(NewtonsysWholeNumberTest, ExtremeWholeNumbersGiveAssignments) {
  const ProgramCase* newtonsys = &Program("newtonsys");
  for (const std::string number : {"-32768", "32767", "40000", "$FFFF", "-0", "+0", "2147483647", "$7FFFFFFF",
                                   "-2147483648", "00000000000000000000000000000000000007"}) {
    SCOPED_TRACE("number " + number);
    const ChildRun run = RunChild(newtonsys->binary, number + "\n" + number + "\n" + number + "\n\x1b");
    ASSERT_FALSE(run.timedOut) << run.Describe();
    EXPECT_EQ(run.status, 0) << run.Describe();
    const auto page = run.LastPage();
    EXPECT_TRUE(page[11].find("* x1 ^3 + ") != std::string::npos) << run.Describe();
    ExpectOnlyNumbers(run);
  }
  for (const std::string number : {"2147483648", "99999999999", "$100000000", "-", "+", ""}) {
    SCOPED_TRACE("number [" + number + "]");
    const ChildRun run = RunChild(newtonsys->binary, number + "\n");
    EXPECT_EQ(run.status, 1) << run.Describe();
    EXPECT_EQ(RefusalProblem(*newtonsys, run.LastPage(), "", false), "") << run.Describe();
  }
}

}  // namespace
}  // namespace hardening

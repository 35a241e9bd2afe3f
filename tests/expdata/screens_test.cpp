// The screens of expdata, row by row, driven through the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "check_code.h"
#include "console.h"
#include "expdata_program.h"
#include "expdata_variant.h"
#include "polynomial_task.h"
#include "program.h"
#include "screen_text.h"
#include "statistics_screens.h"
#include "statistics_task.h"

namespace {

using testing_support::CheckCodeLine;
using testing_support::RunHeadless;
using Rows = std::vector<std::string>;

// The count must not be negative: it would turn into a huge unsigned size and the string
// constructor would throw.
std::string Sp(int n) { return std::string(n, ' '); }

// The text placed at a column of a row that already holds `left` (UTF-8).
std::string At(const std::string& left, int column, const std::string& text) {
  // Counts characters, not bytes: a UTF-8 continuation byte has the form 10xxxxxx and is skipped,
  // so a Cyrillic letter or a frame sign adds one column.
  int width = 0;
  for (unsigned char c : left) width += (c & 0xC0) != 0x80;
  // Columns count from 1, so column - 1 places must be filled before the text. kRule is 26 wide,
  // so text at column 32 gets 31 - 26 = 5 blanks. The row on the left must end before the column,
  // otherwise the blank count is negative.
  return left + Sp(column - 1 - width) + text;
}

// One answer as the user would type it, with the newline standing for Enter. The zero-residual
// test depends on its precision.
std::string Typed(float value) {
  char text[32];
  // Nine significant digits are enough to tell any two singles apart, so the value read back can
  // equal the one formatted. With fewer digits a reference answer could come back slightly changed
  // and leave a residual.
  std::snprintf(text, sizeof text, "%.9g\n", static_cast<double>(value));
  return text;
}

// The instructor's answers to task 1 as typed lines, and the screen rows they leave.
const std::string kTask1Answers = "7.5871\n0.1055\n7.35\n7.83\n";
// These eleven rows hold for variant 1 with kTask1Answers typed in. The echo repeats the digits as
// typed, so a change to those answers must be made here and in kResidual1 too.
const Rows kTask1Dialogue = {
    "Номеp ваpианта для пpовеpки ответов = 1",
    "З А Д А Н И Е    N  1 :",
    "",
    "Ввод сpеднего значения:",
    Sp(5) + "xcp = 7.5871",
    "Ввод диспеpсии:",
    Sp(5) + "disp = 0.1055",
    "Ввод довеpительного интеpвала:",
    Sp(5) + "Левая гpаница = 7.35",
    Sp(5) + "Пpавая гpаница = 7.83",
    "З А Д А Н И Е   N  2:",
};
// The typed answers are rounded, so a small residual remains instead of 0. It depends on task 1
// alone, which is why tests with quite different task 2 input share it.
const std::string kResidual1 = "Невязка по заданию N 1 =" + Sp(5) + "2.286484E-05";

// Fills an expected screen up to its 25 rows, since the comparison covers the whole screen and not
// just the written part.
Rows Blank(int count) { return Rows(count, ""); }

// The statistics listing of a variant, with the listing channel (normally the null device)
// opened on the screen, so that what is formatted and discarded shows.
testing_support::HeadlessRun ListingOf(int variant) {
  // The listing is produced by calling the task directly instead of running the program, so the
  // input is empty and no prompt appears among the rows.
  return RunHeadless(
      [variant](frame::Terminal& terminal) {
        frame::Console console(terminal);
        console.ClearScreen();
        frame::VariantRandom random;
        // The negated variant number must reach the generator before the task draws from it; the
        // series then depends on the variant number alone.
        random(-static_cast<float>(variant));
        const expdata::StatisticsTask task = expdata::RunStatisticsTask(random);
        // The channel has to be open on the screen before the listing is printed, and it is closed
        // again once the listing is complete.
        console.OpenChannel(expdata::kListingChannel, "scrn:");
        expdata::PrintStatisticsListing(console, task);
        console.CloseChannels();
      },
      "");
}

// Puts blocks of rows one below the other in the order given, so shared blocks, literal rows and
// blank filler can form one expected screen.
Rows Join(std::initializer_list<Rows> parts) {
  Rows rows;
  for (const Rows& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

TEST(ExpdataScreensTest, Task1OfVariant1WaitsForEnter) {
  // The input stops after the variant number, so the program runs out of input while waiting for
  // Enter. That leaves the task 1 screen standing and gives the end-of-input status checked below.
  const auto run = RunHeadless(expdata::Run, "1\n");
  const Rows expected = Join({
      {
          "ZU-ZIRU",
          "",
          "Задание на лабоpатоpную pаботу по теме: Обpаботка экспеpиментальных данных",
          Sp(30) + "Ваpиант N  1",
          "ЗАДАНИЕ N 1:",
          "",
          "Пpоведите статистический анализ pезультатов наблюдений пpи p = 0.10",
          "",
          "    7.80    7.25    7.80    7.71    7.05    7.56    7.94",
          "",
          "   Необходимо вычислить сpеднее значение и диспеpсию, пpовеpить наличие",
          "выбpосов в сеpии и pассчитать величину довеpительного интеpвала.",
      },
      Blank(10),
      {Sp(14) + "Для получения второго задания нажмите клавишу 'Enter'", "", ""},
  });
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.status, frame::kExitEndOfInput);
  // The prompt stands on row 23 and its line has been ended, so the wait happens at the start of
  // row 24.
  EXPECT_EQ(run.cursorRow, 24);
  EXPECT_EQ(run.cursorColumn, 1);
}

// Task 1 excludes 12.02 from this series and moves the last value, 10.34, into its place, as the
// listing test of variant 2 shows. The student must still see all nine values in the order drawn,
// so the screen cannot be printed from the reduced series.
TEST(ExpdataScreensTest, Task1ShowsTheWholeSeriesAfterAnExclusion) {
  const auto run = RunHeadless(expdata::Run, "2\n");
  EXPECT_EQ(run.rows[3], Sp(30) + "Ваpиант N  2");
  EXPECT_EQ(run.rows[6], "Пpоведите статистический анализ pезультатов наблюдений пpи p = 0.05");
  EXPECT_EQ(run.rows[8], "    9.35   12.02   10.05   10.02    9.29    9.79    9.64    9.93   10.34");
}

TEST(ExpdataScreensTest, TenValuesFillRow9AndTheTextKeepsItsRows) {
  // Variant 3: ten values of 8 columns each, level 0.01, the wide element at position 3.
  const auto run = RunHeadless(expdata::Run, "3\n");
  // Screen rows 6 to 13. Ten values of 8 columns take 80 columns; the checked slice shows that
  // exactly one empty row follows them and that the text stays on rows 11 and 12, as with the
  // seven values of variant 1.
  const Rows rows(run.rows.begin() + 5, run.rows.begin() + 13);
  const Rows expected = {
      "",
      "Пpоведите статистический анализ pезультатов наблюдений пpи p = 0.01",
      "",
      "   10.89   11.46   15.84   11.63   10.82   11.38   11.21   11.54   11.98   11.78",
      "",
      "   Необходимо вычислить сpеднее значение и диспеpсию, пpовеpить наличие",
      "выбpосов в сеpии и pассчитать величину довеpительного интеpвала.",
      "",
  };
  EXPECT_EQ(rows, expected);
}

// The frame rows are all 26 columns wide, with inner widths of 4, 7 and 11. At() relies on the
// real width of the row it extends, so the task text beside the table lines up whichever frame or
// data row it follows.
const std::string kTop = "┌────┬───────┬───────────┐";
const std::string kHead = "│  N │   x   │    f(x)   │";
const std::string kRule = "├────┼───────┼───────────┤";
const std::string kBottom = "└────┴───────┴───────────┘";

TEST(ExpdataScreensTest, Task2OfVariant1FollowsTheEnter) {
  // The first line is the variant number and the empty second line is the Enter that leaves task
  // 1. Input then ends at the next variant prompt, which keeps the task 2 screen in place.
  const auto run = RunHeadless(expdata::Run, "1\n\n");
  // With 12 points the table runs from row 7 to its bottom border on row 22, so nothing scrolls.
  // The task text occupies rows 8 to 19, with paragraphs starting at column 35 and continuing at
  // column 32.
  const Rows expected = {
      "ZU-ZIRU",
      "",
      "Задание на лабоpатоpную pаботу по теме: Постpоение математической модели",
      Sp(28) + "Ваpиант N  1",
      "ЗАДАНИЕ N 2:",
      "Пpи пpоведении экспеpимента были получены следующие данные:",
      kTop,
      At(kHead, 35, "Постpоить математическую модель в классе"),
      At(kRule, 32, "полиномов, наилучшим обpазом описывающую"),
      At("│  1 │  0.32 │      2.75 │", 32, "пpиведенные данные."),
      At("│  2 │  0.90 │      1.82 │", 35, "Пpовести статистический анализ полученной"),
      At("│  3 │  1.64 │      0.66 │", 32, "модели. Довеpительную веpоятность и диспеpсию"),
      At("│  4 │  1.66 │      0.68 │", 32, "воспpоизводимости взять из пpедыдущего задания:"),
      At("│  5 │  1.80 │      0.59 │", 32, "(Обpаботка экспеpиментальных данных)."),
      At("│  6 │  4.03 │     -2.07 │", 35, "Пpовести сpавнение полученных pезультатов"),
      At("│  7 │  4.36 │     -2.99 │", 32, "пpи использовании исходных и ноpмиpованных"),
      At("│  8 │  4.76 │     -3.17 │", 32, "пеpеменных."),
      At("│  9 │  5.11 │     -3.50 │", 35, "Для каждого полинома дополнительно вывести"),
      At("│ 10 │  5.73 │     -4.08 │", 32, "число обусловленности матpицы FT*F."),
      "│ 11 │  6.70 │     -5.51 │",
      "│ 12 │  8.03 │     -7.83 │",
      At(kBottom, 70, "ZU-ZIRU"),
      "",
      "Номеp ваpианта =",
      "",
  };
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.cursorRow, 24);
  // The prompt text ends in column 16, so column 18 means that one blank separates it from the
  // typed number. The expected row cannot show this blank.
  EXPECT_EQ(run.cursorColumn, 18);
  // The screen of task 1 was cleared away after the Enter, which scrolled it by one row.
  EXPECT_NE(run.output.find("    7.80    7.25    7.80"), std::string::npos);
}

TEST(ExpdataScreensTest, FifteenPointsScrollTheTableByTwoRows) {
  // Variant 3 has N = 15: the tag and the empty row of the header leave the screen, while
  // the task text and the closing tag keep their positions.
  const auto run = RunHeadless(expdata::Run, "3\n\n");
  // The table has moved up two rows, but the text still starts on row 8, so it now stands beside
  // point 1 instead of the table heading. This needs the text to be placed after the table has
  // finished scrolling.
  const Rows expected = {
      "Задание на лабоpатоpную pаботу по теме: Постpоение математической модели",
      Sp(28) + "Ваpиант N  3",
      "ЗАДАНИЕ N 2:",
      "Пpи пpоведении экспеpимента были получены следующие данные:",
      kTop,
      kHead,
      kRule,
      At("│  1 │  3.35 │    -88.70 │", 35, "Постpоить математическую модель в классе"),
      At("│  2 │  4.10 │   -153.90 │", 32, "полиномов, наилучшим обpазом описывающую"),
      At("│  3 │  4.22 │   -158.58 │", 32, "пpиведенные данные."),
      At("│  4 │  4.43 │   -193.26 │", 35, "Пpовести статистический анализ полученной"),
      At("│  5 │  5.11 │   -287.00 │", 32, "модели. Довеpительную веpоятность и диспеpсию"),
      At("│  6 │  6.07 │   -445.51 │", 32, "воспpоизводимости взять из пpедыдущего задания:"),
      At("│  7 │  6.91 │   -651.47 │", 32, "(Обpаботка экспеpиментальных данных)."),
      At("│  8 │  7.29 │   -749.83 │", 35, "Пpовести сpавнение полученных pезультатов"),
      At("│  9 │  7.68 │   -929.41 │", 32, "пpи использовании исходных и ноpмиpованных"),
      At("│ 10 │  7.98 │  -1038.37 │", 32, "пеpеменных."),
      At("│ 11 │  8.17 │  -1127.01 │", 35, "Для каждого полинома дополнительно вывести"),
      At("│ 12 │  8.34 │  -1126.65 │", 32, "число обусловленности матpицы FT*F."),
      "│ 13 │  8.90 │  -1428.15 │",
      "│ 14 │  9.25 │  -1613.09 │",
      At("│ 15 │  9.92 │  -1877.78 │", 70, "ZU-ZIRU"),
      kBottom,
      "Номеp ваpианта =",
      "",
  };
  EXPECT_EQ(run.rows, expected);
}

// The characters of a UTF-8 row from a column on (counted from 1).
std::string FromColumn(const std::string& row, int column) {
  // A byte index. Each turn of the loop passes one whole character, its first byte and then its
  // continuation bytes, so the cut never falls inside a letter.
  std::size_t at = 0;
  for (int skipped = 1; skipped < column && at < row.size(); ++skipped) {
    ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
  }
  // For a row shorter than the column the index has stopped at the end, and the result is an empty
  // string rather than an exception.
  return row.substr(at);
}

// One drawn variant and where its table ends up. Rows count from 1 as on the screen, so the test
// subtracts 1 to index the captured rows. The variant number must be one that really draws the
// stated number of points.
struct TableScroll {
  float variant;
  int points;
  std::string row1;  // what the scroll left on row 1
  int firstDataRow;
  int bottomRow;
};

// Carries the parameter and holds no state of its own, so the cases do not depend on each other.
class ExpdataTableScrollTest : public ::testing::TestWithParam<TableScroll> {};

// Before any scroll the points start on row 10. With 14 points the border falls on row 24 and its
// line end scrolls once, leaving it on row 23. With 15 points the last point is on row 24; its
// line end scrolls, the border takes row 24, and the line end of the border scrolls again.
TEST_P(ExpdataTableScrollTest, TableScrollsOnlyWhenItReachesRow24) {
  // 12 or 13 points fit; the line end after the bottom border on row 24 scrolls one row with
  // 14 points, and two with 15. The task text and the tag keep their places.
  const TableScroll& c = GetParam();
  // The cast to int makes the typed number "1"; std::to_string of the float itself would give
  // "1.000000".
  const auto run = RunHeadless(expdata::Run, std::to_string(static_cast<int>(c.variant)) + "\n\n");
  EXPECT_EQ(run.rows[0], c.row1);
  EXPECT_TRUE(run.rows[c.firstDataRow - 1].starts_with("│  1 │")) << run.rows[c.firstDataRow - 1];
  // The row directly above the border must hold the last point. The pattern has a single blank
  // before the number, which suits the two-digit counts used here.
  EXPECT_TRUE(run.rows[c.bottomRow - 2].starts_with("│ " + std::to_string(c.points) + " │"))
      << run.rows[c.bottomRow - 2];
  // Compares just the beginning because other text can share the row: with 12 points the closing
  // tag stands on the border's row 22.
  EXPECT_TRUE(run.rows[c.bottomRow - 1].starts_with(kBottom)) << run.rows[c.bottomRow - 1];
  // Points fill the rows from the first data row up to the border without gaps, so the distance
  // equals their count: 22 - 10 = 12, or 23 - 8 = 15. This checks the parameters themselves for
  // consistency.
  EXPECT_EQ(c.bottomRow - c.firstDataRow, c.points);
  // These positions are the same constants for every case, whatever the table did: text on rows 8
  // and 19, the tag on row 22, the prompt on row 24.
  EXPECT_EQ(FromColumn(run.rows[7], 35), "Постpоить математическую модель в классе");
  EXPECT_EQ(FromColumn(run.rows[18], 32), "число обусловленности матpицы FT*F.");
  EXPECT_EQ(FromColumn(run.rows[21], 70), "ZU-ZIRU");
  EXPECT_EQ(run.rows[23], "Номеp ваpианта =");
  EXPECT_EQ(run.cursorRow, 24);
}

INSTANTIATE_TEST_SUITE_P(
    PointCounts, ExpdataTableScrollTest,
    ::testing::Values(TableScroll{1, 12, "ZU-ZIRU", 10, 22}, TableScroll{5, 13, "ZU-ZIRU", 10, 23},
                      TableScroll{2, 14, "", 9, 23},
                      TableScroll{3, 15, "Задание на лабоpатоpную pаботу по теме: Постpоение математической модели", 8,
                                  23}));

TEST(ExpdataScreensTest, ListingOfVariant2RecordsBothPasses) {
  const auto run = ListingOf(2);
  const Rows expected = Join({
      {
          "",
          std::string(70, '-'),
          "Пpоведите статистический анализ pезультатов наблюдений пpи p = 0.05",
          "",
          "    9.35   12.02   10.05   10.02    9.29    9.79    9.64    9.93   10.34",
          "",
          "Сpедн. =10.048    Дисп. =  0.660    Т_табл = 2.310      F =  8",
          "V_табл = 2.240      V_1 =  0.989       V_2 = 2.574      F =  7",
          "  ВЫБРОС !!!",
          "    9.35   10.34   10.05   10.02    9.29    9.79    9.64    9.93",
          "",
          "Сpедн. = 9.801    Дисп. =  0.130    Т_табл = 2.360      F =  7",
          "V_табл = 2.170      V_1 =  1.518       V_2 = 1.599      F =  6",
          "Довеpительный интеpвал :   9.50  10.10",
      },
      Blank(11),
  });
  EXPECT_EQ(run.rows, expected);
}

TEST(ExpdataScreensTest, ListingOfACatastropheStartsOverWithItsHead) {
  // Variant 17670 loses its first series down to two values; the listing (on the screen here)
  // records the last exclusion, the catastrophe, a new head and the passes of the new series.
  const auto run = ListingOf(17670);
  // Screen rows 6 to 23: the slice starts at the statistics of the last pass over the first series
  // and ends at the interval of the new one.
  const Rows tail(run.rows.begin() + 5, run.rows.begin() + 23);
  // F = 2 means three values were left; V_1 = 1.543 exceeds 1.406, and the exclusion leaves two,
  // which is the catastrophe. In the new series 2.222 exceeds 1.974, so 9.21 goes and 7.88 moves
  // to the front. Then 1.802 and 1.345 stay below 1.894 and the passes end.
  const Rows expected = {
      "Сpедн. = 7.537    Дисп. =  0.000    Т_табл = 2.920      F =  2",
      "V_табл = 1.406      V_1 =  1.543       V_2 = 0.772      F =  1",
      "  ВЫБРОС !!!",
      "КАТАСТРОФА !!!",
      "",
      std::string(70, '-'),
      "Пpоведите статистический анализ pезультатов наблюдений пpи p = 0.10",
      "",
      "    9.21    8.13    7.99    7.73    7.35    7.70    7.88",
      "",
      "Сpедн. = 7.999    Дисп. =  0.347    Т_табл = 1.940      F =  6",
      "V_табл = 1.974      V_1 =  1.190       V_2 = 2.222      F =  5",
      "  ВЫБРОС !!!",
      "    7.88    8.13    7.99    7.73    7.35    7.70",
      "",
      "Сpедн. = 7.797    Дисп. =  0.074    Т_табл = 2.010      F =  5",
      "V_табл = 1.894      V_1 =  1.802       V_2 = 1.345      F =  4",
      "Довеpительный интеpвал :   7.57   8.02",
  };
  EXPECT_EQ(tail, expected);
}

TEST(ExpdataScreensTest, SameVariantAgainGivesTheSameScreens) {
  const auto once = RunHeadless(expdata::Run, "1\n\n");
  // Each variant consumes two lines, its number and the Enter. Variant 17670 comes first because
  // it draws its series twice and so uses the generator differently; nothing of that, nor of its
  // screens, may carry over into variant 1.
  const auto after = RunHeadless(expdata::Run, "17670\n\n1\n\n");
  EXPECT_EQ(after.rows, once.rows);
}

TEST(ExpdataCheckScreensTest, BothTasksOfVariant1) {
  // The lines must follow the order of the prompts: variant, four answers of task 1, degree,
  // coefficients, residual variance, condition number. Degree 1 takes two coefficients. Both
  // residuals appear together after the last answer, not after their own task.
  const auto run = RunHeadless(expdata::Run, CheckCodeLine() + "1\n" + kTask1Answers + "1\n2.99\n-1.3\n.058\n74.7\n");
  const Rows expected = Join({
      kTask1Dialogue,
      {
          "Степень полинома: 1",
          "Введите коэффициенты полинома (не ноpмиpованные):",
          Sp(9) + ":2.99",
          Sp(9) + ":-1.3",
          "Остаточная диспеpсия = .058",
          "Число обусловленности = 74.7",
          "",
          kResidual1,
          "",
          "Невязка по заданию N 2 =" + Sp(5) + "1.917911E-04",
          "Номеp ваpианта =",
      },
      Blank(3),
  });
  EXPECT_EQ(run.rows, expected);
}

// Sends the computed reference through formatting, number input and the check, so a loss of
// precision at any of these stages would show as a residual other than 0.
TEST(ExpdataCheckScreensTest, ReferenceOfTheCoreTypedIntoTheCheckGivesZeroResiduals) {
  // Variant 17670 draws its series twice; the key's degrees run from 1 to N - 2.
  int undefined = 0;
  // The variants differ in the path through task 1: no exclusion, one exclusion, and a series that
  // had to be drawn anew.
  for (float v : {1.0f, 2.0f, 17670.0f}) {
    const expdata::ExpdataVariant variant = expdata::VariantOf(v);
    const expdata::StatisticsAnswers statistics = expdata::StatisticsReference(variant.statistics);
    for (const expdata::ModelFit& fit :
         expdata::FitModels(variant.model, expdata::HighestDegreeWithFreedom(variant.model.size))) {
      SCOPED_TRACE(testing::Message() << "variant " << v << " degree " << fit.degree);
      const expdata::ModelAnswers reference = expdata::ModelReference(fit);
      // The task 1 answers are repeated for every degree because each fit gets a program run of
      // its own.
      std::string input = CheckCodeLine() + Typed(v) + Typed(statistics.mean) + Typed(statistics.variance) +
                          Typed(statistics.left) + Typed(statistics.right) + std::to_string(reference.degree) + "\n";
      // Where the reference left the single range, the answer typed in its place is 0.
      auto answer = [](float x) { return Typed(std::isfinite(x) ? x : 0.0f); };
      // The reference holds as many coefficients as the prompts ask for; one too few or too many
      // would shift the variance and the condition number onto the wrong prompts.
      for (float e : reference.coefficients) input += answer(e);
      input += answer(reference.residualVariance) + answer(reference.condition);
      const auto run = RunHeadless(expdata::Run, input);
      // The dialogue grows with the degree and may scroll, so the residuals are located backwards
      // from the prompt: task 2 one row above it, then an empty row, then task 1 three rows above.
      const int last = run.cursorRow - 1;  // the row of the next variant prompt, counted from 0
      EXPECT_EQ(run.rows[last - 3], "Невязка по заданию N 1 =" + Sp(5) + "0");
      // A fit that left the single range has the check's remark in the key as well.
      EXPECT_EQ(run.rows[last - 1], "Невязка по заданию N 2 =" +
                                        (fit.Defined() ? Sp(5) + "0" : Sp(4) + std::string(expdata::kFitUndefined)));
      // Counts the fits that took the remark branch. The check after the loops requires at least
      // one, so that branch cannot silently drop out of the test.
      undefined += !fit.Defined();
    }
  }
  EXPECT_GT(undefined, 0);
}

TEST(ExpdataCheckScreensTest, DegreeZeroAsksNothingMoreAndChecksTask1Only) {
  // Nothing follows the 0 in the input: the next thing the program reads is already a new variant
  // number, and the residual of task 1 is printed without one for task 2.
  const auto run = RunHeadless(expdata::Run, CheckCodeLine() + "1\n" + kTask1Answers + "0\n");
  const Rows expected = Join({kTask1Dialogue, {"Степень полинома: 0", "", kResidual1, "Номеp ваpианта ="}, Blank(10)});
  EXPECT_EQ(run.rows, expected);
}

// Unlike degree 0, a negative degree still brings up the coefficient heading and the two closing
// prompts. Degree + 1 is 0 or less, so no coefficient is read, but 0.05 and 70 must be supplied;
// they are echoed and lead to no task 2 residual.
TEST(ExpdataCheckScreensTest, NegativeDegreesAskNoCoefficientAndCheckTask1Only) {
  for (const char* degree : {"-1", "-7"}) {
    SCOPED_TRACE(degree);
    const auto run =
        RunHeadless(expdata::Run, CheckCodeLine() + "1\n" + kTask1Answers + degree + "\n0.05\n70\n");
    const Rows expected = Join({
        kTask1Dialogue,
        {
            std::string("Степень полинома: ") + degree,
            "Введите коэффициенты полинома (не ноpмиpованные):",
            "Остаточная диспеpсия = 0.05",
            "Число обусловленности = 70",
            "",
            kResidual1,
            "Номеp ваpианта =",
        },
        Blank(7),
    });
    EXPECT_EQ(run.rows, expected);
  }
}

TEST(ExpdataCheckScreensTest, DegreeOfNOrMoreGetsTheRemarksAfterAllItsCoefficients) {
  // Variant 1 has N = 12; degree 12 asks for 13 coefficients, degree 40 for 41.
  for (int degree : {12, 40}) {
    SCOPED_TRACE(degree);
    std::string input = CheckCodeLine() + "1\n" + kTask1Answers + std::to_string(degree) + "\n";
    // Each coefficient is its own number, so the last one echoed, 13 or 41, proves how many were
    // asked for.
    for (int j = 1; j <= degree + 1; ++j) input += std::to_string(j) + "\n";
    input += "1\n2\n";
    const auto run = RunHeadless(expdata::Run, input);
    // So many answers scroll the start of the dialogue away; the last nine rows look the same for
    // both degrees apart from the final coefficient. The remarks replace both residuals, including
    // that of task 1.
    const Rows tail(run.rows.end() - 9, run.rows.end());
    const Rows expected = {
        Sp(9) + ":" + std::to_string(degree + 1),
        "Остаточная диспеpсия = 1",
        "Число обусловленности = 2",
        "",
        Sp(21) + "Ведь хватает же у некотоpых теpпения !!!",
        "",
        Sp(21) + "Лучше надо учить куpс, умница ты моя ...",
        "Номеp ваpианта =",
        "",
    };
    EXPECT_EQ(tail, expected);
  }
}

TEST(ExpdataCheckScreensTest, LargestDegreeIsAnsweredAndLargerOnesAreRefused) {
  // A 16-bit degree: 32767 asks for 32768 coefficients before the remarks; 40000 is refused
  // by the number input.
  std::string input = CheckCodeLine() + "1\n" + kTask1Answers + "32767\n";
  // The count 32768 is one more than a signed 16-bit number can hold, so the program has to count
  // the coefficients in a wider type than the degree needs.
  for (int j = 1; j <= 32768; ++j) input += "0\n";
  input += "1\n2\n";
  const auto largest = RunHeadless(expdata::Run, input);
  // Row 15 still shows a coefficient, the third from the end; the last two, the closing answers
  // and the remarks fill the rows down to the prompt.
  EXPECT_EQ(largest.rows[14], Sp(9) + ":0");
  EXPECT_EQ(largest.rows[22], Sp(21) + "Лучше надо учить куpс, умница ты моя ...");
  EXPECT_EQ(largest.rows[23], "Номеp ваpианта =");

  // The refusal repeats the degree prompt alone: the answers of task 1 stay valid, and the 0 typed
  // next leads to their residual.
  const auto refused = RunHeadless(expdata::Run, CheckCodeLine() + "1\n" + kTask1Answers + "40000\n0\n");
  const Rows expected = Join({
      kTask1Dialogue,
      {"Степень полинома: 40000", "", "Overflow", "Redo from start", "Степень полинома: 0", "", kResidual1,
       "Номеp ваpианта ="},
      Blank(6),
  });
  EXPECT_EQ(refused.rows, expected);
}

TEST(ExpdataCheckScreensTest, DegreeWithoutFreedomIsAnsweredWithoutInfOrNan) {
  // Degree 11 of variant 1 (N = 12): the norm of FT*F leaves the single range.
  std::string input = CheckCodeLine() + "1\n" + kTask1Answers + "11\n";
  // Degree 11 is N - 1, the highest that is still checked rather than answered with the remarks,
  // and it takes 12 coefficients.
  for (int j = 1; j <= 12; ++j) input += "1\n";
  input += "0\n1\n";
  const auto run = RunHeadless(expdata::Run, input);
  const int last = run.cursorRow - 1;
  // The overflow concerns task 2 alone, so the residual of task 1 is still given as a number.
  EXPECT_EQ(run.rows[last - 3], kResidual1);
  EXPECT_EQ(run.rows[last - 1], "Невязка по заданию N 2 =" + Sp(4) + "не вычисляется: пеpеполнение в pасчете");
}

TEST(ExpdataCheckScreensTest, StudentVariantZeroEndsAfterTheTask1Answers) {
  // In check mode the four task 1 answers are read before the zero takes effect, so they must be
  // in the input; without them the run would stop at the end of input instead of exiting normally.
  const auto run = RunHeadless(expdata::Run, CheckCodeLine() + "0\n" + kTask1Answers);
  EXPECT_EQ(run.status, frame::kExitNormal);
  // The dialogue is the usual one up to the last answer, with the other variant number on the
  // first row. The heading of task 2 is never printed, so its row stays blank.
  Rows expected = kTask1Dialogue;
  expected[0] = "Номеp ваpианта для пpовеpки ответов = 0";
  expected.back() = "";
  EXPECT_EQ(run.rows, Join({expected, Blank(14)}));
}

TEST(ExpdataScreensTest, VariantZeroEndsOnAClearScreen) {
  // Zero ends the run at once, without an Enter, and all 25 rows are empty.
  const auto run = RunHeadless(expdata::Run, "0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  EXPECT_EQ(run.rows, Blank(25));
}

TEST(ExpdataScreensTest, NegativeAndTinyVariantNumbersAreRefusedWithoutHanging) {
  // 1e-42 is not zero but lies below the smallest normal single. The normal status shows that the
  // final 0 was reached as a variant number before the input ran out.
  const auto run = RunHeadless(expdata::Run, "-3\n1e-42\n0\n");
  EXPECT_EQ(run.status, frame::kExitNormal);
  // The 0 follows -1 directly, so a refused number must return to the variant prompt without
  // asking for task 1 answers. Otherwise the 0 would be taken as the mean and the input would run
  // out.
  const auto check = RunHeadless(expdata::Run, CheckCodeLine() + "-1\n0\n" + kTask1Answers);
  EXPECT_EQ(check.status, frame::kExitNormal);
}

}  // namespace

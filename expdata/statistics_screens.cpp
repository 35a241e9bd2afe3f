/*
 * Prints the full reference of a statistics task to the listing channel and the student's text to
 * the screen channel, and reads four answers back. Both printers work on a finished StatisticsTask
 * and calculate nothing, so they show the same data. The listing walks the draws and the passes of
 * each, while the screen takes only the series drawn last. ChannelPrinter selects its channel anew
 * for each statement; the answer dialogue selects none and uses the current one.
 */
#include "statistics_screens.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "cp866.h"
#include "number_input.h"
#include "print_helpers.h"

namespace expdata {

namespace {

using frame::Console;
using frame::Cp866;
using frame::Sep;

// Texts with Cyrillic go through Cp866, while the plain ones are ASCII, which CP866 encodes alike.
// Many Cyrillic words here contain a Latin p, so retyping them changes the bytes that are printed.
struct Texts {
  std::string title = Cp866("Задание на лабоpатоpную pаботу по теме: Обpаботка экспеpиментальных данных");
  std::string task = Cp866("ЗАДАНИЕ N 1:");
  // In a PRINT USING pattern two backslashes with n spaces between them take n + 2 characters of
  // text. The six spaces here give 8, just enough for a label such as "V_табл ="; a longer one
  // would be cut.
  std::string pairPattern = "\\      \\##.###    ";
  std::string freedomPattern = "\\    \\##";
  std::string valuePattern = "  ###.##";
  std::string levelPattern = "#.##";
  std::string boundPattern = "##.##  ";
  std::string sentence = Cp866("Пpоведите статистический анализ pезультатов наблюдений пpи p = ");
  std::string rule = std::string(70, '-');
  std::string mean = Cp866("Сpедн. =");
  std::string variance = Cp866("Дисп. =");
  std::string student = Cp866("Т_табл =");
  std::string freedom = "  F =";
  std::string criterion = Cp866("V_табл =");
  std::string low = "  V_1 =";
  std::string high = "   V_2 =";
  std::string outlier = Cp866("  ВЫБРОС !!!");
  std::string catastrophe = Cp866("КАТАСТРОФА !!!");
  std::string interval = Cp866("Довеpительный интеpвал :  ");
  std::string task1 = Cp866("   Необходимо вычислить сpеднее значение и диспеpсию, пpовеpить наличие");
  std::string task2 = Cp866("выбpосов в сеpии и pассчитать величину довеpительного интеpвала.");
  std::string answersTitle = Cp866("З А Д А Н И Е    N  1 : ");
  std::string askMean = Cp866("Ввод сpеднего значения: ");
  std::string meanPrompt = "xcp = ";
  std::string askVariance = Cp866("Ввод диспеpсии: ");
  std::string variancePrompt = "disp = ";
  std::string askInterval = Cp866("Ввод довеpительного интеpвала: ");
  std::string leftPrompt = Cp866("Левая гpаница = ");
  std::string rightPrompt = Cp866("Пpавая гpаница = ");
};

// Built at the first call and kept until exit, so callers may hold references and pointers to the
// strings.
const Texts& ScreenTexts() {
  static const Texts texts;
  return texts;
}

// Print statements addressed to one channel.
class ChannelPrinter {
 public:
  ChannelPrinter(Console& console, int channel) : console_(console), channel_(channel) {}

  void Line(const std::string& text) {
    console_.SelectChannel(channel_);
    frame::PrintLine(console_, text);
  }
  // The text, then the value through the pattern, and the end of the line.
  void LineWithField(const std::string& text, const std::string& pattern, float value) {
    console_.SelectChannel(channel_);
    // The text goes out before the pattern is set, because the patterns passed here have no text
    // field to take it.
    console_.PrintItem(text, Sep::Semicolon);
    console_.PrintUsing(pattern);
    console_.PrintItem(value, Sep::LineEnd);
  }
  void Field(const std::string& pattern, float value) {
    console_.SelectChannel(channel_);
    frame::PrintField(console_, pattern, value);
  }
  // Text and value pairs through one pattern, without a line end.
  void Pairs(const std::string& pattern, std::initializer_list<std::pair<const std::string*, float>> pairs) {
    // The pattern is set once and starts over for each pair, so three pairs give three labelled
    // numbers in one row. The caller has to finish that row.
    console_.SelectChannel(channel_);
    console_.PrintUsing(pattern);
    for (const auto& [text, value] : pairs) {
      console_.PrintItem(*text, Sep::Semicolon);
      console_.PrintItem(value, Sep::Semicolon);
    }
    console_.EndStatement();
  }
  // "  F =" and the degrees of freedom, then the end of the line.
  void Freedom(int degrees) {
    const Texts& t = ScreenTexts();
    console_.SelectChannel(channel_);
    console_.PrintUsing(t.freedomPattern);
    console_.PrintItem(t.freedom, Sep::Semicolon);
    console_.PrintItem(static_cast<std::int16_t>(degrees), Sep::LineEnd);
  }

 private:
  Console& console_;
  int channel_;
};

void ListingHead(ChannelPrinter& listing, const StatisticsTask& task) {
  const Texts& t = ScreenTexts();
  listing.Line("");
  listing.Line(t.rule);
  listing.LineWithField(t.sentence, t.levelPattern, task.probability);
  listing.Line("");
}

// Shows the series as the pass saw it, so an excluded value is still in its row and is gone from
// the next. A series of 9 with one outlier lists 9 values with F = 8 and 7, then 8 values with F =
// 7 and 6.
void ListingPass(ChannelPrinter& listing, const AnalysisPass& pass) {
  const Texts& t = ScreenTexts();
  for (float x : pass.values) listing.Field(t.valuePattern, x);
  listing.Line("");
  listing.Line("");
  listing.Pairs(t.pairPattern, {{&t.mean, pass.mean}, {&t.variance, pass.variance}, {&t.student, pass.student}});
  // Pairs leaves its row open and Freedom ends it, so the two calls belong together.
  listing.Freedom(pass.studentFreedom);
  listing.Pairs(t.pairPattern,
                {{&t.criterion, pass.criterion}, {&t.low, pass.lowDeviation}, {&t.high, pass.highDeviation}});
  listing.Freedom(pass.criterionFreedom);
  if (pass.outlier) listing.Line(t.outlier);
}

float ReadAfter(Console& console, const std::string& text) {
  console.Spaces(5);
  console.PrintItem(text, Sep::Semicolon);
  console.EndStatement();
  return frame::ReadNumber(console, "");
}

}  // namespace

frame::HeaderLayout StatisticsHeader() {
  frame::HeaderLayout header;
  header.title = ScreenTexts().title;
  header.blankLineAfterTag = false;
  header.spacesBeforeTitle = 10;
  header.spacesBeforeVariant = 30;
  header.lineAfterVariant = ScreenTexts().task;
  return header;
}

void PrintStatisticsListing(Console& console, const StatisticsTask& task) {
  const Texts& t = ScreenTexts();
  ChannelPrinter listing(console, kListingChannel);
  for (const SeriesDraw& draw : task.draws) {
    ListingHead(listing, task);
    for (const AnalysisPass& pass : draw.passes) ListingPass(listing, pass);
    // This follows the outlier line of the last pass, whose exclusion cut three values to two.
    if (draw.catastrophe) listing.Line(t.catastrophe);
  }
  // The interval comes from the last draw alone, so it is printed once, after the loop. Both
  // bounds go through the same pattern in turn.
  console.SelectChannel(kListingChannel);
  console.PrintItem(t.interval, Sep::Semicolon);
  console.PrintUsing(t.boundPattern);
  console.PrintItem(task.left, Sep::Semicolon);
  console.PrintItem(task.right, Sep::LineEnd);
}

void PrintStatisticsAssignment(Console& console, const StatisticsTask& task) {
  const Texts& t = ScreenTexts();
  ChannelPrinter screen(console, kScreenChannel);
  screen.Line("");
  screen.LineWithField(t.sentence, t.levelPattern, task.probability);
  screen.Line("");
  // Shown() takes the last draw, so task.draws must not be empty. Field leaves the row open until
  // the next Line.
  for (float y : task.Shown()) screen.Field(t.valuePattern, y);
  screen.Line("");
  screen.Line("");
  screen.Line(t.task1);
  screen.Line(t.task2);
}

StatisticsAnswers ReadStatisticsAnswers(Console& console) {
  const Texts& t = ScreenTexts();
  StatisticsAnswers answers;
  console.PrintItem(t.answersTitle, Sep::LineEnd);
  console.PrintItem("", Sep::LineEnd);
  console.PrintItem(t.askMean, Sep::LineEnd);
  answers.mean = ReadAfter(console, t.meanPrompt);
  console.PrintItem(t.askVariance, Sep::LineEnd);
  answers.variance = ReadAfter(console, t.variancePrompt);
  console.PrintItem(t.askInterval, Sep::LineEnd);
  answers.left = ReadAfter(console, t.leftPrompt);
  answers.right = ReadAfter(console, t.rightPrompt);
  return answers;
}

}  // namespace expdata

#include "expdata_program.h"

#include <optional>
#include <string>

#include "check_screens.h"
#include "console.h"
#include "cp866.h"
#include "expdata_variant.h"
#include "number_input.h"
#include "polynomial_screens.h"
#include "polynomial_task.h"
#include "statistics_screens.h"
#include "statistics_tables.h"
#include "statistics_task.h"
#include "task_loop.h"

namespace expdata {

namespace {

using frame::Console;

// Task 1 opens both channels for every variant and closes them when it is done.
void OpenChannels(Console& console) {
  console.OpenChannel(kScreenChannel, "scrn:");
  console.OpenChannel(kListingChannel, "nul");
}

void WaitForEnter(Console& console) {
  static const std::string kEnter = frame::Cp866("Для получения второго задания нажмите клавишу 'Enter'");
  console.MoveCursor(23, 15);
  console.PrintItem(kEnter, frame::Sep::LineEnd);
  // The number read is dropped; the call only holds the screen of task 1 until there is input.
  frame::ReadNumber(console, "");
}

struct ExpdataTask {
  using Answers = StatisticsAnswers;
  frame::TaskSettings settings{StatisticsHeader(), true};

  ExpdataVariant Generate(frame::VariantRandom& random, float v) const { return GenerateVariant(random, v); }

  void PrintAssignment(Console& c, const ExpdataVariant& variant, float v) const {
    OpenChannels(c);
    PrintStatisticsListing(c, variant.statistics);
    PrintStatisticsAssignment(c, variant.statistics);
    c.CloseChannels();
    WaitForEnter(c);
    // Task 2 writes at fixed screen positions, so what task 1 left there must go first.
    c.ClearScreen();
    frame::PrintHeader(c, ModelHeader(), v);
    PrintModelAssignment(c, variant.model);
  }

  Answers ReadAnswers(Console& c, float) const { return ReadStatisticsAnswers(c); }

  // Task 1's channels open and close for its reference before the answers of task 2 are asked;
  // the check decides both lines from all the answers.
  void PrintCheck(Console& c, const ExpdataVariant& variant, const Answers& statisticsAnswers, float) const {
    OpenChannels(c);
    c.CloseChannels();
    const CheckLines lines = Check(variant, statisticsAnswers, ReadModelAnswers(c));
    if (lines.decision == DegreeCheck::Remarks) {
      PrintRemarks(c);
    } else {
      PrintResidualLines(c, lines.statistics, lines.model);
    }
  }
};

}  // namespace

void Run(frame::Terminal& terminal) {
  Tables();  // filled once, at start
  Console console(terminal);
  frame::VariantRandom random;
  frame::TaskLoop(console, random, ExpdataTask{});
}

}  // namespace expdata

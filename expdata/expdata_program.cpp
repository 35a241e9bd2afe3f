#include "expdata_program.h"

#include <optional>
#include <string>

#include "check_screens.h"
#include "console.h"
#include "cp866.h"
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
  frame::ReadNumber(console, "");
}

}  // namespace

void Run(frame::Terminal& terminal) {
  Tables();  // filled once, at start

  Console console(terminal);
  frame::VariantRandom random;
  StatisticsTask statistics;
  StatisticsAnswers statisticsAnswers;

  frame::TaskProgram program;
  program.header = StatisticsHeader();
  program.clearBeforeFirstPrompt = true;
  program.hasCheckMode = true;
  program.answerPrompts = [&](Console& c, float) { statisticsAnswers = ReadStatisticsAnswers(c); };
  program.generate = [&](frame::VariantRandom& r, float) { statistics = RunStatisticsTask(r); };

  program.assignment = [&](Console& c, float v) {
    OpenChannels(c);
    PrintStatisticsListing(c, statistics);
    PrintStatisticsAssignment(c, statistics);
    c.CloseChannels();
    WaitForEnter(c);
    c.ClearScreen();
    frame::PrintHeader(c, ModelHeader(), v);
    // Task 2 depends on the variant alone, not on the draws that task 1 needed.
    random(-v);
    const ModelSize size = DrawModelSize(random);
    PrintModelAssignment(c, DrawModelData(random, size));
  };

  program.check = [&](Console& c, float v) {
    OpenChannels(c);
    const Residual r1 = StatisticsResidual(statistics, statisticsAnswers);
    c.CloseChannels();
    const ModelAnswers answers = ReadModelAnswers(c);
    if (answers.degree == 0) {
      PrintResidualLines(c, r1, std::nullopt);
      return;
    }
    random(-v);
    const ModelSize size = DrawModelSize(random);
    if (answers.degree + 1 > size.points) {
      PrintRemarks(c);
      return;
    }
    // A negative degree has no polynomial to compare.
    if (answers.degree < 0) {
      PrintResidualLines(c, r1, std::nullopt);
      return;
    }
    const ModelData data = DrawModelData(random, size);
    PrintResidualLines(c, r1, ModelResidual(FitModel(data, answers.degree), answers));
  };

  frame::TaskLoop(console, random, program);
}

}  // namespace expdata

#include "task_loop.h"

#include "cp866.h"
#include "number_input.h"

#ifndef CHECK_MODE_CODE
#error "CHECK_MODE_CODE must be set by the build"
#endif

namespace frame {

float CheckModeCode() { return static_cast<float>(CHECK_MODE_CODE); }

void PrintHeader(Console& console, const HeaderLayout& header, float v) {
  static const std::string kVariant = Cp866("Ваpиант N ");
  console.PrintItem(kTag, Sep::LineEnd);
  if (header.blankLineAfterTag) console.PrintItem("", Sep::LineEnd);
  console.Spaces(header.spacesBeforeTitle);
  console.PrintItem(header.title, Sep::LineEnd);
  console.Spaces(header.spacesBeforeVariant);
  console.PrintItem(kVariant, Sep::Semicolon);
  console.PrintItem(v, Sep::LineEnd);
  if (header.lineAfterVariant) console.PrintItem(*header.lineAfterVariant, Sep::LineEnd);
}

void TaskLoop(Console& console, VariantRandom& random, const TaskProgram& program) {
  static const std::string kVariantPrompt = Cp866("Номеp ваpианта = ");
  static const std::string kStudentPrompt = Cp866("Номеp ваpианта для пpовеpки ответов = ");
  if (program.clearBeforeFirstPrompt) console.ClearScreen();
  console.MoveCursor(2, 30);
  for (;;) {
    float v = ReadNumber(console, kVariantPrompt, IsUsableVariantNumber);
    console.ClearScreen();
    bool check = false;
    if (program.hasCheckMode && v == CheckModeCode()) {
      check = true;
      v = ReadNumber(console, kStudentPrompt, IsUsableVariantNumber);
      if (program.answerPrompts) program.answerPrompts(console, v);
    }
    random(-v);
    if (v == 0) return;
    if (!check) PrintHeader(console, program.header, v);
    if (program.generate) program.generate(random, v);
    if (!check && program.assignment) program.assignment(console, v);
    if (check && program.check) program.check(console, v);
  }
}

}  // namespace frame

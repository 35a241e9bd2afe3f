#include "task_loop.h"

#include "cp866.h"
#include "number_input.h"

#if !defined(CHECK_MODE_CODE) && !defined(CHECK_MODE_ABSENT)
#error "the build must set CHECK_MODE_CODE, or CHECK_MODE_ABSENT to leave the check mode out"
#endif

namespace frame {
namespace {

// A build for a public site leaves the check mode and its code out: no number is the code.
bool IsCheckModeCode(float v) {
#ifdef CHECK_MODE_CODE
  return v == CheckModeCode();
#else
  (void)v;
  return false;
#endif
}

}  // namespace

#ifdef CHECK_MODE_CODE
float CheckModeCode() { return static_cast<float>(CHECK_MODE_CODE); }
#endif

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

void StartTaskLoop(Console& console, const TaskSettings& settings) {
  if (settings.clearBeforeFirstPrompt) console.ClearScreen();
  console.MoveCursor(2, 30);
}

Cycle ReadCycle(Console& console, bool hasCheckMode) {
  static const std::string kVariantPrompt = Cp866("Номеp ваpианта = ");
  static const std::string kStudentPrompt = Cp866("Номеp ваpианта для пpовеpки ответов = ");
  Cycle cycle;
  cycle.v = ReadNumber(console, kVariantPrompt, IsUsableVariantNumber);
  console.ClearScreen();
  if (hasCheckMode && IsCheckModeCode(cycle.v)) {
    cycle.check = true;
    cycle.v = ReadNumber(console, kStudentPrompt, IsUsableVariantNumber);
  }
  return cycle;
}

}  // namespace frame

/*
 * Prepares the screen for a task, prints its header and reads the variant number for a cycle.
 * ReadCycle asks once, and a second time if the first answer equals the check mode code; that
 * second answer then becomes the variant.
 */
#include "task_loop.h"

#include "check_mode_code.h"
#include "cp866.h"
#include "number_input.h"

#if !defined(CHECK_MODE_CODE) || !defined(CHECK_MODE_CODE_FILE)
#error "CHECK_MODE_CODE and CHECK_MODE_CODE_FILE must be set by the build"
#endif

namespace frame {

float CheckModeCode() { return static_cast<float>(CHECK_MODE_CODE); }

// Read once per run, at the first variant prompt's answer.
std::optional<float> CheckModeCodeInEffect() {
  static const std::optional<float> code = ReadCheckModeCode(CHECK_MODE_CODE_FILE, CheckModeCode());
  return code;
}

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
  // Must follow the clearing, which homes the cursor.
  console.MoveCursor(2, 30);
}

Cycle ReadCycle(Console& console, bool hasCheckMode) {
  static const std::string kVariantPrompt = Cp866("Номеp ваpианта = ");
  static const std::string kStudentPrompt = Cp866("Номеp ваpианта для пpовеpки ответов = ");
  Cycle cycle;
  cycle.v = ReadNumber(console, kVariantPrompt, IsUsableVariantNumber);
  // Clearing after the answer puts a second prompt at row 1, column 1.
  console.ClearScreen();
  // Testing hasCheckMode first avoids loading the code where it is not needed. An empty optional
  // equals no number, so check mode then stays off.
  if (hasCheckMode && cycle.v == CheckModeCodeInEffect()) {
    cycle.check = true;
    cycle.v = ReadNumber(console, kStudentPrompt, IsUsableVariantNumber);
  }
  return cycle;
}

}  // namespace frame

// The cycle every frame program runs: variant prompt, check-mode switch, reseed, header,
// the program's own steps, until variant number 0.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "console.h"
#include "variant_random.h"

namespace frame {

// The department tag that opens every header and closes every assignment.
inline constexpr std::string_view kTag = "ZU-ZIRU";

// The check-mode code typed at the variant prompt (a build setting).
float CheckModeCode();

struct HeaderLayout {
  std::string title;  // CP866
  bool blankLineAfterTag = false;
  int spacesBeforeTitle = 0;
  int spacesBeforeVariant = 0;
  std::optional<std::string> lineAfterVariant;  // CP866; an empty text is an empty line
};

// Prints "ZU-ZIRU", the title and "Ваpиант N " with v at the cursor.
void PrintHeader(Console& console, const HeaderLayout& header, float v);

struct TaskProgram {
  HeaderLayout header;
  bool clearBeforeFirstPrompt = true;
  bool hasCheckMode = false;
  // Check mode: the student's answers, read right after the student's variant number v.
  std::function<void(Console&, float v)> answerPrompts;
  // Both modes: draws the variant's data; prints nothing.
  std::function<void(VariantRandom&, float v)> generate;
  // Normal mode: the assignment below the header, ending with the closing tag and leaving
  // the cursor where the next prompt starts.
  std::function<void(Console&, float v)> assignment;
  // Check mode: the reference solution and the residual lines.
  std::function<void(Console&, float v)> check;
};

// Runs cycles until variant number 0 is typed.
void TaskLoop(Console& console, VariantRandom& random, const TaskProgram& program);

}  // namespace frame

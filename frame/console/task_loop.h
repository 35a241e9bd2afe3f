// The cycle every frame program runs: variant prompt, check-mode switch, reseed, header,
// the program's own steps, until variant number 0.
#pragma once
#include <optional>
#include <string>

#include "console.h"
#include "variant_random.h"

namespace frame {

// The department tag that opens every header and closes every assignment.
inline constexpr std::string_view kTag = "ZU-ZIRU";

// The built-in check-mode code (a build setting; a build with CHECK_MODE off has none, and no
// definition of this function).
float CheckModeCode();
// The check-mode code typed at the variant prompt: the site's one from its configuration file
// (the file's path is a build setting), or the built-in code where there is no such file;
// nothing when check mode is off for this user or left out of the build.
std::optional<float> CheckModeCodeInEffect();

struct HeaderLayout {
  std::string title;  // CP866
  bool blankLineAfterTag = false;
  int spacesBeforeTitle = 0;
  int spacesBeforeVariant = 0;
  std::optional<std::string> lineAfterVariant;  // CP866; an empty text is an empty line
};

// Prints "ZU-ZIRU", the title and "Ваpиант N " with v at the cursor.
void PrintHeader(Console& console, const HeaderLayout& header, float v);

// How a program's cycles look around its own steps.
struct TaskSettings {
  HeaderLayout header;
  bool clearBeforeFirstPrompt = true;
};

// The variant number a cycle works on, and whether the instructor typed the check-mode code
// before it.
struct Cycle {
  float v = 0;
  bool check = false;
};

// Shows the first prompt's place (clearing the screen first where the program does).
void StartTaskLoop(Console& console, const TaskSettings& settings);
// The variant prompt and, after the check-mode code (programs with a check only), the
// student's-variant prompt; the screen is cleared between them.
Cycle ReadCycle(Console& console, bool hasCheckMode);

// A frame program's steps, each with typed values in and out:
//   TaskSettings settings;
//   Variant Generate(VariantRandom&, float v) const;      draws the variant's data, prints nothing
//   void PrintAssignment(Console&, const Variant&, float v) const;
//                                      below the header, ending with the closing tag and leaving
//                                      the cursor where the next prompt starts
// and, for a program with a check mode:
//   Answers ReadAnswers(Console&, float v) const;          right after the student's variant
//   void PrintCheck(Console&, const Variant&, const Answers&, float v) const;
//                                      the reference solution and the residual lines
template <class Program>
constexpr bool kHasCheckMode = requires { typename Program::Answers; };

// Runs cycles until variant number 0 is typed: variant prompt, check-mode switch, reseed,
// header, the program's own steps.
template <class Program>
void TaskLoop(Console& console, VariantRandom& random, const Program& program) {
  StartTaskLoop(console, program.settings);
  for (;;) {
    const Cycle cycle = ReadCycle(console, kHasCheckMode<Program>);
    if constexpr (kHasCheckMode<Program>) {
      if (cycle.check) {
        const typename Program::Answers answers = program.ReadAnswers(console, cycle.v);
        random = VariantRandom::ForVariant(cycle.v);
        if (cycle.v == 0) return;
        program.PrintCheck(console, program.Generate(random, cycle.v), answers, cycle.v);
        continue;
      }
    }
    random = VariantRandom::ForVariant(cycle.v);
    if (cycle.v == 0) return;
    PrintHeader(console, program.settings.header, cycle.v);
    program.PrintAssignment(console, program.Generate(random, cycle.v), cycle.v);
  }
}

}  // namespace frame

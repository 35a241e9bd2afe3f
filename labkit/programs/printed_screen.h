// What a frame program shows a student: the screens of its own dialogue, run headless.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "document/key_model.h"
#include "language/texts.h"
#include "terminal.h"

namespace labkit {

// A screen as the headless terminal writes its page: rows 1 to 25, UTF-8, trailing blanks removed.
using ScreenPage = std::vector<std::string>;

// The screens the program shows while it waits for the student: screen s (from 1) as it stands
// when the input `typed` and s - 1 presses of Enter are used up. Each screen is taken from a run
// of its own that ends while the program waits, so it is the screen before any key is read, not
// a later one. Throws std::runtime_error when a run ends otherwise (the program refused the
// input, or showed fewer screens).
std::vector<ScreenPage> WaitingScreens(void (*run)(frame::Terminal&), std::string_view typed, int screens);

// The screen's rows as lines of text ("\n" after each), trailing blank rows dropped.
std::string ScreenText(const ScreenPage& screen);

// Adds the heading and the screen, whole, to the key.
void AddPrintedAssignment(VariantKey& key, const ScreenPage& screen, std::string heading = Tr("The assignment as printed"));

}  // namespace labkit

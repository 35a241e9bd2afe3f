// Marks a text of a program's core that the instructors' tool shows (a method's rule, a remark
// on a run, the name of a move), so that the tool's catalogues (po/) collect it and the tool
// shows it in the language chosen for its run. The text itself, unchanged: the programs' own
// screens never show these texts.
#pragma once
#include <string_view>

namespace frame {

consteval std::string_view EnglishText(std::string_view text) { return text; }

}  // namespace frame

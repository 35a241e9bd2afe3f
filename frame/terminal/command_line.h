// The only arguments the programs take: --help and --version.
#pragma once
#include <optional>
#include <string_view>

namespace frame {

struct ProgramAbout {
  std::string_view name;     // the command
  std::string_view summary;  // what it assigns, one line
  std::string_view session;  // how a session goes and how it is ended, lines of at most 80 columns
};

// How a session of the five frame programs goes.
inline constexpr std::string_view kFrameSession =
    "The program asks for a variant number and shows that variant's assignment on an\n"
    "80 x 25 screen, until variant number 0.\n"
    "Ctrl+C or Ctrl+\\ ends it at any input.";

// With no arguments: nothing, the program runs. "--help" or "--version": prints to standard
// output and gives exit status 0. Anything else: one line on standard error, exit status 2.
// The terminal is never touched.
std::optional<int> HandleArguments(int argc, const char* const* argv, const ProgramAbout& about);

}  // namespace frame

#include "command_line.h"

#include <iostream>
#include <string>

#ifndef SUITE_VERSION
#error "SUITE_VERSION must be set by the build"
#endif

namespace frame {

std::optional<int> HandleArguments(int argc, const char* const* argv, const ProgramAbout& about) {
  if (argc <= 1) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--version") {
    std::cout << about.name << " (zuziru-tasks) " << SUITE_VERSION << "\n";
    return 0;
  }
  if (argc == 2 && argument == "--help") {
    std::cout << about.name << ": " << about.summary << "\n\n"
              << "Usage: " << about.name << " [--help | --version]\n\n"
              << "Run without arguments.\n" << about.session << "\n"
              << "Ctrl+C or Ctrl+\\ ends it at any input. With standard input or output not a\n"
              << "terminal it reads typed lines from standard input and writes the screens to\n"
              << "standard output as text pages.\n\n"
              << "  --help     show this text and exit\n"
              << "  --version  show the version of the task programs and exit\n\n"
              << "Manual: man " << about.name << "; the whole suite: man 7 zuziru-tasks\n";
    return 0;
  }
  const bool known = argument == "--help" || argument == "--version";
  if (known)
    std::cerr << about.name << ": " << argument << " takes no further arguments";
  else
    std::cerr << about.name << ": unknown argument '" << argument << "'";
  std::cerr << " (the program takes none; see " << about.name << " --help)\n";
  return 2;
}

}  // namespace frame

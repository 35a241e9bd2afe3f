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
              << "Run without arguments. The program asks for a variant number and shows that\n"
              << "variant's assignment on an 80 x 25 screen, until variant number 0 (Esc in\n"
              << "newtonsys). Ctrl+C or Ctrl+\\ ends it at any input. With standard input or\n"
              << "output not a terminal it reads typed lines from standard input and writes the\n"
              << "screens to standard output as text pages.\n\n"
              << "  --help     show this text and exit\n"
              << "  --version  show the version of the task programs and exit\n\n"
              << "Manual: man " << about.name << "; the whole suite: man 7 zuziru-tasks\n";
    return 0;
  }
  std::cerr << about.name << ": unknown argument '" << argument << "' (the program takes none; see "
            << about.name << " --help)\n";
  return 2;
}

}  // namespace frame

/*
 * Answers the command line before a session starts and tells the caller what to do next: an empty
 * result means run the program, a number is the exit status to end with.
 */
#include "command_line.h"

#include <cstdio>
#include <string>

#ifndef SUITE_VERSION
#error "SUITE_VERSION must be set by the build"
#endif

namespace frame {
namespace {

// Written with stdio: the iostreams would add much to a web page, which has no command line.
void Write(std::FILE* stream, const std::string& text) { std::fputs(text.c_str(), stream); }

}  // namespace

std::optional<int> HandleArguments(int argc, const char* const* argv, const ProgramAbout& about) {
  if (argc <= 1) return std::nullopt;
  const std::string_view argument = argv[1];
  // A count of 2 is the program name plus one argument, so "--version x" matches neither option
  // branch and falls through to the error at the end.
  if (argc == 2 && argument == "--version") {
    Write(stdout, std::string(about.name) + " (zuziru-tasks) " + SUITE_VERSION + "\n");
    return 0;
  }
  if (argc == 2 && argument == "--help") {
    const std::string name(about.name);
    Write(stdout, name + ": " + std::string(about.summary) + "\n\n" +
                      "Usage: " + name + " [--help | --version]\n\n" +
                      "Run without arguments.\n" + std::string(about.session) + "\n" +
                      "With standard input or output not a terminal it reads typed lines from\n"
                      "standard input and writes the screens to standard output as text pages.\n\n"
                      "  --help     show this text and exit\n"
                      "  --version  show the version of the task programs and exit\n\n"
                      "Manual: man " + name + "; the whole suite: man 7 zuziru-tasks\n");
    return 0;
  }
  // A known option gets this far when something follows it: "--help x" is told that it takes no
  // further arguments, while "foo" is reported as unknown. Just the first argument is named in the
  // message.
  const bool known = argument == "--help" || argument == "--version";
  const std::string name(about.name);
  Write(stderr, name + (known ? ": " + std::string(argument) + " takes no further arguments"
                              : ": unknown argument '" + std::string(argument) + "'") +
                    " (the program takes none; see " + name + " --help)\n");
  return 2;
}

}  // namespace frame

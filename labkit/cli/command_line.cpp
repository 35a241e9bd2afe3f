#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <iostream>
#include <utility>

#include "io/ending_signals.h"
#include "io/visible_text.h"
#include "language/language_choice.h"
#include "language/texts.h"
#include "programs/variant_list.h"

namespace labkit {

void AddFormatOption(CLI::App& command, std::string& format, const std::vector<std::string>& allowed) {
  format = allowed.front();
  std::string names;
  for (const std::string& name : allowed) names += (names.empty() ? "" : "|") + name;
  command.add_option("-f,--format", format, "output format: " + names)
      ->check(CLI::IsMember(allowed))
      ->capture_default_str();
}

void AddOutputOption(CLI::App& command, std::string& output, const std::string& what) {
  command.add_option("-o,--output", output,
                     what + " (\"-\": standard output, written as it is made: a failure midway leaves part of it "
                            "there); a file is written whole or not at all");
}

void Complain(std::string_view command, const std::string& message) {
  std::cerr << kToolName << (command.empty() ? "" : " ") << command << ": " << VisibleText(message) << "\n";
}

std::function<int()> Guarded(std::string_view command, std::function<int()> work) {
  return [command, work = std::move(work)] {
    try {
      return work();
    } catch (const std::exception& e) {
      Complain(command, e.what());
      return kExitUsage;
    }
  };
}

int RunTool(int argc, char** argv, const std::vector<Registration>& commands) {
  CLI::App tool{"The instructors' tool of the task programs: answer keys with the complete tables, grading a\n"
                "class's answers from a file, printable assignment sheets for a group, and tracing a method\n"
                "from a student's start data.",
                std::string(kToolName)};
  tool.set_version_flag("--version", std::string(kToolVersion));
  tool.require_subcommand(1);
  // The language of the texts for people; the interfaces (JSON names, CSV columns, exit
  // statuses) and --help stay the same in every language.
  std::string language;
  tool.add_option("--lang", language, "language of the texts for people (default: from LC_ALL, LC_MESSAGES, LANG)")
      ->check(CLI::IsMember(CatalogueLanguages()));
  tool.fallthrough();  // --lang also after the command's name
  tool.footer("Exit status: 0 done, 1 done but some rows refused, 2 usage error or unreadable input.\n"
              "Run `labkit COMMAND --help` for a command's options.");
  UseLanguage(LanguageOfEnvironment());  // for what is said before --lang is read
  std::function<int()> run;
  for (Registration add : commands) add(tool, run);
  if (argc > 1 && argv[1][0] != '-') {
    bool known = false;
    std::string names;
    for (const CLI::App* command : tool.get_subcommands({})) {
      known = known || command->get_name() == argv[1];
      names += (names.empty() ? "" : ", ") + command->get_name();
    }
    if (!known) {
      Complain("", Tr("unknown command \"{1}\" (one of {2})", argv[1], names));
      return kExitUsage;
    }
  }
  try {
    tool.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return tool.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return tool.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return tool.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, as every other complaint: the parser's sentence, then where the usage is.
    const auto chosen = tool.get_subcommands();
    const std::string command = chosen.empty() ? "" : chosen.front()->get_name();
    std::string message = e.what();
    if (message.size() > 1 && std::isupper(static_cast<unsigned char>(message[0])) &&
        (std::islower(static_cast<unsigned char>(message[1])) || message[1] == ' ')) {
      message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    }
    Complain(command, message + " (see labkit" + (command.empty() ? "" : " " + command) + " --help)");
    return kExitUsage;
  }
  if (!language.empty()) UseLanguage(language);
  HandleEndingSignals();
  return run();
}

}  // namespace labkit

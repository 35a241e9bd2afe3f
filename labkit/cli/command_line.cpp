/*
 * Wraps the CLI11 parser for the commands and takes the tool from its arguments to an exit status.
 * RunTool lets each registration add its subcommand through CommandRules and OptionRules, parses,
 * and then calls the function that the chosen subcommand's callback left in run. Options are bound
 * by reference, so the variables given to Add must still exist when the line is parsed. Parser
 * errors and exceptions caught by Guarded both end as one line from Complain and status 2.
 */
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

// Returns this small object, not the option, which the parser owns. Chain the calls in one
// statement: a reference kept from a temporary would dangle.
OptionRules& OptionRules::Required() {
  option_->required();
  return *this;
}

OptionRules& OptionRules::TypeName(const std::string& name) {
  option_->type_name(name);
  return *this;
}

OptionRules& OptionRules::OneOf(const std::vector<std::string>& allowed) {
  option_->check(CLI::IsMember(allowed));
  return *this;
}

OptionRules& OptionRules::ShowDefault() {
  option_->capture_default_str();
  return *this;
}

CommandRules CommandRules::Subcommand(const std::string& name, const std::string& description) {
  return CommandRules(*command_->add_subcommand(name, description));
}

OptionRules CommandRules::Add(const std::string& names, std::string& value, const std::string& help) {
  return OptionRules(command_->add_option(names, value, help));
}

OptionRules CommandRules::Add(const std::string& names, std::vector<std::string>& values, const std::string& help) {
  return OptionRules(command_->add_option(names, values, help));
}

// The value stays empty when the option is not given, which keeps a missing option apart from a
// given 0.
OptionRules CommandRules::Add(const std::string& names, std::optional<double>& value, const std::string& help) {
  return OptionRules(command_->add_option(names, value, help));
}

OptionRules CommandRules::Add(const std::string& names, std::optional<int>& value, const std::string& help) {
  return OptionRules(command_->add_option(names, value, help));
}

void CommandRules::Flag(const std::string& names, bool& value, const std::string& help) {
  command_->add_flag(names, value, help);
}

void CommandRules::Footer(const std::string& text) { command_->footer(text); }

void CommandRules::OnChosen(std::function<void()> chosen) { command_->callback(std::move(chosen)); }

void AddFormatOption(CommandRules& command, std::string& format, const std::vector<std::string>& allowed) {
  // Set before ShowDefault, which takes the variable's value at that moment. For {"text", "json"}
  // the default is text and the help reads "output format: text|json". The list must not be empty.
  format = allowed.front();
  std::string names;
  for (const std::string& name : allowed) names += (names.empty() ? "" : "|") + name;
  command.Add("-f,--format", format, "output format: " + names).OneOf(allowed).ShowDefault();
}

void AddOutputOption(CommandRules& command, std::string& output, const std::string& what) {
  command.Add("-o,--output", output,
              what +
                  " (\"-\": standard output, written as it is made: a failure midway leaves part of it "
                  "there); a file is written whole or not at all");
}

void Complain(std::string_view command, const std::string& message) {
  std::cerr << kToolName << (command.empty() ? "" : " ") << command << ": " << VisibleText(message) << "\n";
}

std::function<int()> Guarded(std::string_view command, std::function<int()> work) {
  // Captures the view, not a copy of its text: command must name storage that outlives the
  // returned function, such as a constant.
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
  // Must come before the commands are added, because a subcommand takes this setting from its
  // parent when it is created.
  tool.fallthrough();  // --lang also after the command's name
  tool.footer("Exit status: 0 done, 1 done but some rows refused, 2 usage error or unreadable input.\n"
              "Run `labkit COMMAND --help` for a command's options.");
  UseLanguage(LanguageOfEnvironment());  // for what is said before --lang is read
  std::function<int()> run;
  CommandRules rules(tool);
  for (Registration add : commands) add(rules, run);
  // Only a first word that is not an option is looked up here, to answer with the list of
  // commands; after a leading --lang the parser judges the name.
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
  // The subcommand's callback runs inside parse and only sets run. Help and version requests
  // arrive as exceptions derived from ParseError, so their handlers must stand before its own.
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
    // Lowers a sentence's capital but leaves names in capitals alone: "A subcommand is required"
    // starts with "a", while "PROGRAM is required" stays, its second letter being a capital.
    if (message.size() > 1 && std::isupper(static_cast<unsigned char>(message[0])) &&
        (std::islower(static_cast<unsigned char>(message[1])) || message[1] == ' ')) {
      message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    }
    Complain(command, message + " (see labkit" + (command.empty() ? "" : " " + command) + " --help)");
    return kExitUsage;
  }
  // Comes before run, so that the command's own texts follow --lang; without it the environment's
  // choice stands.
  if (!language.empty()) UseLanguage(language);
  HandleEndingSignals();
  return run();
}

}  // namespace labkit

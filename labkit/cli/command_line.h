// What every labkit subcommand shares on the command line: how it is registered, its output
// options, and how usage errors end the run. The parser itself lives in command_line.cpp alone:
// its header is large, and the commands declare their options through the small classes here.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace labkit {

inline constexpr std::string_view kToolName = "labkit";
#ifndef SUITE_VERSION
#error "SUITE_VERSION must be set by the build"
#endif
// The suite's one version, the same in every program, the package and this tool.
inline constexpr std::string_view kToolVersion = "labkit (zuziru-tasks) " SUITE_VERSION;

// Exit statuses, stated in every --help.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;  // the work was done, but rows were refused
inline constexpr int kExitUsage = 2;       // bad option or unreadable input

// One option or positional argument of a command, refined after it is added.
class OptionRules {
 public:
  explicit OptionRules(CLI::Option* option) : option_(option) {}
  OptionRules& Required();
  OptionRules& TypeName(const std::string& name);  // the placeholder --help shows, e.g. "FILE"
  OptionRules& OneOf(const std::vector<std::string>& allowed);
  OptionRules& ShowDefault();  // --help shows the value it starts with

 private:
  CLI::Option* option_;
};

// The tool or one of its commands: the options it takes, each read into a variable of the
// command. A name without a dash is a positional argument ("PROGRAM").
class CommandRules {
 public:
  explicit CommandRules(CLI::App& command) : command_(&command) {}
  CommandRules Subcommand(const std::string& name, const std::string& description);
  OptionRules Add(const std::string& names, std::string& value, const std::string& help);
  OptionRules Add(const std::string& names, std::vector<std::string>& values, const std::string& help);
  OptionRules Add(const std::string& names, std::optional<double>& value, const std::string& help);
  OptionRules Add(const std::string& names, std::optional<int>& value, const std::string& help);
  void Flag(const std::string& names, bool& value, const std::string& help);
  void Footer(const std::string& text);
  // Called once the command line is parsed, when this command is the one chosen.
  void OnChosen(std::function<void()> chosen);

 private:
  CLI::App* command_;
};

// A subcommand adds itself to the tool and sets `run` to what it does once parsed.
using Registration = void (*)(CommandRules& tool, std::function<int()>& run);

// Adds `--format` (one of `allowed`, the first one the default) to a subcommand.
void AddFormatOption(CommandRules& command, std::string& format, const std::vector<std::string>& allowed);
// Adds `-o,--output FILE` ("-": standard output), written atomically.
void AddOutputOption(CommandRules& command, std::string& output, const std::string& what);

// One line on standard error: "labkit COMMAND: message".
void Complain(std::string_view command, const std::string& message);

// `work` as a subcommand's run: whatever it throws (a usage error, a file that cannot be read
// or written, no memory) is one line of complaint and exit status 2.
std::function<int()> Guarded(std::string_view command, std::function<int()> work);

// Parses the command line and runs the chosen subcommand; returns the exit status.
int RunTool(int argc, char** argv, const std::vector<Registration>& commands);

}  // namespace labkit

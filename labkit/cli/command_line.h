// What every labkit subcommand shares on the command line: how it is registered, its output
// options, and how usage errors end the run.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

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

// A subcommand adds itself to the tool and sets `run` to what it does once parsed.
using Registration = void (*)(CLI::App& tool, std::function<int()>& run);

// Adds `--format` (one of `allowed`, the first one the default) to a subcommand.
void AddFormatOption(CLI::App& command, std::string& format, const std::vector<std::string>& allowed);
// Adds `-o,--output FILE` ("-": standard output), written atomically.
void AddOutputOption(CLI::App& command, std::string& output, const std::string& what);

// One line on standard error: "labkit COMMAND: message".
void Complain(std::string_view command, const std::string& message);

// `work` as a subcommand's run: whatever it throws (a usage error, a file that cannot be read
// or written, no memory) is one line of complaint and exit status 2.
std::function<int()> Guarded(std::string_view command, std::function<int()> work);

// Parses the command line and runs the chosen subcommand; returns the exit status.
int RunTool(int argc, char** argv, const std::vector<Registration>& commands);

}  // namespace labkit

/*
 * Spawns the labkit binary with its standard streams tied to files, waits for it to end, and
 * gathers status, texts and peak memory into one result. Files in place of pipes let the child
 * write any amount without the parent having to drain it. The overload taking a folder fills a
 * RunSetting and passes it on, and the check over both languages goes through that overload. The
 * expectation helpers then judge a finished run's result or its text.
 */
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace labkit_test {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "labkit-test-XXXXXX").string();
  // mkdtemp replaces the X's inside this buffer, so the pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The error_code overload reports a failed removal here instead of throwing out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(File(name), std::ios::binary) << content;
}

std::string TemporaryFolder::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::stringstream text;
  // A file that is missing or empty inserts nothing, so either reads as an empty string.
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> TemporaryFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

ToolRun RunLabkit(const std::vector<std::string>& args, const std::string& input, const std::string& folder) {
  RunSetting setting;
  setting.folder = folder;
  return RunLabkit(args, input, setting);
}

ToolRun RunLabkit(const std::vector<std::string>& args, const std::string& input, const RunSetting& setting) {
  TemporaryFolder streams;
  streams.Write("in", input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, streams.File("in").c_str(), O_RDONLY, 0);
  if (setting.standardOutput.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, streams.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, setting.standardOutput.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, streams.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order added, so a relative standardOutput is opened against the test's
  // own folder, before this change of folder.
  posix_spawn_file_actions_addchdir_np(&actions, setting.folder.c_str());
  // Every signal at its default, whatever the test runner ignores or blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // Without these flags the mask and the default set above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> words{LABKIT_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> environment = setting.environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The name keeps its '=', so a given LANG=C replaces LANG but leaves LANGUAGE alone.
    const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('=') + 1);
    if (std::none_of(setting.environment.begin(), setting.environment.end(),
                     [name](const std::string& given) { return given.starts_with(name); })) {
      environment.emplace_back(*variable);
    }
  }
  // The pointers lead into the strings' own buffers, so the strings must stay alive and unchanged
  // until the spawn returns; a null ends the array.
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
  };
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, LABKIT_BINARY, &actions, &attributes, pointers(words).data(), pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) throw std::runtime_error("cannot start " LABKIT_BINARY);
  int status = 0;
  rusage usage{};
  // With WNOHANG, wait4 returns 0 while the child still runs. Once it returns the pid, the child
  // is reaped and must not be waited for again, hence the ended flag.
  const auto endedAlready = [&] { return wait4(pid, &status, WNOHANG, &usage) == pid; };
  bool ended = false;
  if (setting.signal != 0) {
    for (int tick = 0; tick < 6000 && !(ended = endedAlready()) && !setting.when(); ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked once more, since the run may have ended during the last check. Until it is reaped its
    // pid cannot pass to another process.
    if (!ended && !(ended = endedAlready())) kill(pid, setting.signal);
  }
  // A signal caught by the test process can interrupt the wait, which is then repeated.
  while (!ended && !(ended = wait4(pid, &status, 0, &usage) == pid) && errno == EINTR) {
  }
  ToolRun run;
  // A run ended by SIGTERM, number 15, gives 143.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = streams.Read("out");
  run.errors = streams.Read("err");
  run.peakRssKb = usage.ru_maxrss;
  return run;
}

void ExpectUsageError(const ToolRun& run, const std::vector<std::string>& args, const std::string& message) {
  std::string shown;
  for (const std::string& arg : args) shown += arg + " ";
  EXPECT_EQ(run.status, 2) << shown;
  EXPECT_TRUE(Has(run.errors, message)) << shown << "\n" << run.errors;
  EXPECT_TRUE(run.errors.rfind("labkit", 0) == 0) << shown << "\n" << run.errors;
  EXPECT_EQ(run.output, "") << shown;
}

void ExpectEightyColumns(const std::string& text, const std::string& what) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A UTF-8 continuation byte starts no character.
    const auto width = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(width, 80) << what << ": " << line;
  }
}

void ExpectEightyColumnsInEachLanguage(const std::vector<std::vector<std::string>>& commands) {
  for (const char* language : {"ru", "en"}) {
    for (const std::vector<std::string>& command : commands) {
      std::vector<std::string> args{"--lang", language};
      args.insert(args.end(), command.begin(), command.end());
      const ToolRun run = RunLabkit(args);
      // A failed ASSERT returns from this function, so the remaining commands and languages are
      // not run.
      ASSERT_EQ(run.status, 0) << run.errors;
      // The label takes the first two words, so each command needs at least two.
      ExpectEightyColumns(run.output, std::string(language) + " " + command[0] + " " + command[1]);
    }
  }
}

}  // namespace labkit_test

/*
 * Checks which check-mode code results from a path and a built-in code. A path that does not exist
 * gives the built-in code, a readable regular file with one five-digit code gives that code, and
 * the other cases here give nullopt, which means check mode is off. The fixture makes a directory
 * for each test, and Write puts the content to be read into it.
 */
#include "check_mode_code.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr float kBuiltIn = 70968;

class CheckModeCodeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("check_mode_code_test." + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& content) {
    const fs::path path = dir_ / "code";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller reads the file. Binary mode keeps line ends and the NUL byte as given.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  fs::path dir_;
};

TEST_F(CheckModeCodeFileTest, NoFileMeansTheBuiltInCode) {
  EXPECT_EQ(frame::ReadCheckModeCode((dir_ / "absent").c_str(), kBuiltIn), kBuiltIn);
  // Here the parent directory is missing too, which counts as no file just the same.
  EXPECT_EQ(frame::ReadCheckModeCode((dir_ / "absent" / "below").c_str(), kBuiltIn), kBuiltIn);
}

TEST_F(CheckModeCodeFileTest, TheFileSetsTheCode) {
  const struct {
    const char* content;
    float code;
  } cases[] = {
      {"12345", 12345},
      {"12345\n", 12345},
      {"  99999 \t\r\n", 99999},
      {"# check-mode code of the lab\n\n10000\n# end\n", 10000},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::ReadCheckModeCode(Write(c.content).c_str(), kBuiltIn), c.code) << c.content;
}

// Anything but one five-digit code switches check mode off; the built-in code does not apply.
TEST_F(CheckModeCodeFileTest, AMalformedFileSwitchesCheckModeOff) {
  // 01234 has five digits but starts with 0. The explicit length 6 keeps the NUL byte in the
  // string, and the 5000 blanks put a valid code far into the file.
  const std::string cases[] = {
      "",         "\n# only a comment\n", "1234",     "123456", "01234", "-12345", "12345.0", "1 2345",
      "1e4",      "12345\n54321\n",        "12345 x", "code=12345",  std::string("12345\0", 6),
      std::string(5000, ' ') + "12345",
  };
  for (const auto& content : cases)
    EXPECT_EQ(frame::ReadCheckModeCode(Write(content).c_str(), kBuiltIn), std::nullopt) << content;
}

// Not a regular file: off, and a fifo without a writer does not make the program wait.
TEST_F(CheckModeCodeFileTest, APathThatIsNoRegularFileSwitchesCheckModeOff) {
  EXPECT_EQ(frame::ReadCheckModeCode(dir_.c_str(), kBuiltIn), std::nullopt);
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(frame::ReadCheckModeCode(fifo.c_str(), kBuiltIn), std::nullopt);
}

// Root reads every file, so as root the reading runs in a child as the user nobody.
TEST_F(CheckModeCodeFileTest, AFileTheUserCannotReadSwitchesCheckModeOff) {
  const std::string path = Write("12345\n");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(frame::ReadCheckModeCode(path.c_str(), kBuiltIn), std::nullopt);
    return;
  }
  // Giving up root cannot be undone, so it happens in a child and the other tests keep their
  // rights.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group has to change first, since after setuid the process may no longer do it.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    // _exit leaves without running the exit handlers inherited from the test program. Status 1
    // means a wrong result and 2 that the user could not be changed.
    _exit(frame::ReadCheckModeCode(path.c_str(), kBuiltIn) == std::nullopt ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

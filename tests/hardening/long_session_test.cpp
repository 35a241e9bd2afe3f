// A whole day at the lab in one run: 10,000 cycles of each program through the headless
// backend, with check cycles among them. The memory stays flat and every sampled variant
// shows the same screens as a run with that variant alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "program_table.h"

#if defined(__SANITIZE_ADDRESS__)
#define HARDENING_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARDENING_SANITIZED 1
#endif
#endif

namespace hardening {
namespace {

constexpr int kShortSession = 100;
constexpr int kLongSession = 10000;
const std::chrono::milliseconds kLongDeadline(100000);

// Variants 1 to n; a program with check mode also checks every thousandth variant (500, 1500, ...).
std::vector<Cycle> Cycles(const ProgramCase& program, int n) {
  std::vector<Cycle> cycles;
  for (int v = 1; v <= n; ++v) {
    cycles.push_back({false, std::to_string(v)});
    if (program.hasCheckMode() && v % 1000 == 500) cycles.push_back({true, std::to_string(v)});
  }
  return cycles;
}

int PagesOf(const ProgramCase& program, const Cycle& cycle) {
  return cycle.check ? program.checkPages : program.normalPages;
}

// Runs a session with its last entry held back, so that the program's peak memory can be
// read while it waits for that entry.
ChildRun RunSession(const ProgramCase& program, const std::vector<Cycle>& cycles, std::chrono::milliseconds deadline) {
  const std::string input = program.Session(cycles);
  const std::size_t body = input.size() - program.end.text.size();
  return RunChild(program.binary, input.substr(0, body), deadline, input.substr(body));
}

class LongSessionTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
#ifdef HARDENING_SANITIZED
  // The address sanitizer keeps freed blocks in a quarantine of 256 MB, which a long session
  // fills; a small one keeps the children's memory modest when the tests run side by side.
  static void SetUpTestSuite() {
    const char* options = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":quarantine_size_mb=16").c_str(), 1);
  }
#endif
};

TEST_P(LongSessionTest, TenThousandCyclesKeepTheMemoryAndTheScreens) {
  const ProgramCase& program = GetParam();
  const ChildRun shortRun = RunSession(program, Cycles(program, kShortSession), kLongDeadline);
  ASSERT_FALSE(shortRun.timedOut) << shortRun.Describe();
  ASSERT_EQ(shortRun.status, 0) << shortRun.Describe();

  const std::vector<Cycle> cycles = Cycles(program, kLongSession);
  const ChildRun longRun = RunSession(program, cycles, kLongDeadline);
  ASSERT_FALSE(longRun.timedOut) << longRun.Describe();
  ASSERT_EQ(longRun.status, 0) << longRun.Describe();

  std::cout << program.name << ": peak RSS (VmHWM) " << shortRun.programPeakKb << " KB after " << kShortSession
            << " cycles, " << longRun.programPeakKb << " KB after " << kLongSession << " cycles; ru_maxrss "
            << shortRun.peakRssKb << " KB and " << longRun.peakRssKb << " KB; the long run took "
            << longRun.elapsed.count() << " ms" << std::endl;
  RecordProperty("peak_rss_kb_short", std::to_string(shortRun.programPeakKb));
  RecordProperty("peak_rss_kb_long", std::to_string(longRun.programPeakKb));
  ASSERT_GT(shortRun.programPeakKb, 0) << "the program's peak memory could not be read";
  ASSERT_GT(longRun.programPeakKb, 0) << "the program's peak memory could not be read";
#ifndef HARDENING_SANITIZED
  // The peak of the long session may exceed the short one's by this much (allocator noise).
  constexpr long kSlackKb = 2048;
  EXPECT_LE(longRun.programPeakKb - shortRun.programPeakKb, kSlackKb);
#endif

  // Where each cycle's pages start.
  std::vector<int> start = {program.initialPages};
  for (const Cycle& cycle : cycles) start.push_back(start.back() + PagesOf(program, cycle));
  const auto pages = longRun.Pages();
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(start.back() + program.finalPages));

  for (std::size_t i = 0; i < cycles.size(); ++i) {
    const int v = std::stoi(cycles[i].variant);
    if (!(cycles[i].check || v % 997 == 0)) continue;
    SCOPED_TRACE((cycles[i].check ? "check of variant " : "variant ") + cycles[i].variant);
    // The next cycle's first entry stands on the cycle's last page: the single run has it too.
    std::vector<Cycle> alone = {cycles[i]};
    if (i + 1 < cycles.size()) alone.push_back(cycles[i + 1]);
    const ChildRun single = RunChild(program.binary, program.Session(alone));
    ASSERT_EQ(single.status, 0) << single.Describe();
    const auto singlePages = single.Pages();
    for (int p = 0; p < PagesOf(program, cycles[i]); ++p) {
      const auto& expected = singlePages.at(static_cast<std::size_t>(program.initialPages + p));
      EXPECT_EQ(pages.at(static_cast<std::size_t>(start[i] + p)), expected) << ShowRows(expected);
    }
  }
}

// The smallest long session of newtonsys: a key after the first assignment, then a second
// cycle in the same script. Each key of a script is meant for the wait that reads it.
TEST(NewtonsysScriptTest, ASecondCycleFollowsTheKeyAfterTheFirstAssignment) {
  const ChildRun run = RunChild(Program("newtonsys").binary, "5\n12\n7\n 3\n21\n1\n\x1b");
  ASSERT_FALSE(run.timedOut) << run.Describe();
  EXPECT_EQ(run.status, 0) << run.Describe();
  EXPECT_EQ(run.LastPage()[11], std::string(14, ' ') + "0.6000* x1 ^3 + 1.1167 * x2 = 3.1626") << run.Describe();
}

INSTANTIATE_TEST_SUITE_P(Programs, LongSessionTest, ::testing::ValuesIn(Programs()), ProgramName());

}  // namespace
}  // namespace hardening

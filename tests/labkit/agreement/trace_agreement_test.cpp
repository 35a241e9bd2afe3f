// labkit trace against the real check: the row-3 values and final answers of the traced tables,
// typed into rootfind's check mode with the same start data, give residual 0; the last Y of
// odesolve's four traced runs, typed into its check mode, give residual 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "child_process.h"
#include "key_sessions.h"
#include "program_table.h"
#include "root_checks.h"
#include "task_loop.h"
#include "tool_runner.h"

namespace labkit_test {
namespace {

struct StartData {
  std::string variant;
  std::vector<std::string> start;  // A B X0 S1 S2 as typed
};

// Where each table holds what the check asks for: X and f(X) (f'(X) for tangents) in the
// columns of the head; the final answer in the last row (the closing row where there is one).
struct MethodColumns {
  std::size_t x, fx, dfx;
};
const std::vector<MethodColumns> kColumns{{2, 5, 0}, {1, 2, 3}, {3, 6, 0}};

// A single of a table as the check reads it back exactly.
std::string Typed(const nlohmann::json& cell) { return cell.at("exact").get<std::string>(); }

// The lines a student types at the check's prompts, from the traced tables.
std::vector<std::string> CheckLines(const StartData& s, const nlohmann::json& tables) {
  std::vector<std::string> lines;
  const std::vector<std::vector<std::string>> starts{{s.start[0], s.start[1]}, {s.start[2]}, {s.start[3], s.start[4]}};
  for (std::size_t m = 0; m < 3; ++m) {
    const nlohmann::json& rows = tables[m]["rows"];
    const MethodColumns& c = kColumns[m];
    lines.insert(lines.end(), starts[m].begin(), starts[m].end());
    lines.push_back(Typed(rows[2][c.x]));
    lines.push_back(Typed(rows[2][c.fx]));
    if (c.dfx) lines.push_back(Typed(rows[2][c.dfx]));
    lines.push_back(Typed(rows.back()[c.x]));
    lines.push_back(Typed(rows.back()[c.fx]));
  }
  return lines;
}

std::string Written(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

// Start data a student might choose at random, kept when each method converges with row 3 no
// closing row.
std::vector<StartData> Sample() {
  std::vector<StartData> sample{{"2", {"0", "2", "3", "2", "3"}}};
  std::mt19937 random(13);
  std::uniform_real_distribution<float> anywhere(-6, 6);
  for (int v : {1, 3, 4, 7, 11, 19, 26, 40, 57, 83, 99, 150}) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      StartData s{std::to_string(v), {}};
      for (int k = 0; k < 5; ++k) s.start.push_back(Written(anywhere(random)));
      const ToolRun traced = RunLabkit({"trace", "rootfind", s.variant, s.start[0], s.start[1], s.start[2], s.start[3],
                                        s.start[4], "--format", "json"});
      if (traced.status != 0) continue;  // equal secant points
      bool usable = true;
      const nlohmann::json document = nlohmann::json::parse(traced.output);
      for (const nlohmann::json& table : document["tables"]) {
        usable = usable && table["remark"].is_null() && table["rows"].size() >= 4;  // row 3 no closing row
      }
      if (usable) {
        sample.push_back(s);
        break;
      }
    }
  }
  return sample;
}

TEST(TraceAgreement, TracedRowThreeAndFinalAnswersGiveResidualZeroInTheRealCheck) {
  const std::vector<StartData> sample = Sample();
  ASSERT_GT(sample.size(), 10u);
  const std::string code = std::to_string(static_cast<long>(frame::CheckModeCode())) + "\n";
  std::string session;
  for (const StartData& s : sample) {
    const ToolRun traced = RunLabkit({"trace", "rootfind", s.variant, s.start[0], s.start[1], s.start[2], s.start[3],
                                      s.start[4], "--format", "json"});
    ASSERT_EQ(traced.status, 0) << traced.errors;
    const nlohmann::json document = nlohmann::json::parse(traced.output);
    if (s.variant == "2") {
      // The worked example: bisection from 0 and 2 in 8 iterations, its 3rd midpoint 1.75.
      EXPECT_EQ(document["tables"][0]["rows"].size(), 8u);
      EXPECT_EQ(document["tables"][0]["rows"][2][2]["exact"], "1.75");
    }
    session += code + s.variant + "\n";
    for (const std::string& line : CheckLines(s, document["tables"])) session += line + "\n";
  }
  session += "0\n";
  const hardening::ChildRun check =
      hardening::RunChild(hardening::Program("rootfind").binary, session, std::chrono::milliseconds(60000));
  ASSERT_EQ(check.status, 0) << check.Describe();
  const std::vector<std::string> residuals = PrintedResiduals(check);
  ASSERT_EQ(residuals.size(), 3 * sample.size());
  for (std::size_t k = 0; k < residuals.size(); ++k) {
    EXPECT_EQ(residuals[k], "0") << "variant " << sample[k / 3].variant << ", method " << k % 3;
  }
}

// The runs' last rows hold the check's answers: the closing row's Y of simple n = 4, n = 20,
// modified n = 4, n = 20, in the order the check asks for them.
TEST(TraceAgreement, OdesolveLastRowsGiveResidualZeroInTheRealCheck) {
  const std::string code = std::to_string(static_cast<long>(frame::CheckModeCode())) + "\n";
  std::string session;
  std::size_t variants = 0;
  for (int v = 1; v <= 30; ++v) {
    const ToolRun traced = RunLabkit({"trace", "odesolve", std::to_string(v), "--format", "json"});
    ASSERT_EQ(traced.status, 0) << traced.errors;
    const nlohmann::json tables = nlohmann::json::parse(traced.output)["tables"];
    ASSERT_EQ(tables.size(), 4u);
    std::vector<std::string> finals;
    for (const nlohmann::json& table : tables) {
      if (table["remark"].is_null()) finals.push_back(Typed(table["rows"].back()[2]));
    }
    if (finals.size() < 4) continue;  // a run that cannot be carried out has no last Y
    if (v == 2) {
      // The worked example: yS4 = 2.3008, yS20 = 1.6350, yM4 = 1.5535, yM20 = 1.4609.
      const std::vector<double> expected{2.3008, 1.6350, 1.5535, 1.4609};
      for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(std::stod(finals[k]), expected[k], 5E-5) << k;
      EXPECT_EQ(tables[0]["rows"].size(), 5u);
      EXPECT_EQ(tables[1]["rows"].size(), 21u);
    }
    ++variants;
    session += code + std::to_string(v) + "\n";
    for (const std::string& y : finals) session += y + "\n";
  }
  ASSERT_GT(variants, 20u);
  session += "0\n";
  const hardening::ChildRun check =
      hardening::RunChild(hardening::Program("odesolve").binary, session, std::chrono::milliseconds(60000));
  ASSERT_EQ(check.status, 0) << check.Describe();
  const std::vector<std::string> residuals = PrintedResiduals(check);
  ASSERT_EQ(residuals.size(), 2 * variants);
  for (const std::string& residual : residuals) EXPECT_EQ(residual, "0");
}

}  // namespace
}  // namespace labkit_test

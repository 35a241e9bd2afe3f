// The keys' contents against the worked examples, the start data rule of rootfind, and the
// printed texts against the programs' own screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "child_process.h"
#include "key/key_programs.h"
#include "key/key_render.h"
#include "programs/program_registry.h"
#include "program_table.h"
#include "root_checks.h"
#include "document/single_forms.h"
#include "tool_runner.h"

namespace labkit {
namespace {

// The ready row's value in column `column`, read back as a single.
float Ready(const ReadyRow& row, const std::string& column) {
  const auto at = std::find(row.columns.begin(), row.columns.end(), column);
  EXPECT_NE(at, row.columns.end()) << column;
  const TableCell& cell = row.values[static_cast<std::size_t>(at - row.columns.begin())];
  return cell.kind == TableCell::Kind::Whole ? static_cast<float>(cell.whole) : cell.single;
}

std::vector<const MethodTable*> Tables(const VariantKey& key) {
  std::vector<const MethodTable*> tables;
  for (const KeyBlock& block : key.blocks) {
    if (block.kind == KeyBlock::Kind::Table) tables.push_back(&block.table);
  }
  return tables;
}

TEST(KeyWorkedExamples, OdesolveVariant2GivesTheFourReferenceValues) {
  const VariantKey key = OdesolveKey(2);
  ASSERT_EQ(key.readyRows.size(), 1u);
  const ReadyRow& row = key.readyRows[0];
  EXPECT_NEAR(Ready(row, "simple4"), 2.3008, 5e-5);
  EXPECT_NEAR(Ready(row, "simple20"), 1.6350, 5e-5);
  EXPECT_NEAR(Ready(row, "modified4"), 1.5535, 5e-5);
  EXPECT_NEAR(Ready(row, "modified20"), 1.4609, 5e-5);
  // The tables: 4 and 20 steps, each with its closing row holding the final Y.
  const auto tables = Tables(key);
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(tables[0]->rows.size(), 5u);
  EXPECT_EQ(tables[1]->rows.size(), 21u);
  EXPECT_EQ(tables[0]->rows.back()[2].single, Ready(row, "simple4"));
  EXPECT_EQ(tables[3]->columns.size(), 8u);
}

TEST(KeyWorkedExamples, RootfindVariant2FromTheWorkedStartData) {
  const rootfind::Cubic cubic = rootfind::VariantOf(2).cubic;
  VariantKey key;
  AddRootMethods(key, cubic, {0, 2, 3, 2, 3}, "worked");
  ASSERT_EQ(key.readyRows.size(), 1u);
  const ReadyRow& row = key.readyRows[0];
  EXPECT_EQ(Ready(row, "bisection_x3"), 1.75f);
  EXPECT_NEAR(Ready(row, "bisection_fx3"), -0.36634, 5e-6);
  EXPECT_EQ(Ready(row, "bisection_x"), 1.6171875f);
  EXPECT_NEAR(Ready(row, "bisection_fx"), 0.024705, 5e-7);
  EXPECT_NEAR(Ready(row, "tangent_x3"), 2.40698, 5e-6);
  EXPECT_NEAR(Ready(row, "tangent_fx3"), 0.224602, 5e-7);
  EXPECT_NEAR(Ready(row, "tangent_dfx3"), 4.61581, 5e-6);
  EXPECT_NEAR(Ready(row, "tangent_x"), 2.354618, 5e-7);
  EXPECT_NEAR(Ready(row, "secant_x3"), 2.484262, 5e-7);
  EXPECT_NEAR(Ready(row, "secant_x"), 2.354885, 5e-7);
  EXPECT_NEAR(Ready(row, "secant_fx"), 0.0011433, 5e-8);
  const auto tables = Tables(key);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0]->rows.size(), 8u);      // 8 bisection iterations
  EXPECT_EQ(tables[0]->rows[2][2].single, 1.75f);
  EXPECT_EQ(tables[1]->rows.size(), 4u + 1);  // 4 tangent iterations and the closing point
  EXPECT_EQ(tables[2]->rows.size(), 6u);      // 6 secant iterations
}

TEST(KeyWorkedExamples, ExtremumVariants1And2GiveTheMinimum) {
  const struct {
    float v, x1, x2, f;
  } cases[] = {{1, -1.67576f, 2.51423f, 2.42565f}, {2, -2.33668f, 0.79136f, -1.19726f}};
  for (const auto& c : cases) {
    const VariantKey key = ExtremumKey(c.v);
    ASSERT_EQ(key.readyRows.size(), 1u);
    EXPECT_NEAR(Ready(key.readyRows[0], "x1"), c.x1, 5e-6) << c.v;
    EXPECT_NEAR(Ready(key.readyRows[0], "x2"), c.x2, 5e-6) << c.v;
    EXPECT_NEAR(Ready(key.readyRows[0], "f"), c.f, 5e-6) << c.v;
  }
  // Variant 1 assigns steepest descent, variant 2 the simplex: each path ends below Eps.
  EXPECT_EQ(Tables(ExtremumKey(1))[0]->columns[6], "|grad F|");
  EXPECT_EQ(Tables(ExtremumKey(2))[0]->columns.back(), "move");
}

TEST(KeyWorkedExamples, ExpdataVariant1GivesTask1AndTheFitsOfDegree1And2) {
  const VariantKey key = ExpdataKey(1);
  ASSERT_GE(key.readyRows.size(), 2u);
  const ReadyRow& first = key.readyRows[0];
  EXPECT_NEAR(Ready(first, "mean"), 7.5871, 5e-5);
  EXPECT_NEAR(Ready(first, "variance"), 0.10553, 5e-6);
  EXPECT_NEAR(Ready(first, "left"), 7.3489, 5e-5);
  EXPECT_NEAR(Ready(first, "right"), 7.8253, 5e-5);
  EXPECT_EQ(Ready(first, "degree"), 1);
  EXPECT_NEAR(Ready(first, "c1"), 2.9888, 5e-5);
  EXPECT_NEAR(Ready(first, "c2"), -1.2985, 5e-5);
  EXPECT_NEAR(Ready(first, "s2"), 0.05811, 5e-6);
  EXPECT_NEAR(Ready(first, "kappa"), 74.71, 5e-3);
  const ReadyRow& second = key.readyRows[1];
  EXPECT_NEAR(Ready(second, "c3"), -0.010508, 5e-7);
  EXPECT_NEAR(Ready(second, "kappa"), 7391, 0.5);
  // N = 12: a row for each degree 1 to N - 2.
  EXPECT_EQ(key.readyRows.size(), 10u);
}

// The start data rule: for every root of many variants the interval brackets that root alone
// with f of opposite signs at its ends, and all three methods converge to it.
TEST(KeyRootStartRule, EachMethodFindsTheRootItsStartDataWereChosenFor) {
  for (int v = 1; v <= 3000; ++v) {
    const rootfind::CubicTask task = rootfind::VariantOf(static_cast<float>(v));
    for (float root : task.roots) {
      const RootStart s = StartDataFor(task.cubic, task.roots, root);
      SCOPED_TRACE("variant " + std::to_string(v) + " root " + PlainText(root));
      ASSERT_LT(s.a, root);
      ASSERT_GT(s.b, root);
      for (float other : task.roots) {
        if (other != root) {
          ASSERT_FALSE(other >= s.a && other <= s.b);
        }
      }
      ASSERT_FALSE(rootfind::SameSignAtEnds(task.cubic, s.a, s.b));
      for (const rootfind::MethodRun& run : {rootfind::Bisection(task.cubic, s.a, s.b), rootfind::Tangents(task.cubic, s.t0),
                                             rootfind::Secants(task.cubic, s.s1, s.s2)}) {
        ASSERT_EQ(run.outcome, rootfind::Outcome::Converged);
        ASSERT_NEAR(run.x, root, 0.02);
      }
    }
  }
}

// What the key shows as printed is what the program shows: each line stands on its screen.
// Each printed assignment of a key is the whole screen the program shows while it waits: the
// last page of the real program's run whose input ends there (expdata's second screen after
// one Enter), its blank rows at the end dropped.
TEST(KeyPrinted, TheAssignmentIsTheWholeWaitingScreen) {
  for (const std::string program : {"odesolve", "rootfind", "extremum", "expdata", "linsys"}) {
    std::vector<std::string> printed;
    for (const KeyBlock& block : FindProgram(program)->key(Assignment{7}, KeyContent{}).blocks) {
      if (block.kind == KeyBlock::Kind::Printed) printed.push_back(block.text);
    }
    ASSERT_EQ(printed.size(), program == "expdata" ? 2u : 1u) << program;
    for (std::size_t s = 0; s < printed.size(); ++s) {
      const std::string input = "7\n" + std::string(s, '\n');
      std::vector<std::string> screen = hardening::RunChild(hardening::Program(program).binary, input).LastPage();
      while (!screen.empty() && screen.back().empty()) screen.pop_back();
      std::string text;
      for (const std::string& row : screen) text += row + "\n";
      EXPECT_EQ(printed[s], text) << program << " screen " << s + 1;
      EXPECT_NE(text.find("ZU-ZIRU"), std::string::npos) << program;
    }
  }
}

// A run that never reaches its row 3 leaves the check nothing to compare there: the key says so
// in words, never as an expected value of 0 (rootfind variant 1, root 2: tangents).
TEST(KeyAnswers, AValueTheCheckDoesNotCompareIsSaidInWords) {
  int uncompared = 0;
  for (const KeyBlock& block : RootfindKey(1).blocks) {
    if (block.kind != KeyBlock::Kind::Answers) continue;
    for (const KeyAnswer& a : block.answers) {
      EXPECT_EQ(a.label.find("not compared"), std::string::npos) << a.label;
      if (a.value.kind == TableCell::Kind::Text && a.value.text.find("not compared") != std::string::npos) ++uncompared;
    }
  }
  EXPECT_EQ(uncompared, 3);  // X, f(X), f'(X)
  const std::string text = KeyPiece(KeyFormat::Text, RootfindKey(1), 0);
  EXPECT_NE(text.find("not compared: the run has no row 3"), std::string::npos);
}

// The accurate solution of odesolve: a much finer Runge-Kutta run agrees with it to the digits
// printed, and a run whose y reaches 0 says where its curve stops.
TEST(KeyAccurateSolution, AgreesWithAFinerRunOrSaysWhereYReachesZero) {
  int stopped = 0;
  for (int v = 1; v <= 300; ++v) {
    const std::string text = KeyPiece(KeyFormat::Text, OdesolveKey(static_cast<float>(v)), 0);
    const bool stops = text.find("reaches y = 0 near x =") != std::string::npos;
    stopped += stops;
    EXPECT_NE(stops, text.find("accurate y(xn)") != std::string::npos) << v;
  }
  EXPECT_GT(stopped, 0);
}

}  // namespace
}  // namespace labkit

namespace labkit_test {
namespace {

// The tool forms the variants' pieces side by side, each key holding only what its document
// takes: its document is the one formed in turn from the whole keys. Sixty variants give each of
// the tool's threads several pieces, and stay quick under the sanitizers; the programs with
// plots and ready rows each leave out some of them for text and HTML.
TEST(KeyDocumentOrder, TheToolsDocumentIsTheSequentialOneOfWholeKeys) {
  const struct {
    const char* program;
    int variants;
  } programs[] = {{"rootfind", 60}, {"odesolve", 4}, {"extremum", 4}, {"expdata", 4}};
  const struct {
    const char* name;
    labkit::KeyFormat format;
  } formats[] = {{"text", labkit::KeyFormat::Text}, {"html", labkit::KeyFormat::Html}, {"json", labkit::KeyFormat::Json}};
  for (const auto& p : programs) {
    const labkit::LabProgram& program = *labkit::FindProgram(p.program);
    std::vector<labkit::VariantKey> keys;
    for (int v = 1; v <= p.variants; ++v) {
      labkit::Assignment assignment;
      assignment.variant = static_cast<float>(v);
      keys.push_back(program.key(assignment, labkit::KeyContent{}));
    }
    for (const auto& f : formats) {
      const ToolRun run = RunLabkit({"key", p.program, "1-" + std::to_string(p.variants), "--format", f.name});
      ASSERT_EQ(run.status, 0) << run.errors;
      EXPECT_TRUE(run.output == labkit::KeyDocument(f.format, program, keys)) << p.program << " " << f.name;
    }
  }
}

}  // namespace
}  // namespace labkit_test

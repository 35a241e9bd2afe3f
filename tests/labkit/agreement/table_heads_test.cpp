// A method's table has one head wherever labkit shows it: in the key, in the trace and in the
// blank tables of a sheet, where the assignment screen's head cuts a name to its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "key/key_programs.h"
#include "programs/program_registry.h"
#include "sheets/sheet_program.h"
#include "sheets/sheet_runs.h"
#include "sheets/sheet_tables.h"
#include "trace/trace_subject.h"

namespace labkit {
namespace {

using Head = std::vector<std::string>;

// The columns of the key's first table titled so, or coming first after a heading so named.
std::optional<Head> KeyHead(const VariantKey& key, const std::string& name) {
  bool afterHeading = false;
  for (const KeyBlock& block : key.blocks) {
    if (block.kind == KeyBlock::Kind::Heading) afterHeading = block.text.rfind(name, 0) == 0;
    if (block.kind != KeyBlock::Kind::Table) continue;
    if (afterHeading || block.table.title.rfind(name, 0) == 0) return block.table.columns;
  }
  return std::nullopt;
}

std::optional<Head> TraceHead(const TraceRequest& request) {
  return BuildTrace(request).methods.front().table.columns;
}

// The names of the screen's table heads in screen order, each from its row of names ("│ N │ ...")
// cut at the box lines; two heads side by side stand apart by blanks.
std::vector<Head> ScreenHeads(const std::vector<ScreenPage>& screens) {
  std::vector<Head> heads;
  const std::string bar = "│";
  for (const ScreenPage& screen : screens) {
    for (const std::string& row : screen) {
      if (row.find(bar + " N " + bar) == std::string::npos) continue;
      Head names;
      for (std::size_t at = row.find(bar); at != std::string::npos;) {
        const std::size_t next = row.find(bar, at + bar.size());
        if (next == std::string::npos) break;
        std::string cell = row.substr(at + bar.size(), next - at - bar.size());
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(std::min(cell.size(), cell.find_last_not_of(' ') + 1));
        if (cell.empty()) {
          heads.push_back(std::move(names));
          names.clear();
        } else {
          names.push_back(cell);
        }
        at = next;
      }
      heads.push_back(std::move(names));
    }
  }
  return heads;
}

struct MethodShown {
  std::string method;
  VariantKey key;
  std::string keyTable;                // the key table's title or heading
  std::optional<TraceRequest> trace;   // the programs that trace the method
  std::optional<std::size_t> sheetHead;  // the screen head it fills on a sheet
  const char* sheetProgram = nullptr;
  Assignment assignment{};
};

std::vector<MethodShown> Methods() {
  std::vector<MethodShown> methods;
  for (const float v : {2.0F, 7.0F}) {
    const std::string text = std::to_string(static_cast<int>(v));
    const VariantKey roots = RootfindKey(v);
    methods.push_back({"bisection", roots, "Bisection method",
                       TraceRequest{"rootfind", text, "bisection", {"0", "2"}, "", ""}, 0, "rootfind", {v}});
    methods.push_back({"tangents", roots, "Tangent method",
                       TraceRequest{"rootfind", text, "tangents", {"3"}, "", ""}, 1, "rootfind", {v}});
    methods.push_back({"secants", roots, "Secant method",
                       TraceRequest{"rootfind", text, "secants", {"2", "3"}, "", ""}, 2, "rootfind", {v}});
    const VariantKey euler = OdesolveKey(v);
    methods.push_back({"simple Euler", euler, "Simple Euler method",
                       TraceRequest{"odesolve", text, "simple", {}, "", "", "4"}, 0, "odesolve", {v}});
    methods.push_back({"modified Euler", euler, "Modified Euler method",
                       TraceRequest{"odesolve", text, "modified", {}, "", "", "20"}, 1, "odesolve", {v}});
    methods.push_back({"gauss-seidel", LinsysKey(v), "The iteration from",
                       TraceRequest{"linsys", text, "", {}, "", ""}, std::nullopt});
    methods.push_back({"newton-raphson", NewtonsysKey(3, 21, static_cast<std::int16_t>(v)), "Newton-Raphson from",
                       TraceRequest{"newtonsys", text, "", {}, "3", "21"}, std::nullopt});
  }
  // Each of extremum's searches is the assigned one of some variant.
  for (const float v : {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F}) {
    methods.push_back({"extremum's search", ExtremumKey(v), "The path of",
                       TraceRequest{"extremum", std::to_string(static_cast<int>(v)), "", {}, "", ""}, std::nullopt});
  }
  return methods;
}

TEST(TableHeads, EachMethodsHeadIsOneInKeyTraceAndSheets) {
  for (const MethodShown& m : Methods()) {
    SCOPED_TRACE(m.key.title + ", " + m.method);
    const std::optional<Head> key = KeyHead(m.key, m.keyTable);
    ASSERT_TRUE(key) << "the key shows no table " << m.keyTable;
    if (m.trace) {
      EXPECT_EQ(TraceHead(*m.trace), key);
    }
    if (!m.sheetHead) continue;
    const LabProgram& program = *FindProgram(m.sheetProgram);
    const std::vector<std::vector<TableRun>> runs = RunsUnderHeads(program, m.assignment);
    const std::vector<Head> heads = ScreenHeads(CaptureAssignment(program, m.assignment));
    ASSERT_LT(*m.sheetHead, runs.size());
    ASSERT_EQ(heads.size(), runs.size());
    for (const TableRun& run : runs[*m.sheetHead]) EXPECT_EQ(run.columns, *key) << run.label;
    // The sheet's tables, head by head, one for each run.
    const std::vector<BlankTable> tables = BlankTables(program, m.assignment);
    std::size_t first = 0;
    for (std::size_t h = 0; h < *m.sheetHead; ++h) first += runs[h].size();
    ASSERT_LE(first + runs[*m.sheetHead].size(), tables.size());
    for (std::size_t r = 0; r < runs[*m.sheetHead].size(); ++r) EXPECT_EQ(tables[first + r].columns, *key) << tables[first + r].caption;
    const Head& screen = heads[*m.sheetHead];
    ASSERT_EQ(screen.size(), key->size());
    for (std::size_t c = 0; c < screen.size(); ++c) {
      EXPECT_EQ((*key)[c].rfind(screen[c], 0), 0u) << "the screen's \"" << screen[c] << "\" cuts \"" << (*key)[c] << "\"";
    }
  }
}

}  // namespace
}  // namespace labkit

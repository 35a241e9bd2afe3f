/*
 * Keeps the table of columns for each checked program and answers from it: the program's name, its
 * answer and residual columns, and a template file. Lookups go through LayoutOf. The template
 * takes its header and its example row from the same entry, so a change to an entry's columns
 * needs the same change in its example.
 */
#include "programs/grade_layouts.h"

#include "io/csv_table.h"

namespace labkit {
namespace {

struct Layout {
  CheckedProgram program;
  std::string_view name;
  std::vector<std::string> before;  // expdata: the columns before the coefficients
  std::vector<std::string> after;   // expdata: after them; the others have no coefficients
  std::vector<std::string> residuals;
  // Two cells more than the answer columns: for expdata 2 + 5 before + 4 coefficients + 2 after
  // make 13, the empty one being c4.
  std::vector<std::string> example;  // student, variant and the answers (expdata: 4 coefficients)
};

// Template coefficient columns of expdata: enough for its example row of degree 2 and an
// empty cell beyond it; files add c5, c6, ... as their highest degree needs.
constexpr int kTemplateCoefficients = 4;

const std::vector<Layout>& Layouts() {
  // Built on the first call and kept for the whole run, so the references LayoutOf returns stay
  // valid.
  static const std::vector<Layout> layouts = {
      {CheckedProgram::Odesolve, "odesolve",
       {"simple4", "simple20", "modified4", "modified20"}, {},
       {"simple_euler", "modified_euler"},
       {"Ivanova A.", "2", "-1.234567", "-1.3", "0.5", "0.25"}},
      {CheckedProgram::Rootfind, "rootfind",
       {"a", "b", "bisection_x3", "bisection_fx3", "bisection_x", "bisection_fx",
        "t0", "tangent_x3", "tangent_fx3", "tangent_dfx3", "tangent_x", "tangent_fx",
        "s1", "s2", "secant_x3", "secant_fx3", "secant_x", "secant_fx"}, {},
       {"bisection", "tangents", "secants"},
       {"Ivanova A.", "2", "0", "2", "1.75", "0.1", "1.9", "0.01", "3", "2.1", "0.5", "4", "2", "0.01",
        "2", "3", "2.2", "0.3", "2", "0.01"}},
      {CheckedProgram::Extremum, "extremum", {"x1", "x2", "f"}, {}, {"residual"},
       {"Ivanova A.", "1", "0.5", "-1.25", "2.75"}},
      {CheckedProgram::Expdata, "expdata",
       {"mean", "variance", "left", "right", "degree"}, {"s2", "kappa"},
       {"task1", "task2"},
       {"Ivanova A.", "1", "4.1", "0.35", "3.6", "4.6", "2", "1.5", "-0.7", "0.25", "", "1.2", "3400"}},
  };
  return layouts;
}

const Layout& LayoutOf(CheckedProgram program) {
  for (const Layout& layout : Layouts()) {
    if (layout.program == program) return layout;
  }
  // A program without an entry gets the first layout, so a new one needs its own entry to have its
  // own columns.
  return Layouts().front();
}

}  // namespace

std::string_view NameOf(CheckedProgram program) { return LayoutOf(program).name; }

std::string CoefficientColumn(int j) { return "c" + std::to_string(j); }

std::vector<std::string> AnswerColumns(CheckedProgram program, int coefficients) {
  const Layout& layout = LayoutOf(program);
  std::vector<std::string> columns = layout.before;
  // The count matters to expdata alone: 2 gives mean to degree, c1, c2, then s2 and kappa.
  if (program == CheckedProgram::Expdata) {
    for (int j = 1; j <= coefficients; ++j) columns.push_back(CoefficientColumn(j));
  }
  columns.insert(columns.end(), layout.after.begin(), layout.after.end());
  return columns;
}

std::vector<std::string> ResidualColumns(CheckedProgram program) { return LayoutOf(program).residuals; }

std::string TemplateText(CheckedProgram program) {
  std::vector<std::string> header{std::string(kStudentColumn), std::string(kVariantColumn)};
  // The fixed count gives expdata c1 to c4, which lines the header up with the example row.
  for (const std::string& column : AnswerColumns(program, kTemplateCoefficients)) header.push_back(column);
  return CsvLine(header, ',') + "# " + CsvLine(LayoutOf(program).example, ',');
}

}  // namespace labkit

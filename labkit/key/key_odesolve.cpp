// odesolve's key: the four Euler runs as the check computes them, and an accurate solution.
#include <cmath>

#include "key/accurate_solution.h"
#include "euler_screens.h"
#include "euler_task.h"
#include "odesolve_program.h"
#include "programs/grade_layouts.h"
#include "key/key_programs.h"
#include "programs/printed_screen.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"
#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {
namespace {

using odesolve::Equation;

// The run's table under its method's name and its step.
template <class Run>
MethodTable EulerTable(const Run& run, std::string_view method, int steps) {
  // Serves the runs of both methods. The step h comes from the run itself, while n is passed in
  // and must be the number of steps the run was tabulated with.
  return Titled(RunTable(run), Tr("{1}, n = {2}, h = {3}", method, steps, PlainText(run.h)));
}

// Turns a run into plot points: the x and y of each row, then the closing point if the run has
// one. Without a closing point the curve ends at the last row.
template <class Table>
PlotSeries RunSeries(const Table& run, std::string name, std::string colour, PlotSeries::Style style) {
  PlotSeries series{std::move(name), style, std::move(colour), {}};
  for (const auto& r : run.rows) series.points.push_back({r.x, r.y});
  if (run.closing) series.points.push_back({run.closing->x, run.closing->y});
  return series;
}

}  // namespace

// Tabulates the four runs once and uses them for the tables, the final answers, the errors and the
// plot, so these sections cannot disagree.
VariantKey OdesolveKey(float v, const KeyContent& content) {
  const Equation e = odesolve::VariantOf(v);
  VariantKey key = VariantKey::Of("odesolve", v);
  AddPrintedAssignment(key, WaitingScreens(odesolve::Run, VariantText(v) + "\n", 1).front());

  const auto s4 = odesolve::TabulateSimpleEuler(e, odesolve::kFewSteps);
  const auto s20 = odesolve::TabulateSimpleEuler(e, odesolve::kManySteps);
  const auto m4 = odesolve::TabulateModifiedEuler(e, odesolve::kFewSteps);
  const auto m20 = odesolve::TabulateModifiedEuler(e, odesolve::kManySteps);
  key.Heading(Tr("The four runs"));
  // The loop holds pointers to the runs, so comparing with &s4 tells which of the two it is and
  // hence the n for the title.
  for (const auto* run : {&s4, &s20}) {
    key.Table(EulerTable(*run, Tr("Simple Euler method"), run == &s4 ? odesolve::kFewSteps : odesolve::kManySteps));
  }
  for (const auto* run : {&m4, &m20}) {
    key.Table(EulerTable(*run, Tr("Modified Euler method"), run == &m4 ? odesolve::kFewSteps : odesolve::kManySteps));
  }

  // The order s4, s20, m4, m20 is shared by finals, names and the check's columns, which are
  // matched by index below. A change in one must be made in the others, or values appear under the
  // wrong label.
  const std::array<odesolve::EulerResult, 4> finals{odesolve::FinalY(s4), odesolve::FinalY(s20), odesolve::FinalY(m4),
                                                    odesolve::FinalY(m20)};
  const std::vector<std::string> columns = AnswerColumns(CheckedProgram::Odesolve);
  const std::array<std::string, 4> names{Tr("simple Euler, n = 4"), Tr("simple Euler, n = 20"),
                                         Tr("modified Euler, n = 4"), Tr("modified Euler, n = 20")};
  key.Heading(Tr("What the check expects: the last Y of each run"));
  std::vector<KeyAnswer> answers;
  for (std::size_t i = 0; i < 4; ++i) {
    // A final may be missing. It is then shown in words, and the label still names its column of
    // the check.
    answers.push_back({names[i] + " (" + columns[i] + ")",
                       finals[i] ? TableCell::Single(*finals[i]) : TableCell::Text(Tr(odesolve::kRunUndefinedEnglish))});
  }
  key.Answers(std::move(answers));
  // A ready row has to fill all four columns, so one undefined run leaves out the whole row.
  if (content.readyRows && finals[0] && finals[1] && finals[2] && finals[3]) {
    key.readyRows.push_back({Tr("the four runs"), columns,
                             {TableCell::Single(*finals[0]), TableCell::Single(*finals[1]),
                              TableCell::Single(*finals[2]), TableCell::Single(*finals[3])}});
  }

  const AccurateSolution accurate = AccurateSolutionOf(e);
  key.Heading(Tr("Accurate solution and the runs' errors at the end of the interval"));
  key.Text(Tr(kAccurateSolutionRule));
  // Both branches read points.back(), so the solution must hold at least one point. Here that is
  // the last plot point before y reaches 0, and its x is narrowed to a single for PlainText.
  if (accurate.reachesZero) {
    key.Text(Tr("The accurate solution reaches y = 0 near x = {1} (the last plotted point before it); beyond it "
                "a2*x/y is undefined, so its curve stops there and the runs have no error to compare at xn.",
                PlainText(static_cast<float>(accurate.points.back().first))));
  } else {
    // When y does not reach 0 the points run to xn, so the last one holds y(xn), the value the
    // errors below are measured against.
    std::vector<KeyAnswer> errors{{TrPlural("accurate y(xn), {1} Dormand-Prince step", "accurate y(xn), {1} Dormand-Prince steps",
                                            accurate.steps, accurate.steps),
                                   TableCell::Double(accurate.points.back().second)}};
    for (std::size_t i = 0; i < 4; ++i) {
      // The error is signed, run minus accurate: Y = 1.25 against 1.2 gives 0.05, and a run that
      // ends too low gives a negative number. The subtraction is done in double, so the error
      // keeps digits that a single would lose.
      errors.push_back({Tr("error of {1} (Y - y(xn))", names[i]),
                        finals[i] ? TableCell::Double(*finals[i] - accurate.points.back().second)
                                  : TableCell::Text(Tr(odesolve::kRunUndefinedEnglish))});
    }
    key.Answers(std::move(errors));
  }

  Plot plot{Tr("The four runs and the accurate solution"), "x", "y", {}, false, true};
  if (content.plotPoints) {
    // The accurate points are already pairs of doubles and need no conversion. Of the runs, those
    // with n = 4 are dashed and those with n = 20 solid, in both methods.
    plot.series.push_back({Tr("accurate (Runge-Kutta)"), PlotSeries::Style::Line, "#000000", accurate.points});
    plot.series.push_back(RunSeries(s4, names[0], "#d62728", PlotSeries::Style::Dashed));
    plot.series.push_back(RunSeries(s20, names[1], "#ff7f0e", PlotSeries::Style::Line));
    plot.series.push_back(RunSeries(m4, names[2], "#1f77b4", PlotSeries::Style::Dashed));
    plot.series.push_back(RunSeries(m20, names[3], "#2ca02c", PlotSeries::Style::Line));
  }
  // Added with or without series, so the plot's title reaches formats that do not draw it.
  key.Figure(std::move(plot));
  return key;
}

}  // namespace labkit

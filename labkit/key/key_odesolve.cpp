// odesolve's key: the four Euler runs as the check computes them, and an accurate solution.
#include <cmath>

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

constexpr int kPlotIntervals = 200;
constexpr int kMostSteps = kPlotIntervals << 11;

// The solution at the 201 plot points, as far as it is defined.
struct Accurate {
  std::vector<std::pair<double, double>> points;
  // y reached 0 before xn (a step crossed it, or a stage came to it: x/y undefined there). The
  // equations cannot leave the double range: |a1| <= 5 on an interval shorter than 10.
  bool reachesZero = false;
  int steps = 0;
  bool settled = false;  // halving the step no longer changed the plotted values
};

double Slope(const Equation& e, double x, double y) { return e.a1 * y + e.a2 * x / y + e.a3 * x + e.a4; }

Accurate RungeKutta(const Equation& e, int steps) {
  Accurate run;
  run.steps = steps;
  const double h = (double(e.xn) - e.x0) / steps;
  const int every = steps / kPlotIntervals;
  double y = e.y0;
  run.points.push_back({e.x0, y});
  for (int i = 0; i < steps; ++i) {
    const double x = e.x0 + i * h;
    const double k1 = Slope(e, x, y);
    const double k2 = Slope(e, x + h / 2, y + h / 2 * k1);
    const double k3 = Slope(e, x + h / 2, y + h / 2 * k2);
    const double k4 = Slope(e, x + h, y + h * k3);
    const double next = y + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    // y = 0 crossed or reached, or a stage landed on it: the right-hand side is undefined.
    if (!std::isfinite(next) || next == 0 || (next > 0) != (y > 0)) {
      run.reachesZero = true;
      return run;
    }
    y = next;
    if ((i + 1) % every == 0) run.points.push_back({e.x0 + (i + 1) * h, y});
  }
  return run;
}

// Agreement below the seven printed digits: no plotted value more than 1E-8 of the largest
// |y| apart. A solution that reaches y = 0 is compared up to the plotted point before the last
// one either run reached, since its slope grows without bound there.
bool Agree(const Accurate& a, const Accurate& b) {
  if (a.reachesZero != b.reachesZero) return false;
  std::size_t common = std::min(a.points.size(), b.points.size());
  if (a.reachesZero) {
    if (std::max(a.points.size(), b.points.size()) - common > 1) return false;
    common = common > 2 ? common - 2 : 0;
  } else if (a.points.size() != b.points.size()) {
    return false;
  }
  double largest = 0;
  for (std::size_t i = 0; i < common; ++i) largest = std::max(largest, std::fabs(b.points[i].second));
  for (std::size_t i = 0; i < common; ++i) {
    if (!(std::fabs(a.points[i].second - b.points[i].second) <= 1e-8 * largest)) return false;
  }
  return true;
}

Accurate AccurateSolution(const Equation& e) {
  Accurate coarse = RungeKutta(e, kPlotIntervals);
  for (int steps = 2 * kPlotIntervals; steps <= kMostSteps; steps *= 2) {
    Accurate fine = RungeKutta(e, steps);
    if (Agree(coarse, fine)) {
      fine.settled = true;
      return fine;
    }
    coarse = std::move(fine);
  }
  return coarse;
}

// The run's table under its method's name and its step.
template <class Run>
MethodTable EulerTable(const Run& run, std::string_view method, int steps) {
  return Titled(RunTable(run), Tr("{1}, n = {2}, h = {3}", method, steps, PlainText(run.h)));
}

template <class Table>
PlotSeries RunSeries(const Table& run, std::string name, std::string colour, PlotSeries::Style style) {
  PlotSeries series{std::move(name), style, std::move(colour), {}};
  for (const auto& r : run.rows) series.points.push_back({r.x, r.y});
  if (run.closing) series.points.push_back({run.closing->x, run.closing->y});
  return series;
}

}  // namespace

VariantKey OdesolveKey(float v) {
  frame::VariantRandom random = ReseededFor(v);
  const Equation e = odesolve::GenerateEquation(random, v);
  VariantKey key = VariantKey::Of("odesolve", v);
  AddPrintedAssignment(key, WaitingScreens(odesolve::Run, VariantText(v) + "\n", 1).front());

  const auto s4 = odesolve::TabulateSimpleEuler(e, odesolve::kFewSteps);
  const auto s20 = odesolve::TabulateSimpleEuler(e, odesolve::kManySteps);
  const auto m4 = odesolve::TabulateModifiedEuler(e, odesolve::kFewSteps);
  const auto m20 = odesolve::TabulateModifiedEuler(e, odesolve::kManySteps);
  key.Heading(Tr("The four runs"));
  for (const auto* run : {&s4, &s20}) {
    key.Table(EulerTable(*run, Tr("Simple Euler method"), run == &s4 ? odesolve::kFewSteps : odesolve::kManySteps));
  }
  for (const auto* run : {&m4, &m20}) {
    key.Table(EulerTable(*run, Tr("Modified Euler method"), run == &m4 ? odesolve::kFewSteps : odesolve::kManySteps));
  }

  const std::array<odesolve::EulerResult, 4> finals{odesolve::FinalY(s4), odesolve::FinalY(s20), odesolve::FinalY(m4),
                                                    odesolve::FinalY(m20)};
  const std::vector<std::string> columns = AnswerColumns(CheckedProgram::Odesolve);
  const std::array<std::string, 4> names{Tr("simple Euler, n = 4"), Tr("simple Euler, n = 20"),
                                         Tr("modified Euler, n = 4"), Tr("modified Euler, n = 20")};
  key.Heading(Tr("What the check expects: the last Y of each run"));
  std::vector<KeyAnswer> answers;
  for (std::size_t i = 0; i < 4; ++i) {
    answers.push_back({names[i] + " (" + columns[i] + ")",
                       finals[i] ? TableCell::Single(*finals[i]) : TableCell::Text(std::string(odesolve::kRunUndefined))});
  }
  key.Answers(std::move(answers));
  if (finals[0] && finals[1] && finals[2] && finals[3]) {
    key.readyRows.push_back({Tr("the four runs"), columns,
                             {TableCell::Single(*finals[0]), TableCell::Single(*finals[1]),
                              TableCell::Single(*finals[2]), TableCell::Single(*finals[3])}});
  }

  const Accurate accurate = AccurateSolution(e);
  key.Heading(Tr("Accurate solution and the runs' errors at the end of the interval"));
  key.Text(Tr(kAccurateSolutionRule));
  if (!accurate.settled) {
    key.Text(Tr("Halving the step from {1} to {2} steps still changed the plotted values: the curve and errors below "
                "are those of the finer run.",
                accurate.steps / 2, accurate.steps));
  }
  if (accurate.reachesZero) {
    key.Text(Tr("The accurate solution reaches y = 0 near x = {1} (the last plotted point before it); beyond it "
                "a2*x/y is undefined, so its curve stops there and the runs have no error to compare at xn.",
                PlainText(static_cast<float>(accurate.points.back().first))));
  } else {
    std::vector<KeyAnswer> errors{{TrPlural("accurate y(xn), {1} Runge-Kutta step", "accurate y(xn), {1} Runge-Kutta steps",
                                            accurate.steps, accurate.steps),
                                   TableCell::Double(accurate.points.back().second)}};
    for (std::size_t i = 0; i < 4; ++i) {
      errors.push_back({Tr("error of {1} (Y - y(xn))", names[i]),
                        finals[i] ? TableCell::Double(*finals[i] - accurate.points.back().second)
                                  : TableCell::Text(std::string(odesolve::kRunUndefined))});
    }
    key.Answers(std::move(errors));
  }

  Plot plot{Tr("The four runs and the accurate solution"), "x", "y", {}, false, true};
  plot.series.push_back({Tr("accurate (Runge-Kutta)"), PlotSeries::Style::Line, "#000000", accurate.points});
  plot.series.push_back(RunSeries(s4, names[0], "#d62728", PlotSeries::Style::Dashed));
  plot.series.push_back(RunSeries(s20, names[1], "#ff7f0e", PlotSeries::Style::Line));
  plot.series.push_back(RunSeries(m4, names[2], "#1f77b4", PlotSeries::Style::Dashed));
  plot.series.push_back(RunSeries(m20, names[3], "#2ca02c", PlotSeries::Style::Line));
  key.Figure(std::move(plot));
  return key;
}

}  // namespace labkit

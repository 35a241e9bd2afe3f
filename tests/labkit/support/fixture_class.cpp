/*
 * Builds, for each checked program, a list of answer rows computed with the programs' task
 * functions, then writes the list in two forms. MakeFixtureClass picks the builder; each builder
 * regenerates a variant's task from its number, turns the reference values into text of one Kind
 * and stores each row twice, as table cells and as lines typed at the prompts. Csv prints the
 * cells and Session the typed lines, so both must describe the same answers. Each builder has its
 * own generator with a fixed seed, so the random answers depend on the order of the draws.
 */
#include "fixture_class.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "io/csv_table.h"
#include "euler_task.h"
#include "extremum_variant.h"
#include "polynomial_task.h"
#include "root_checks.h"
#include "document/single_forms.h"
#include "statistics_task.h"
#include "task_loop.h"

namespace labkit_test {
namespace {

using labkit::CheckedProgram;
using labkit::ExactText;
using labkit::PlainText;

constexpr int kVariants = 25;

// How an answer is made from its reference: at full precision, in the shorter PlainText form, or
// drawn without regard to it.
enum class Kind { Exact, Rounded, Random };
constexpr Kind kKinds[] = {Kind::Exact, Kind::Rounded, Kind::Random};

const char* KindName(Kind kind) { return kind == Kind::Exact ? "exact" : kind == Kind::Rounded ? "rounded" : "random"; }

std::string Text(float x) { return ExactText(x); }

// An answer of the given kind to a reference value.
std::string Answer(Kind kind, float reference, std::mt19937& random) {
  switch (kind) {
    case Kind::Exact:
      return ExactText(reference);
    case Kind::Rounded:
      return PlainText(reference);
    case Kind::Random:
      break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", std::uniform_real_distribution<double>(-20, 20)(random));
  return text;
}

// A generator called with the negated variant number before any draw; taking a fresh one for each
// use makes a variant yield the same task however many rows were built before.
frame::VariantRandom ReseededFor(float v) {
  frame::VariantRandom random;
  random(-v);
  return random;
}

// An empty cell keeps its place in the table but gives no typed line, so positions in cells and
// typed agree only in a row without empty cells.
FixtureRow Row(const std::string& student, float v, std::vector<std::string> cells, bool exact = false) {
  FixtureRow row{student, PlainText(v), cells, {}, exact};
  for (const std::string& cell : cells) {
    if (!cell.empty()) row.typed.push_back(cell);
  }
  return row;
}

std::string Name(float v, const std::string& what) { return "v" + PlainText(v) + " " + what; }

FixtureClass Odesolve() {
  FixtureClass c{CheckedProgram::Odesolve, 0, {}};
  std::mt19937 random(1);
  for (int v = 1; v <= kVariants; ++v) {
    frame::VariantRandom generator = ReseededFor(v);
    const odesolve::Equation e = odesolve::GenerateEquation(generator, v);
    // The order is that of the answer columns: simple with 4 and 20 steps, then modified with 4
    // and 20. The dereferences need all four runs to yield a value for each variant used.
    const float refs[] = {*odesolve::SimpleEuler(e, 4), *odesolve::SimpleEuler(e, 20), *odesolve::ModifiedEuler(e, 4),
                          *odesolve::ModifiedEuler(e, 20)};
    for (Kind kind : kKinds) {
      std::vector<std::string> cells;
      for (float r : refs) cells.push_back(Answer(kind, r, random));
      c.rows.push_back(Row(Name(v, KindName(kind)), v, cells, kind == Kind::Exact));
    }
  }
  c.rows.push_back(Row("v3 too large", 3, {"1E+25", "0", "-1E+30", "1"}));
  c.rows.push_back(Row("v4.5 not whole", 4.5f, {"1", "2", "3", "4"}));
  return c;
}

struct StartData {
  float a, b, t0, s1, s2;
};

// A run that did not converge, or did not reach its third row, gives 0 as the reference for the
// third-row values, while the final x and f(x) come from the run in either case.
void AddMethod(const rootfind::MethodRun& run, bool tangent, Kind kind, std::mt19937& random,
               std::vector<std::string>& cells) {
  const bool third = run.outcome == rootfind::Outcome::Converged && run.reachedThird;
  cells.push_back(Answer(kind, third ? run.thirdX : 0, random));
  cells.push_back(Answer(kind, third ? run.thirdFx : 0, random));
  if (tangent) cells.push_back(Answer(kind, third ? run.thirdDfx : 0, random));
  cells.push_back(Answer(kind, run.x, random));
  cells.push_back(Answer(kind, run.fx, random));
}

// Start data go in at full precision whatever the kind, since the references are computed from
// exactly these numbers. The 18 cells are bisection's two ends and four answers, the tangents'
// start and five answers, and the secants' two points and four answers.
std::vector<std::string> RootfindCells(const rootfind::Cubic& cubic, const StartData& s, Kind kind,
                                       std::mt19937& random) {
  std::vector<std::string> cells{Text(s.a), Text(s.b)};
  AddMethod(rootfind::Bisection(cubic, s.a, s.b), false, kind, random, cells);
  cells.push_back(Text(s.t0));
  AddMethod(rootfind::Tangents(cubic, s.t0), true, kind, random, cells);
  cells.push_back(Text(s.s1));
  cells.push_back(Text(s.s2));
  AddMethod(rootfind::Secants(cubic, s.s1, s.s2), false, kind, random, cells);
  return cells;
}

rootfind::Cubic CubicOf(float v, std::array<float, 3>* roots = nullptr) {
  frame::VariantRandom generator = ReseededFor(v);
  const rootfind::CubicTask task = rootfind::GenerateCubic(generator, v);
  if (roots) *roots = task.roots;
  return task.cubic;
}

FixtureClass Rootfind() {
  FixtureClass c{CheckedProgram::Rootfind, 0, {}};
  std::mt19937 random(2);
  std::uniform_real_distribution<float> anywhere(-5, 5);
  for (int v = 1; v <= kVariants; ++v) {
    std::array<float, 3> roots{};
    const rootfind::Cubic cubic = CubicOf(v, &roots);
    // Start data around one root as a student would choose them (roots lie 0.25 apart at least).
    const float r = roots[static_cast<std::size_t>(v % 3)];
    // The bisection interval is 0.23 wide, less than the 0.25 between roots, so it holds r alone;
    // its midpoint is r + 0.015, not r itself.
    const StartData near{r - 0.1f, r + 0.13f, r + 0.4f, r - 0.3f, r + 0.2f};
    for (Kind kind : kKinds) {
      c.rows.push_back(Row(Name(v, KindName(kind)), v, RootfindCells(cubic, near, kind, random), kind == Kind::Exact));
    }
    // Random start data: some intervals have one sign at both ends.
    StartData chance{anywhere(random), anywhere(random), anywhere(random), anywhere(random), anywhere(random)};
    // Two equal points would give the first secant no slope.
    if (chance.s1 == chance.s2) chance.s2 += 1;
    c.rows.push_back(Row(Name(v, "random start"), v, RootfindCells(cubic, chance, Kind::Random, random)));
  }
  const auto remark = [&](float v, const std::string& what, StartData s) {
    c.rows.push_back(Row(Name(v, what), v, RootfindCells(CubicOf(v), s, Kind::Rounded, random)));
  };
  remark(1, "same sign", {6, 7, 1, 0, 1});
  // Cubing 1E+30 gives 1E+90, far above the largest float of about 3.4E+38.
  remark(2, "overflow", {0, 2, 1E30f, 1E30f, -1E30f});
  remark(2, "equal values", {0, 2, 3, -1.40285408f, -1.39263403f});
  remark(3, "equal values", {0, 2, 3, 1.09715581f, 1.10735583f});
  remark(4, "points one apart", {1, 1, 1, 1, 1.005f});
  // Answers far off: the residual is beyond the single range.
  std::array<float, 3> roots{};
  const rootfind::Cubic cubic = CubicOf(5, &roots);
  FixtureRow far = Row("v5 too large", 5,
                       RootfindCells(cubic, {roots[0] - 0.1f, roots[0] + 0.13f, roots[0], roots[0] - 0.3f, roots[0] + 0.2f},
                                     Kind::Rounded, random));
  // These are the 13 answer positions of RootfindCells; 0, 1, 6, 12 and 13 hold start data and
  // stay. No cell is empty, so one index serves both lists. The square of 3E+19 is 9E+38, above
  // the float range.
  for (std::size_t i : {2, 3, 4, 5, 7, 8, 9, 10, 11, 14, 15, 16, 17}) far.cells[i] = far.typed[i] = "3E+19";
  c.rows.push_back(far);
  return c;
}

FixtureClass Extremum() {
  FixtureClass c{CheckedProgram::Extremum, 0, {}};
  std::mt19937 random(3);
  for (int v = 1; v <= kVariants; ++v) {
    frame::VariantRandom generator = ReseededFor(v);
    const extremum::Minimum m = extremum::GenerateVariant(generator, v).reference;
    for (Kind kind : kKinds) {
      c.rows.push_back(Row(Name(v, KindName(kind)), v,
                           {Answer(kind, m.x1, random), Answer(kind, m.x2, random), Answer(kind, m.f, random)},
                           kind == Kind::Exact));
    }
  }
  c.rows.push_back(Row("v6 too large", 6, {"1E+19", "-2E+19", "3E+19"}));
  return c;
}

// The highest degree a table of at most 15 points gets both residuals for, plus one.
constexpr int kExpdataCoefficients = 15;

FixtureClass Expdata() {
  FixtureClass c{CheckedProgram::Expdata, kExpdataCoefficients, {}};
  std::mt19937 random(4);
  // cells: mean, variance, left, right, degree, c1 ... c15, s2, kappa
  const auto row = [&](float v, const std::string& what, Kind kind, int degree, bool exact = false) {
    frame::VariantRandom generator = ReseededFor(v);
    const expdata::StatisticsTask task = expdata::RunStatisticsTask(generator);
    // The statistics task has drawn from the generator, so it is called with -v again before the
    // model is drawn.
    generator(-v);
    const expdata::ModelSize size = expdata::DrawModelSize(generator);
    const expdata::ModelData model = expdata::DrawModelData(generator, size);
    FixtureRow r{Name(v, what), PlainText(v), {}, {}, exact};
    for (float x : {task.mean, task.variance, task.left, task.right}) r.cells.push_back(Answer(kind, x, random));
    r.cells.push_back(std::to_string(degree));
    // The five cells so far are never empty and are typed as they stand; from here on the two
    // lists part, as unused coefficients stay empty cells but are not typed.
    r.typed = r.cells;
    const expdata::DegreeCheck decision = expdata::DecideDegreeCheck(degree, size.points);
    std::vector<std::string> coefficients(kExpdataCoefficients);
    std::string s2, kappa;
    if (decision == expdata::DegreeCheck::BothResiduals) {
      const expdata::ModelFit fit = expdata::FitModel(model, degree);
      for (int j = 0; j <= degree; ++j) {
        coefficients[static_cast<std::size_t>(j)] = Answer(kind, fit.coefficients[static_cast<std::size_t>(j)], random);
        r.typed.push_back(coefficients[static_cast<std::size_t>(j)]);
      }
      // An overflowed fit can leave infinity or NaN here, and the number 1 then takes its place as
      // the answer.
      s2 = std::isfinite(fit.residualVariance) ? Answer(kind, fit.residualVariance, random) : "1";
      kappa = std::isfinite(fit.condition) ? Answer(kind, fit.condition, random) : "1";
      r.typed.push_back(s2);
      r.typed.push_back(kappa);
    } else if (degree != 0) {
      // The dialogue asks for degree + 1 coefficients (none below 0), s2 and kappa even so.
      for (int j = 0; j <= degree; ++j) r.typed.push_back("0");
      r.typed.push_back("0");
      r.typed.push_back("0");
    }
    r.cells.insert(r.cells.end(), coefficients.begin(), coefficients.end());
    r.cells.push_back(s2);
    r.cells.push_back(kappa);
    c.rows.push_back(r);
    return size.points;
  };
  for (int v = 1; v <= 20; ++v) {
    const int points = row(v, "exact", Kind::Exact, 1, true);
    // The remainder keeps the degree between 1 and points - 2: with 10 points, v = 9 gives 1 + 9 %
    // 8 = 2. The random row's divisor of points - 1 lets its degree reach points - 1 as well.
    row(v, "exact degree", Kind::Exact, 1 + v % (points - 2), true);
    row(v, "rounded", Kind::Rounded, 1 + v % (points - 2));
    row(v, "random", Kind::Random, 1 + (v * 7) % (points - 1));
  }
  for (int v = 21; v <= 26; ++v) {
    const int points = row(v, "degree 0", Kind::Rounded, 0);
    row(v, "degree -1", Kind::Random, -1);
    row(v, "degree N", Kind::Rounded, points);
    row(v, "degree N+2", Kind::Random, points + 2);
  }
  row(1, "fit overflow", Kind::Rounded, 11);
  row(2, "fit overflow", Kind::Rounded, 12);
  row(3, "too large", Kind::Rounded, 2);
  c.rows.back().cells[0] = c.rows.back().typed[0] = "3E+19";  // the mean far off: R1 beyond the single range
  return c;
}

}  // namespace

std::string FixtureClass::Csv() const {
  std::vector<std::string> header{std::string(labkit::kStudentColumn), std::string(labkit::kVariantColumn)};
  const std::vector<std::string> answers = AnswerColumns();
  header.insert(header.end(), answers.begin(), answers.end());
  std::string csv = labkit::CsvLine(header, ',');
  for (const FixtureRow& row : rows) {
    std::vector<std::string> cells{row.student, row.variant};
    cells.insert(cells.end(), row.cells.begin(), row.cells.end());
    csv += labkit::CsvLine(cells, ',');
  }
  return csv;
}

std::string FixtureClass::Session() const {
  const std::string code = std::to_string(static_cast<long>(frame::CheckModeCode())) + "\n";
  std::string session;
  for (const FixtureRow& row : rows) {
    session += code + row.variant + "\n";
    for (const std::string& line : row.typed) session += line + "\n";
  }
  return session + "0\n";
}

FixtureClass MakeFixtureClass(CheckedProgram program) {
  switch (program) {
    case CheckedProgram::Odesolve:
      return Odesolve();
    case CheckedProgram::Rootfind:
      return Rootfind();
    case CheckedProgram::Extremum:
      return Extremum();
    case CheckedProgram::Expdata:
      // Expdata leaves the switch for the return below, so every path returns a class.
      break;
  }
  return Expdata();
}

}  // namespace labkit_test

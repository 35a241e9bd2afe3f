/*
 * Grades one row for one of four programs: the answers are read from the row's cells, put through
 * that program's own check, and laid out beside their references and shares. GradeProgramRow picks
 * the program's function; each function reads all the cells it needs through RowCells, returns
 * false if one was refused, and only then runs the check. DeriveWork turns the variant into
 * reference data that stays in the row for later use. A missing variant must have been refused
 * through the same RowCells beforehand, because the AllRead test is what guards the later uses of
 * its value.
 */
#include "grade/program_grading.h"

#include <cmath>

#include "euler_task.h"
#include "language/texts.h"
#include "extremum_variant.h"
#include "polynomial_task.h"
#include "root_checks.h"
#include "statistics_task.h"
#include "expdata_variant.h"

namespace labkit {
namespace {

using frame::Residual;

// Start data are shown with their value alone; having no reference and no share, they leave those
// two cells blank in the reports.
AnswerLine StartData(const std::string& column, float value) {
  return {column, value, std::nullopt, std::nullopt, {}, false};
}

// An answer with its reference; `alone` gives the residual of this answer alone (the others at
// their references), which is its share, when the residual is a number.
template <class Alone>
AnswerLine Compared(const std::string& column, float answer, std::optional<float> reference,
                    const std::optional<Residual>& residual, const Alone& alone) {
  // A reference that left the single range (its residual is then a remark) is none.
  if (reference && !std::isfinite(*reference)) reference.reset();
  // The reference came by value, so clearing a non-finite one above affects this line only; the
  // caller's runs keep what they had.
  AnswerLine line{column, answer, reference, std::nullopt, {}, false};
  // The callback is reached last and only with a reference in hand, so callers may pass a lambda
  // that reads through a run or fit which not every row has. A TooLarge residual is no remark, so
  // its answers still get their shares.
  if (reference && residual && residual->kind != Residual::Kind::Remark) line.share = alone();
  return line;
}

// The four cells are read before AllRead is asked, so a row with several bad cells reports each of
// them. Past that test the optionals can be dereferenced, v among them.
bool GradeOdesolve(RowCells& cells, std::optional<float> v, GradedRow& row) {
  const auto s4 = cells.Single("simple4"), s20 = cells.Single("simple20");
  const auto m4 = cells.Single("modified4"), m20 = cells.Single("modified20");
  if (!cells.AllRead()) return false;
  const odesolve::Answers a{*s4, *s20, *m4, *m20};
  // The reference runs once, for the check, each answer's share and the likely causes alike.
  row.work = DeriveWork(CheckedProgram::Odesolve, *v);
  // Refers into the object row.work holds, so row.work must not be replaced before the answer
  // lines are built.
  const odesolve::ReferenceRuns& runs = row.work->runs;
  const auto [simple, modified] = odesolve::Check(runs, a);
  // The simple method comes first, then the modified one: the reports pair residuals with
  // residualColumns by position.
  row.residuals = {simple, modified};
  // Takes the four references and lets `change` put in one of the student's answers. With
  // references 1.50, 1.62, 1.70, 1.71 and a student's simple4 of 1.40, the share of simple4 is the
  // simple residual at 1.40, 1.62, 1.70, 1.71. A zero only fills the place of a run without an end
  // value.
  auto with = [&](auto change) {
    odesolve::Answers at{runs.simple4.value_or(0), runs.simple20.value_or(0), runs.modified4.value_or(0),
                         runs.modified20.value_or(0)};
    change(at);
    return at;
  };
  // Each answer is passed with its own method's residual, so a remark on one method takes the
  // shares from that method's two answers and leaves the other two alone.
  row.answers = {
      Compared("simple4", a.simple4, runs.simple4, simple,
               [&] { return odesolve::SimpleEulerResidual(runs, with([&](auto& x) { x.simple4 = a.simple4; })); }),
      Compared("simple20", a.simple20, runs.simple20, simple,
               [&] { return odesolve::SimpleEulerResidual(runs, with([&](auto& x) { x.simple20 = a.simple20; })); }),
      Compared("modified4", a.modified4, runs.modified4, modified,
               [&] { return odesolve::ModifiedEulerResidual(runs, with([&](auto& x) { x.modified4 = a.modified4; })); }),
      Compared("modified20", a.modified20, runs.modified20, modified,
               [&] { return odesolve::ModifiedEulerResidual(runs, with([&](auto& x) { x.modified20 = a.modified20; })); }),
  };
  return true;
}

// One method of rootfind: the answers' lines after its start data.
struct MethodColumns {
  std::string thirdX, thirdFx, thirdDfx, finalX, finalFx;  // thirdDfx empty for two methods
};

// All five cells are read before one is tested, so each bad cell gets its own error. The caller
// need not test the result at once, since a refusal here already makes AllRead fail.
std::optional<rootfind::MethodAnswers> ReadMethod(RowCells& cells, const MethodColumns& c) {
  const auto x3 = cells.Single(c.thirdX), fx3 = cells.Single(c.thirdFx);
  // A method without a derivative column gets a zero that was never read; asking the cells for an
  // empty name would refuse the row for a missing column.
  const auto dfx3 = c.thirdDfx.empty() ? std::optional<float>(0) : cells.Single(c.thirdDfx);
  const auto x = cells.Single(c.finalX), fx = cells.Single(c.finalFx);
  if (!x3 || !fx3 || !dfx3 || !x || !fx) return std::nullopt;
  return rootfind::MethodAnswers{*x3, *fx3, *dfx3, *x, *fx};
}

// Adds a method's lines in column order, the row 3 answers and then the final ones. `run` may be
// null, and then the lines carry neither references nor shares.
void AddMethodLines(const MethodColumns& c, const rootfind::MethodAnswers& a, const rootfind::MethodRun* run,
                    const rootfind::Weights& w, const Residual& residual, std::vector<AnswerLine>& lines) {
  const bool converged = run && run->outcome == rootfind::Outcome::Converged;
  // Row 3 needs both conditions: a run that reached it but did not converge still gives no
  // reference for it.
  const bool third = converged && run->reachedThird;
  // The value argument is evaluated even when `known` is false, which is why the calls below test
  // `run` before reading through it.
  auto reference = [](bool known, float value) { return known ? std::optional<float>(value) : std::nullopt; };
  // The answers at the reference, with one of them the student's.
  auto alone = [&](auto member) {
    // `member` is copied because the inner lambda is used after this call has returned, when the
    // parameter is gone. `run` is not null once the lambda is called: Compared calls it only with
    // a reference, and a reference needs a converged run.
    return [&, member] {
      rootfind::MethodAnswers at{run->thirdX, run->thirdFx, run->thirdDfx, run->x, run->fx};
      at.*member = a.*member;
      return rootfind::MethodResidual(*run, at, w);
    };
  };
  using M = rootfind::MethodAnswers;
  // An index and not an iterator, since the push_backs that follow may move the lines in memory.
  const std::size_t thirdFrom = lines.size();
  lines.push_back(Compared(c.thirdX, a.thirdX, reference(third, run ? run->thirdX : 0), residual, alone(&M::thirdX)));
  lines.push_back(Compared(c.thirdFx, a.thirdFx, reference(third, run ? run->thirdFx : 0), residual, alone(&M::thirdFx)));
  if (!c.thirdDfx.empty()) {
    lines.push_back(
        Compared(c.thirdDfx, a.thirdDfx, reference(third, run ? run->thirdDfx : 0), residual, alone(&M::thirdDfx)));
  }
  // A run that converged before row 3: the check leaves row 3's terms out of the residual.
  if (converged && !third) {
    // Covers two lines for bisection and secants, and three for tangents, which have the
    // derivative as well.
    for (std::size_t i = thirdFrom; i < lines.size(); ++i) lines[i].anyValueServes = true;
  }
  lines.push_back(Compared(c.finalX, a.finalX, reference(converged, run ? run->x : 0), residual, alone(&M::finalX)));
  lines.push_back(Compared(c.finalFx, a.finalFx, reference(converged, run ? run->fx : 0), residual, alone(&M::finalFx)));
}

// Cells are read in the order a, b, bisection, t0, tangents, s1, s2, secants, which is also the
// order of the answer lines, so the errors come out in that order too.
bool GradeRootfind(RowCells& cells, std::optional<float> v, GradedRow& row) {
  static const MethodColumns bisection{"bisection_x3", "bisection_fx3", "", "bisection_x", "bisection_fx"};
  static const MethodColumns tangents{"tangent_x3", "tangent_fx3", "tangent_dfx3", "tangent_x", "tangent_fx"};
  static const MethodColumns secants{"secant_x3", "secant_fx3", "", "secant_x", "secant_fx"};
  const auto a = cells.Single("a"), b = cells.Single("b");
  const auto ab = ReadMethod(cells, bisection);
  const auto t0 = cells.Single("t0");
  const auto at = ReadMethod(cells, tangents);
  const auto s1 = cells.Single("s1"), s2 = cells.Single("s2");
  // Compares the parsed singles and not the text, so 1 and 1.0 count as equal. Both cells are good
  // numbers here, so without this refusal AllRead would let the row through.
  if (s1 && s2 && *s1 == *s2) {
    cells.Refuse("s2", Tr("equals s1: the check asks for both secant start points again"));
  }
  const auto as = ReadMethod(cells, secants);
  if (!cells.AllRead()) return false;

  // Index 0 is bisection, 1 tangents and 2 secants from here on. The pointers that the lambda
  // `run` hands out point into this array, so it has to last until the final AddMethodLines call.
  const std::array<rootfind::MethodCheck, 3> checks =
      rootfind::Check(rootfind::VariantOf(*v).cubic, {*a, *b, *t0, *s1, *s2, *ab, *at, *as});
  row.residuals = {checks[0].residual, checks[1].residual, checks[2].residual};

  // The check's runs are the references; a bisection without a run has none.
  const auto run = [&](std::size_t m) { return checks[m].run ? &*checks[m].run : nullptr; };
  row.answers = {StartData("a", *a), StartData("b", *b)};
  AddMethodLines(bisection, *ab, run(0), rootfind::kBisectionWeights, checks[0].residual, row.answers);
  row.answers.push_back(StartData("t0", *t0));
  AddMethodLines(tangents, *at, run(1), rootfind::kTangentWeights, checks[1].residual, row.answers);
  row.answers.push_back(StartData("s1", *s1));
  row.answers.push_back(StartData("s2", *s2));
  AddMethodLines(secants, *as, run(2), rootfind::kSecantWeights, checks[2].residual, row.answers);
  return true;
}

bool GradeExtremum(RowCells& cells, std::optional<float> v, GradedRow& row) {
  const auto x1 = cells.Single("x1"), x2 = cells.Single("x2"), f = cells.Single("f");
  if (!cells.AllRead()) return false;
  row.work = DeriveWork(CheckedProgram::Extremum, *v);
  // This and `reference` refer into the object row.work owns; DeriveWork fills the optional for
  // this program, so it can be dereferenced.
  const extremum::Variant& variant = *row.work->extremum;
  const extremum::Minimum& reference = variant.reference;
  const extremum::Minimum answer{*x1, *x2, *f};
  const Residual residual = extremum::Check(variant, answer);
  row.residuals = {residual};
  // Starts from the reference minimum and puts in one member of the student's. With a reference of
  // x1 = 1, x2 = 2, f = -5 and answers 1.5, 2, -4, the share of x1 is the residual at 1.5, 2, -5
  // and that of f the residual at 1, 2, -4.
  auto alone = [&](float extremum::Minimum::*member) {
    return [&, member] {
      extremum::Minimum at = reference;
      at.*member = answer.*member;
      return extremum::MinimumResidual(reference, at);
    };
  };
  row.answers = {
      Compared("x1", answer.x1, reference.x1, residual, alone(&extremum::Minimum::x1)),
      Compared("x2", answer.x2, reference.x2, residual, alone(&extremum::Minimum::x2)),
      Compared("f", answer.f, reference.f, residual, alone(&extremum::Minimum::f)),
  };
  return true;
}

// Which model cells are wanted depends on the degree and on the variant's number of points, so
// reading has two stages: the statistics and the degree first, the rest once the decision is
// known. A refused statistic does not stop the second stage, so its errors are reported in the
// same pass.
bool GradeExpdata(RowCells& cells, std::optional<float> v, int coefficientColumns, GradedRow& row) {
  const auto mean = cells.Single("mean"), variance = cells.Single("variance");
  const auto left = cells.Single("left"), right = cells.Single("right");
  const auto degree = cells.Integer("degree");
  if (!v || !degree) {
    // Which of the model's cells the check asks for follows from the variant and the degree:
    // without them each is only read as a number, where it is not empty.
    for (int j = 1; j <= coefficientColumns; ++j) cells.OptionalSingle(CoefficientColumn(j));
    cells.OptionalSingle("s2");
    cells.OptionalSingle("kappa");
    return false;
  }

  // Derived before AllRead is asked, because the decision needs the number of points. A row
  // refused further down keeps this work but gets no residuals or answers.
  row.work = DeriveWork(CheckedProgram::Expdata, *v);
  const expdata::ExpdataVariant& variant = *row.work->expdata;
  const expdata::StatisticsTask& statistics = variant.statistics;
  const expdata::DegreeCheck decision = expdata::DecideDegreeCheck(*degree, variant.model.size.points);

  expdata::ModelAnswers answers;
  answers.degree = *degree;
  std::optional<float> s2, kappa;
  // A polynomial of degree n has n + 1 coefficients, so degree 2 asks for c1, c2 and c3. In the
  // other cases none is required.
  const int needed = decision == expdata::DegreeCheck::BothResiduals ? *degree + 1 : 0;
  // Goes past the file's own columns when the degree needs more: with degree 2 and only c1 and c2
  // in the file, c3 is asked for and refused as a missing column. With c1 to c5, the loop also
  // visits c4 and c5, which must then be blank.
  for (int j = 1; j <= std::max(needed, coefficientColumns); ++j) {
    const std::string column = CoefficientColumn(j);
    if (j <= needed) {
      // The zero keeps coefficient j at index j - 1 when its cell is refused; it does not reach
      // the check, since AllRead then fails.
      answers.coefficients.push_back(cells.Single(column).value_or(0));
    } else if (decision == expdata::DegreeCheck::Remarks) {
      // The cell may be blank here, but a filled one must still be a number the prompt would take.
      cells.OptionalSingle(column);
    } else if (!cells.IsEmpty(column)) {  // the reason is worded only for a cell refused
      cells.Refuse(column, Tr("is beyond the degree {1}: the check does not ask for it", *degree));
    }
  }
  // For StatisticsOnly a file without these two columns passes, because a missing column counts as
  // empty. The other two cases refuse the row for it.
  switch (decision) {
    case expdata::DegreeCheck::StatisticsOnly:
      for (const char* column : {"s2", "kappa"}) {
        if (!cells.IsEmpty(column)) cells.Refuse(column, Tr("is not asked for a degree of 0 or below"));
      }
      break;
    case expdata::DegreeCheck::Remarks:
      s2 = cells.OptionalSingle("s2");
      kappa = cells.OptionalSingle("kappa");
      break;
    case expdata::DegreeCheck::BothResiduals:
      s2 = cells.Single("s2");
      kappa = cells.Single("kappa");
      break;
  }
  if (!cells.AllRead()) return false;

  const expdata::StatisticsAnswers task1{*mean, *variance, *left, *right};
  // Only in this case are s2 and kappa sure to hold values; under Remarks either cell may have
  // been blank.
  if (decision == expdata::DegreeCheck::BothResiduals) {
    answers.residualVariance = *s2;
    answers.condition = *kappa;
  }
  const expdata::CheckLines lines = expdata::Check(variant, task1, answers);
  const std::optional<Residual> r1 = lines.statistics, r2 = lines.model;
  // The needed coefficients below read through `fit` without a test, so a BothResiduals decision
  // has to come with a fit from the check.
  const std::optional<expdata::ModelFit>& fit = lines.fit;
  row.residuals = {r1, r2};

  const expdata::StatisticsAnswers reference1{statistics.mean, statistics.variance, statistics.left, statistics.right};
  // One member is the student's and the other three are references, so a wrong mean adds nothing
  // to the share of the variance.
  auto alone1 = [&](float expdata::StatisticsAnswers::*member) {
    return [&, member] {
      expdata::StatisticsAnswers at = reference1;
      at.*member = task1.*member;
      return expdata::StatisticsResidual(statistics, at);
    };
  };
  using S = expdata::StatisticsAnswers;
  row.answers = {
      Compared("mean", task1.mean, reference1.mean, r1, alone1(&S::mean)),
      Compared("variance", task1.variance, reference1.variance, r1, alone1(&S::variance)),
      Compared("left", task1.left, reference1.left, r1, alone1(&S::left)),
      Compared("right", task1.right, reference1.right, r1, alone1(&S::right)),
      StartData("degree", static_cast<float>(*degree)),
  };
  // Task 2's answers at the reference, with `change` applied.
  auto alone2 = [&](auto change) {
    return [&, change] {
      expdata::ModelAnswers at{answers.degree, fit->coefficients, fit->residualVariance, fit->condition};
      change(at);
      return expdata::ModelResidual(*fit, at);
    };
  };
  // Has to match the bound of the reading loop above, so that each column visited there gets its
  // line here.
  const int shown = std::max(needed, coefficientColumns);
  for (int j = 1; j <= shown; ++j) {
    const std::string column = CoefficientColumn(j);
    if (j <= needed) {
      const std::size_t k = static_cast<std::size_t>(j - 1);
      row.answers.push_back(Compared(column, answers.coefficients[k], fit->coefficients[k], r2,
                                     alone2([&, k](expdata::ModelAnswers& at) { at.coefficients[k] = answers.coefficients[k]; })));
    } else {
      // Reads the cell a second time. It was blank or a good number the first time, so no new
      // error can turn up after AllRead was asked.
      row.answers.push_back({column, cells.OptionalSingle(column), std::nullopt, std::nullopt, {}});
    }
  }
  // Dereferencing s2 and kappa counts on a fit coming only with BothResiduals, the case in which
  // both cells were required.
  if (fit) {
    row.answers.push_back(Compared("s2", *s2, fit->residualVariance, r2,
                                   alone2([&](expdata::ModelAnswers& at) { at.residualVariance = *s2; })));
    row.answers.push_back(Compared("kappa", *kappa, fit->condition, r2,
                                   alone2([&](expdata::ModelAnswers& at) { at.condition = *kappa; })));
  } else {
    row.answers.push_back({"s2", s2, std::nullopt, std::nullopt, {}});
    row.answers.push_back({"kappa", kappa, std::nullopt, std::nullopt, {}});
  }
  return true;
}

}  // namespace

// Each call makes a new object in which only the chosen program's members are set. It is handed
// out as const, so those who share it cannot change it for one another. The null at the end is for
// a value outside the enumeration.
std::shared_ptr<const VariantWork> DeriveWork(CheckedProgram program, float variant) {
  switch (program) {
    case CheckedProgram::Odesolve: {
      auto work = std::make_shared<VariantWork>();
      work->equation = odesolve::VariantOf(variant);
      const auto s4 = odesolve::SimpleEulerEnd(work->equation, odesolve::kFewSteps);
      const auto s20 = odesolve::SimpleEulerEnd(work->equation, odesolve::kManySteps);
      const auto m4 = odesolve::ModifiedEulerEnd(work->equation, odesolve::kFewSteps);
      const auto m20 = odesolve::ModifiedEulerEnd(work->equation, odesolve::kManySteps);
      // Both lists are filled by position: simple4, simple20, modified4, modified20. Two swapped
      // entries would still compile and would set answers against the wrong run.
      work->runs = {s4.finalY, s20.finalY, m4.finalY, m20.finalY};
      work->stepShort = {s4.lastStepY, s20.lastStepY, m4.lastStepY, m20.lastStepY};
      return work;
    }
    case CheckedProgram::Rootfind: {
      auto work = std::make_shared<VariantWork>();
      work->cubic = rootfind::VariantOf(variant).cubic;
      return work;
    }
    case CheckedProgram::Extremum: {
      auto work = std::make_shared<VariantWork>();
      work->extremum = extremum::VariantOf(variant);
      return work;
    }
    case CheckedProgram::Expdata: {
      auto work = std::make_shared<VariantWork>();
      work->expdata = expdata::VariantOf(variant);
      return work;
    }
  }
  return nullptr;
}

// `coefficientColumns` matters to expdata alone. When one of the four functions returns false, the
// reasons are in the error list behind `cells`, and no answer lines were written to `row`.
bool GradeProgramRow(CheckedProgram program, RowCells& cells, std::optional<float> variant, int coefficientColumns,
                     GradedRow& row) {
  switch (program) {
    case CheckedProgram::Odesolve:
      return GradeOdesolve(cells, variant, row);
    case CheckedProgram::Rootfind:
      return GradeRootfind(cells, variant, row);
    case CheckedProgram::Extremum:
      return GradeExtremum(cells, variant, row);
    case CheckedProgram::Expdata:
      return GradeExpdata(cells, variant, coefficientColumns, row);
  }
  return false;
}

}  // namespace labkit

// linsys's and newtonsys's keys: the methods a student carries out by hand, with no check to
// compare, in double precision from the values the student sees.
#include "coefficients.h"
#include "gauss_elimination.h"
#include "gauss_seidel.h"
#include "key/key_programs.h"
#include "linsys_program.h"
#include "linsys_screens.h"
#include "newton_raphson.h"
#include "newtonsys_program.h"
#include "programs/printed_screen.h"
#include "programs/run_tables.h"
#include "programs/variant_list.h"
#include "document/single_forms.h"
#include "language/texts.h"

namespace labkit {
namespace {

// The header is fixed at six columns, so each row of `m` must hold five numbers: four coefficients
// and the right-hand side. Rows are numbered from 1.
MethodTable MatrixTable(const linsys::Augmented& m, std::string title) {
  MethodTable table{std::move(title), {"i", "a(i,1)", "a(i,2)", "a(i,3)", "a(i,4)", "b(i)"}, {}, {}};
  for (std::size_t i = 0; i < m.size(); ++i) {
    std::vector<TableCell> row{TableCell::Whole(static_cast<long>(i + 1))};
    for (double x : m[i]) row.push_back(TableCell::Double(x));
    table.rows.push_back(std::move(row));
  }
  return table;
}

// Names the unknowns from 1, so x[0] becomes "x1". Both the Gauss and the Gauss-Seidel answers are
// formed here.
std::vector<KeyAnswer> SolutionAnswers(const linsys::Vector& x) {
  std::vector<KeyAnswer> answers;
  for (std::size_t i = 0; i < x.size(); ++i) answers.push_back({"x" + std::to_string(i + 1), TableCell::Double(x[i])});
  return answers;
}

// Joins the equation numbers with commas: {2, 1, 4, 3} becomes "2, 1, 4, 3".
std::string OrderText(const linsys::EquationOrder& order) {
  std::string text;
  for (int i : order) text += (text.empty() ? "" : ", ") + std::to_string(i);
  return text;
}

}  // namespace

// Works both systems of one assignment in turn. Blocks appear in the key in the order they are
// added, so each rule has to be added before the tables that follow it.
VariantKey LinsysKey(float v) {
  const linsys::Assignment assignment = linsys::VariantOf(v);
  VariantKey key = VariantKey::Of("linsys", v);
  // The assignment's text comes from running the program with the variant typed in, so the key
  // repeats what the student sees.
  AddPrintedAssignment(key, WaitingScreens(linsys::Run, VariantText(v) + "\n", 1).front());
  key.Text(Tr(linsys::kMethodArithmetic));

  key.Heading(Tr("System 1 by Gauss's method"));
  key.Text(Tr(linsys::kGaussRule));
  // Starts from the system as shown, so that hand work from the printed numbers can be compared
  // with these matrices.
  const linsys::GaussRun gauss = linsys::Gauss(linsys::ShownGaussSystem(assignment));
  // Index 0 is the starting matrix and index k the state after step k: four matrices are titled as
  // printed, then after steps 1, 2 and 3.
  for (std::size_t k = 0; k < gauss.matrices.size(); ++k) {
    key.Table(MatrixTable(gauss.matrices[k], k == 0 ? Tr("[A | b] as printed") : Tr("after step {1}", k)));
  }
  // The determinant is listed only with a solution. Otherwise the remark names the row of the zero
  // pivot, and the matrices reached so far stay in the key.
  if (gauss.outcome == linsys::GaussOutcome::Solved) {
    std::vector<KeyAnswer> answers = SolutionAnswers(gauss.solution);
    answers.push_back({"det A", TableCell::Double(gauss.determinant)});
    key.Answers(std::move(answers));
  } else {
    key.Text(Tr("{1} (row {2})", Tr(linsys::GaussRemark(gauss.outcome)), gauss.zeroPivotAt));
  }

  key.Heading(Tr("System 2 by the Gauss-Seidel method"));
  key.Text(Tr(linsys::kSeidelRule));
  const linsys::Augmented printed = linsys::ShownSeidelSystem(assignment);
  const linsys::SeidelRun seidel = linsys::GaussSeidel(printed);
  // Without a dominant order there is no reordering to describe, so both the text and the
  // reordered matrix are left out.
  if (seidel.outcome != linsys::SeidelOutcome::NoDominantOrder) {
    key.Text(seidel.dominant ? Tr("The reordering: place i takes printed equation {1} (for i = 1 to 4); the reordered "
                                  "system is diagonally dominant.",
                                  OrderText(seidel.order))
                             : Tr("The reordering: place i takes printed equation {1} (for i = 1 to 4); the reordered "
                                  "system is not strictly diagonally dominant.",
                                  OrderText(seidel.order)));
    key.Table(MatrixTable(seidel.system, Tr("the system in the order iterated")));
  }
  // Added whatever the outcome, so a run that did not converge still shows its rows; only a
  // converged one gets answers.
  key.Table(Titled(RunTable(seidel), Tr("The iteration from (0, 0, 0, 0)")));
  // The last row is the accepted iterate, so a converged run must have at least one row.
  if (seidel.outcome == linsys::SeidelOutcome::Converged) key.Answers(SolutionAnswers(seidel.rows.back().x));
  return key;
}

// This variant is identified by three numbers, so the title, variant and faculty with group are
// set here one by one rather than through VariantKey::Of.
VariantKey NewtonsysKey(std::int16_t faculty, std::int16_t group, std::int16_t variant) {
  const newtonsys::Coefficients c = newtonsys::ComputeCoefficients(faculty, group, variant);
  VariantKey key;
  key.program = "newtonsys";
  key.title = Tr("newtonsys, faculty {1}, group {2}, variant {3}", faculty, group, variant);
  key.variant = variant;
  key.facultyGroup = {faculty, group};
  // One input per line in the order faculty, group, variant: 1, 2 and 3 become "1\n2\n3\n". A
  // different order would print another assignment than the one solved below.
  const std::string typed = std::to_string(faculty) + "\n" + std::to_string(group) + "\n" + std::to_string(variant) + "\n";
  AddPrintedAssignment(key, WaitingScreens(newtonsys::Run, typed, 1).front(), Tr("The system as shown"));
  key.Text(Tr(newtonsys::kNewtonArithmetic));
  key.Heading(Tr("Newton-Raphson from (0.5, 0.5)"));
  key.Text(Tr(newtonsys::kNewtonRule));
  // Solves the system as shown, not the computed coefficients directly, to match the student's
  // starting numbers.
  const newtonsys::NewtonRun run = newtonsys::NewtonRaphson(newtonsys::ShownSystemOf(c));
  key.Table(RunTable(run));
  // A run that did not converge keeps its table but gets no answers.
  if (run.outcome == newtonsys::NewtonOutcome::Converged) {
    key.Answers({{"x1", TableCell::Double(run.x1)}, {"x2", TableCell::Double(run.x2)}});
  }
  return key;
}

}  // namespace labkit

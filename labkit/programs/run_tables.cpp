/*
 * Turns the result of a numerical method into one MethodTable: the column heads, a row of cells
 * for each step of the run, a closing row where the run has one, and last a note if the outcome
 * calls for a remark. The overloads share the small cell makers and the note helpers, and differ
 * in the columns they fill. Cells are matched to heads by position alone, so a changed head needs
 * the same change in the rows below it.
 */
#include "programs/run_tables.h"

#include <string>

#include "euler_task.h"
#include "language/texts.h"
#include "root_checks.h"

namespace labkit {
namespace {

TableCell N(long n) { return TableCell::Whole(n); }
TableCell S(float x) { return TableCell::Single(x); }
TableCell S(const std::optional<float>& x) { return TableCell::Single(x); }
TableCell D(double x) { return TableCell::Double(x); }

// A closing row: N and the final point in the columns of X and f(X), the other cells empty.
std::vector<TableCell> ClosingCells(std::size_t columns, const rootfind::ClosingRow& closing, std::size_t x,
                                  std::size_t fx) {
  // The row must be as wide as the head, so it starts with default cells and three are filled. x
  // and fx count from 0, with N at 0, and must be below `columns`.
  std::vector<TableCell> row(columns);
  row[0] = N(closing.n);
  row[x] = S(closing.x);
  row[fx] = S(closing.fx);
  return row;
}

template <class Row>
void NoteRootOutcome(const rootfind::MethodTable<Row>& run, MethodTable& table) {
  if (run.outcome != rootfind::Outcome::Converged) table.notes.push_back(Tr(rootfind::OutcomeEnglish(run.outcome)));
}

template <class Row>
void NoteEulerOutcome(const odesolve::EulerTable<Row>& run, MethodTable& table) {
  if (run.outcome == odesolve::EulerOutcome::Finished) return;
  // ZeroY has its own wording; whatever other unfinished outcome there is gets the range message,
  // so a new outcome would need a case here.
  table.notes.push_back(Tr("{1} ({2}): the run stops here.", Tr(odesolve::kRunUndefinedEnglish),
                           run.outcome == odesolve::EulerOutcome::ZeroY ? Tr("y = 0 where f is to be taken")
                                                                        : Tr("a value beyond the single range")));
}

void NoteRemark(std::string_view remark, MethodTable& table) {
  // An empty remark means there is nothing to note.
  if (!remark.empty()) table.notes.push_back(Tr(remark));
}

}  // namespace

MethodTable RunTable(const rootfind::BisectionTable& run) {
  MethodTable table{"", {"N", "A", "X", "B", "f(A)", "f(X)", "f(B)", "B - A"}, {}, {}};
  for (const auto& r : run.rows) table.rows.push_back({N(r.n), S(r.a), S(r.x), S(r.b), S(r.fa), S(r.fx), S(r.fb), S(r.length)});
  // Counting from 0, X is column 2 and f(X) column 5; the ends, their values and B - A stay empty.
  if (run.closing) table.rows.push_back(ClosingCells(table.columns.size(), *run.closing, 2, 5));
  NoteRootOutcome(run, table);
  return table;
}

MethodTable RunTable(const rootfind::TangentTable& run) {
  MethodTable table{"", {"N", "X", "f(X)", "f'(X)", "H"}, {}, {}};
  for (const auto& r : run.rows) table.rows.push_back({N(r.n), S(r.x), S(r.fx), S(r.dfx), S(r.h)});
  if (run.closing) table.rows.push_back(ClosingCells(table.columns.size(), *run.closing, 1, 2));
  NoteRootOutcome(run, table);
  return table;
}

MethodTable RunTable(const rootfind::SecantTable& run) {
  // The screen's head cuts "f(X2)" to its box; here it stands in full.
  MethodTable table{"", {"N", "X0", "X1", "X2", "f(X0)", "f(X1)", "f(X2)", "X1-X0"}, {}, {}};
  for (const auto& r : run.rows) {
    table.rows.push_back({N(r.n), S(r.x0), S(r.x1), S(r.x2), S(r.fx0), S(r.fx1), S(r.fx2), S(r.distance)});
  }
  // The final point belongs under X2 and f(X2), columns 3 and 6 counting from 0.
  if (run.closing) table.rows.push_back(ClosingCells(table.columns.size(), *run.closing, 3, 6));
  NoteRootOutcome(run, table);
  return table;
}

MethodTable RunTable(const odesolve::SimpleEulerTable& run) {
  MethodTable table{"", {"N", "X", "Y", "f(x,y)", "h*f(x,y)"}, {}, {}};
  const auto add = [&](const odesolve::SimpleEulerRow& r) {
    table.rows.push_back({N(r.n), S(r.x), S(r.y), S(r.f), S(r.hf)});
  };
  for (const auto& r : run.rows) add(r);
  // The closing row has the same type as a step, so it goes through the same lambda and needs no
  // column numbers.
  if (run.closing) add(*run.closing);
  NoteEulerOutcome(run, table);
  return table;
}

MethodTable RunTable(const odesolve::ModifiedEulerTable& run) {
  MethodTable table{"", {"N", "X", "Y", "f(x,y)", "x1=x+h/2", "y1=y+h*f(x,y)/2", "f(x1,y1)", "h*f(x1,y1)"}, {}, {}};
  const auto add = [&](const odesolve::ModifiedEulerRow& r) {
    table.rows.push_back({N(r.n), S(r.x), S(r.y), S(r.f), S(r.x1), S(r.y1), S(r.f1), S(r.hf1)});
  };
  for (const auto& r : run.rows) add(r);
  if (run.closing) add(*run.closing);
  NoteEulerOutcome(run, table);
  return table;
}

MethodTable RunTable(const extremum::SearchTable& run) {
  MethodTable table{"", {run.columns.begin(), run.columns.end()}, {}, {}};
  for (std::size_t r = 0; r < run.cells.size(); ++r) {
    // The step number is the first number of the row and becomes a whole number again here, so a
    // row must have at least one cell for front().
    std::vector<TableCell> row{N(static_cast<long>(run.cells[r].front()))};
    for (std::size_t c = 1; c < run.cells[r].size(); ++c) row.push_back(D(run.cells[r][c]));
    // moves runs parallel to cells: when it is not empty it needs an entry for each row, and its
    // text makes the last column.
    if (!run.moves.empty()) row.push_back(TableCell::Text(Tr(run.moves[r])));
    table.rows.push_back(std::move(row));
  }
  NoteRemark(extremum::SearchRemark(run.outcome), table);
  return table;
}

MethodTable RunTable(const linsys::SeidelRun& run) {
  MethodTable table{"", {"N", "x1", "x2", "x3", "x4", "max change"}, {}, {}};
  for (const linsys::SeidelRow& r : run.rows) {
    // Head and row are written out for four unknowns; another system size would need both changed.
    table.rows.push_back({N(r.n), D(r.x[0]), D(r.x[1]), D(r.x[2]), D(r.x[3]), D(r.change)});
  }
  NoteRemark(linsys::SeidelRemark(run.outcome), table);
  return table;
}

MethodTable RunTable(const newtonsys::NewtonRun& run) {
  MethodTable table{"", {"N", "x1", "x2", "F1", "F2", "det J", "dx1", "dx2"}, {}, {}};
  for (const newtonsys::NewtonRow& r : run.rows) {
    table.rows.push_back({N(r.n), D(r.x1), D(r.x2), D(r.f1), D(r.f2), D(r.det), D(r.dx1), D(r.dx2)});
  }
  NoteRemark(newtonsys::NewtonRemark(run.outcome), table);
  return table;
}

}  // namespace labkit

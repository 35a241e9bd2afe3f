/*
 * Prints the tables a numerical method produces from given start data, or checks a student's own
 * table of that method. AddTraceCommand binds the command line to a TraceOptions object and leaves
 * a callable in `run` that enters Trace through Guarded. Trace branches on --table: without it the
 * subject from BuildTrace is rendered directly, with it ReportTable reads the CSV and has
 * CheckTable judge it. Both paths share the same request, write their result as text or JSON in
 * one atomic step, and tell the outcome through the exit status.
 */
#include "cli/trace_command.h"

#include <memory>

#include "io/atomic_file.h"
#include "io/csv_table.h"
#include "io/input_file.h"
#include "language/texts.h"
#include "trace/trace_programs.h"
#include "trace/trace_render.h"
#include "trace/trace_subject.h"
#include "trace/trace_table_check.h"
#include "programs/program_registry.h"

namespace labkit {
namespace {

// Names the subcommand to the parser, to Guarded and in the complaints about a table, so the three
// cannot drift apart.
constexpr std::string_view kCommand = "trace";
// A student's table is a few kilobytes.
constexpr std::size_t kTableLimit = std::size_t{16} * 1024 * 1024;

// `request` holds what defines the run (program, variant, start data, method, steps, faculty,
// group) and is passed on whole to BuildTrace or CheckTable. The other fields stay in this layer:
// where to read, where to write and in which form.
struct TraceOptions {
  // The parser writes straight into the fields of this member, so a new start option needs a field
  // there and an Add call below, with no copying in between.
  TraceRequest request;
  std::string table;
  std::string output;
  std::string format;
};

std::string TableMessage(const std::string& file, const TableProblem& problem) {
  std::string message = file + ":" + std::to_string(problem.line) + ": ";
  // A problem of a whole row or of the file has no column and perhaps no text; leaving those parts
  // out keeps empty quotes from the message, so that only the place and the reason remain.
  if (!problem.column.empty()) message += Tr("column {1}", "\"" + problem.column + "\"") + ": ";
  if (!problem.text.empty()) message += "\"" + problem.text + "\" ";
  return message + problem.why;
}

// The report of a student's table, against the data set its first row follows. A table that
// cannot be read is a usage error with each of its problems on a line of its own.
int ReportTable(const TraceOptions& o) {
  // Checked before the table is read, so the student's file cannot be replaced by the report on
  // it.
  if (WritesOver(o.output, o.table)) throw UsageError(Tr("the output {1} is the table; name another", o.output));
  const std::string name = InputName(o.table);
  // Declared outside the try block because the report is written after it; only reading and
  // checking are covered by the handler, not failures of writing.
  TableCheck check;
  try {
    // BuildTrace is passed as a function, not as a finished trace, which leaves it to CheckTable
    // when to build one and from which request.
    check = CheckTable(o.request, ReadCsvInput(o.table, kTableLimit), BuildTrace);
  } catch (const TableError& e) {
    // TableError carries a list, so all the problems it holds are shown in one run instead of the
    // first alone. The return comes before any writing: an unreadable table leaves no report, and
    // an earlier report at the output path stays as it was.
    for (const TableProblem& problem : e.problems) Complain(kCommand, TableMessage(name, problem));
    return kExitUsage;
  }
  // No output named means standard output, written as "-". Only the text report is given the
  // student's rows; the JSON one is made from the subject and the report alone.
  WriteFileAtomically(o.output.empty() ? "-" : o.output, o.format == "json"
                                                             ? ReportJson(check.subject, check.report, name)
                                                             : ReportText(check.subject, check.rows, check.report, name));
  // The report is written whatever the verdict. Status 1 here means that the table is not correct,
  // not that the command failed; an unreadable table has already returned the usage status above,
  // so a script can tell the two apart.
  return check.report.Correct() ? kExitOk : kExitSomeFailed;
}

// A non-empty --table decides the mode. Without one there is nothing to judge, so the outcome is
// either tables and status 0 or an exception that leaves through Guarded.
int Trace(const TraceOptions& o) {
  if (!o.table.empty()) return ReportTable(o);
  // Built before the output is touched, so start data that BuildTrace refuses by throwing leaves
  // an existing file in place.
  const TraceSubject subject = BuildTrace(o.request);
  WriteFileAtomically(o.output.empty() ? "-" : o.output,
                      o.format == "json" ? TablesJson(subject) : TablesText(subject));
  return kExitOk;
}
// Adjacent literals joined into one string: each piece carries its own line break, and the last
// has none. The methods, column heads, defaults and tolerances here are plain text, not derived
// from the tables of programs as the help of --method and --n is, so a change to a method, its
// columns or its checks has to be repeated here by hand.
constexpr const char* kFooter =
    "START, per program (each read as the check's prompt reads it; rootfind refuses equal secant points\n"
    "as its check does):\n"
    "  rootfind   A B X0 S1 S2 (bisection's interval, the tangent start, the two secant points);\n"
    "             with --method only that method's: bisection A B, tangents X0, secants S1 S2\n"
    "  odesolve   none: the runs start from the variant's own x0 and y0; --method simple|modified\n"
    "             and --n 4|20 choose among the four runs (all four without them)\n"
    "  extremum   [X1 X2 [EPS [STEP]]] (default 0 0 0.1 1); the variant's assigned search, or --method\n"
    "             steepest|simplex|hooke-jeeves\n"
    "  linsys     [x1 x2 x3 x4] (default 0 0 0 0): Gauss-Seidel on the equations in their dominant order\n"
    "  newtonsys  [x1 x2] (default 0.5 0.5); VARIANT is the variant number, with --faculty and --group\n"
    "\n"
    "--table FILE checks a student's own table of one method (a CSV, read as `labkit grade` reads its\n"
    "file: \",\" or \";\" with a decimal comma). Its header names the columns of the table head, in any\n"
    "order: N (optional; where given it must count the rows), then\n"
    "  bisection   A, X, B, f(A), f(X), f(B), B - A        tangents  X, f(X), f'(X), H\n"
    "  secants     X0, X1, X2, f(X0), f(X1), f(X2), X1-X0\n"
    "  simple      X, Y, f(x,y), h*f(x,y)\n"
    "  modified    X, Y, f(x,y), x1=x+h/2, y1=y+h*f(x,y)/2, f(x1,y1), h*f(x1,y1)\n"
    "  steepest    X1, X2, F, dF/dX1, dF/dX2, |grad F|, T\n"
    "  hooke-jeeves X1, X2, F, H, P1, P2, move (move optional, not checked)\n"
    "  simplex     A1, A2, F(A), B1, B2, F(B), C1, C2, F(C), L, move (move optional, not checked)\n"
    "  gauss-seidel x1, x2, x3, x4, max change\n"
    "  newton-raphson x1, x2, F1, F2, det J, dx1, dx2\n"
    "(the heads of earlier tables are read too: B-A, change, det).\n"
    "One row per line in the order of N, every cell a written number. The first row is the row on the\n"
    "start data: N = 1 for rootfind's methods (the first iteration), N = 0 (the start row) for the\n"
    "others; the tables printed without --table show the same rows (a rootfind table's closing row,\n"
    "the point the check compares where no row holds it, is no row of the student's table). An\n"
    "odesolve table has the rows N = 0 (at x0, y0) to n - 1 with every cell, and may end with the row\n"
    "N = n holding X and Y alone (its other cells empty): the last Y, the answer.\n"
    "\n"
    "The data: the table is checked against one data set throughout, the variant's numbers as the\n"
    "assignment screen prints them (the coefficients of rootfind and extremum to three decimals,\n"
    "linsys's to two, newtonsys's to four; odesolve's x0 and xn to two, its coefficients and y0 to\n"
    "three), or, where row 1 (with the start row before it) follows from those the program stores and\n"
    "not from the printed, the stored ones; the report names the set and shows the function or system\n"
    "it used. The tables printed without --table are the program's own run, from the data its key\n"
    "uses (the stored data of rootfind and odesolve, the others' printed).\n"
    "The check: each row is checked as one step of the method from the student's own previous row (the\n"
    "first row from the start data), so rounding carried by hand does not pile up. Within a row the\n"
    "cells are taken in the order a student computes them, each from the student's own values, and\n"
    "the first slip is the first cell computed wrongly:\n"
    "  bisection   A and B from the previous row, then X, f(A), f(X), f(B), B - A\n"
    "  tangents    X from the previous row, then f(X), f'(X), H\n"
    "  secants     X0, X1, f(X0), f(X1) from the previous row, then X2, f(X2), X1-X0\n"
    "  simple      X and Y from the previous row (X + h, Y + h*f(x,y)), then f(x,y), h*f(x,y)\n"
    "  modified    X and Y from the previous row (X + h, Y + h*f(x1,y1)), then f(x,y), x1, y1,\n"
    "              f(x1,y1), h*f(x1,y1)\n"
    "  steepest, newton-raphson  the point from the previous row, then the other cells at it in the\n"
    "              order of the head (newton-raphson: F1, F2 and det J, then dx1 and dx2)\n"
    "  gauss-seidel x1, x2, x3, x4 (each from the row's earlier x and the previous row's others),\n"
    "              then max change\n"
    "  hooke-jeeves, simplex  the row whole from the previous row, in the order of the head.\n"
    "A value is wrong when it leaves that result by more than its tolerance: half a unit in the last\n"
    "digit written (1.750 may be off by 0.0005; a whole number in a row with decimals counts with the\n"
    "row's finest decimals, 2 for 2.000), plus, for each value it is computed from, the largest\n"
    "change that moving that value by its own half unit, up or down, makes in the result (the rounding\n"
    "carried through the step), plus two units in the last place of a single. The report names every\n"
    "wrong cell, the first row and column where one occurs, and goes on from the student's values: a\n"
    "row that follows from a wrong row counts as following. It also says whether the table ends where\n"
    "the method, from the student's values, ends (a stopping test that moving one value by its half\n"
    "unit would turn counts as met and as not met: the table may end there or go on).\n"
    "Each cell gets a verdict: ok (it follows from the student's values and agrees with the slip-free\n"
    "run from the start data), carried (it follows from the student's values only, since one it comes\n"
    "from was wrong) or slip (it does not follow); the report counts them, and the rows after the first\n"
    "slip that follow, so that the method can be marked apart from the numbers. A slip is named where\n"
    "recomputing its row with a known mistake gives the student's values within the same rule: the\n"
    "right value rounded to fewer decimals than the row's others, its sign wrong, a value copied from\n"
    "another cell of the row or the row before; bisection: the half without the sign change kept, X as\n"
    "(B - A)/2; tangents: X - H for X + H, f'(X) with the factor 3 or 2 left out; secants: the step\n"
    "added to X1, X0 kept in place of X1; Euler: the h of the other n; simple: f(x,y) at X + h;\n"
    "modified: the half step with h, Y advanced with h*f(x,y) as in the simple method; Gauss-Seidel:\n"
    "the previous iteration's values used within an iteration, the equations in their printed order;\n"
    "Newton-Raphson: x - dx for x + dx, the Jacobian transposed; steepest: X + T*grad F. Where several\n"
    "fit, the first in this list is named.\n"
    "\n"
    "--format json: the document of TRACE_SCHEMA.md.\n"
    "Exit status: 0 tables printed, or the table is correct; 1 the table has a slip or ends elsewhere;\n"
    "2 usage error, refused start data, or an unreadable table (each bad cell with its line and column).\n"
    "Examples:\n"
    "  labkit trace rootfind 2 0 2 3 2 3\n"
    "  labkit trace rootfind 2 --method tangents 3 --table tangents.csv\n"
    "  labkit trace odesolve 2 --method modified --n 4 --table modified4.csv\n"
    "  labkit trace newtonsys --faculty 3 --group 21 7 --format json";

// "one method: bisection|tangents|secants (rootfind), ..."
std::string MethodHelp() {
  // Gathered from TracedPrograms, so a newly traced program appears in the help without an edit
  // here. Each entry is appended with a leading space and a trailing comma.
  std::string help = "one method:";
  for (const TracedProgram& program : TracedPrograms()) {
    help += " " + std::string(program.methods) + " (" + std::string(program.name) + "),";
  }
  // Drops the comma after the last entry. This counts on at least one traced program; with none,
  // the colon of the opening words would go instead.
  help.pop_back();
  return help;
}

// "the n of the runs: 4|20 (odesolve)"
std::string StepsHelp() {
  std::string help = "the n of the runs:";
  for (const TracedProgram& program : TracedPrograms()) {
    // Programs whose `steps` is empty have no choice of n and are passed over, so the help names
    // just those for which --n means something.
    if (!program.steps.empty()) help += " " + std::string(program.steps) + " (" + std::string(program.name) + "),";
  }
  // Takes off the last comma, as in MethodHelp, but here the condition is stricter: at least one
  // program must have steps.
  help.pop_back();
  return help;
}

}  // namespace

// Only declares the options and stores the callable; no trace is built here. The shared_ptr keeps
// the fields alive for the parser, which fills them after this function returns, and for the
// stored callable, which reads them when it runs.
void AddTraceCommand(CommandRules& tool, std::function<int()>& run) {
  auto options = std::make_shared<TraceOptions>();
  CommandRules command =
      tool.Subcommand(std::string(kCommand),
                      "A method's tables from a student's start data, or the first slip in a student's own table.");
  command.Add("PROGRAM", options->request.program, ProgramNames(Command::Trace)).Required();
  command.Add("VARIANT", options->request.variant, "the variant number").Required();
  // Optional, unlike the two before it: odesolve takes no start data, and extremum, linsys and
  // newtonsys have defaults. What a program needs is therefore judged when the trace is built, not
  // by the parser.
  command.Add("START", options->request.start, "the start data (see below)");
  command.Add("--method", options->request.method, MethodHelp());
  command.Add("--table", options->table, "a student's own table of the method to check (\"-\": standard input)")
      .TypeName("FILE");
  command.Add("--n", options->request.steps, StepsHelp()).TypeName("N");
  command.Add("--faculty", options->request.faculty, "newtonsys: the faculty code").TypeName("N");
  command.Add("--group", options->request.group, "newtonsys: the group number").TypeName("N");
  AddOutputOption(command, options->output, "the tables or the report");
  AddFormatOption(command, options->format, {"text", "json"});
  command.Footer(kFooter);
  // Choosing the subcommand merely assigns `run`; the work starts when the caller invokes it. The
  // inner lambda holds its own copy of the shared pointer, while `run` is a reference and must
  // still exist when the parser calls this.
  command.OnChosen([options, &run] { run = Guarded(kCommand, [options] { return Trace(*options); }); });
}

}  // namespace labkit

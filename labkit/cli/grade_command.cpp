/*
 * Grades a class's CSV answers in batches and produces a document on standard output, a graded CSV
 * or gradebook import file, and an HTML class report, as the options ask. AddGradeCommand binds
 * the options to a shared struct; after parsing, Grade checks how they combine and reads the
 * roster, and GradeClass reads, grades and writes. Each batch goes from the grader through
 * ScoreRows into the report and the import. The outputs are committed in one call at the end, so
 * an exception before it leaves them uncommitted. Usage errors are thrown, and Guarded turns them
 * into status 2.
 */
#include "cli/grade_command.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <span>
#include <unordered_map>
#include <memory>
#include <sstream>

#include "io/atomic_file.h"
#include "io/csv_table.h"
#include "io/input_file.h"
#include "io/row_chunks.h"
#include "grade/answer_points.h"
#include "grade/grade_report.h"
#include "grade/class_report.h"
#include "grade/grade_rows.h"
#include "language/texts.h"
#include "lms/gradebook_import.h"
#include "programs/program_registry.h"

namespace labkit {
namespace {

// Both the subcommand's name and the prefix of its complaints. Guarded keeps only a view of it,
// which is sound because a literal lives as long as the program.
constexpr std::string_view kCommand = "grade";

// A student on two rows is graded on both and reported: one of them is likely a mistake. The
// students seen are kept by name, with their first line.
class RepeatedStudents {
 public:
  void Warn(const std::string& name, const GradeResult& batch) {
    std::vector<std::pair<int, const std::string*>> rows;
    for (const GradedRow& row : batch.graded) rows.emplace_back(row.line, &row.student);
    for (const RefusedRow& row : batch.refused) rows.emplace_back(row.line, &row.student);
    // Graded and refused rows come in two lists; sorting by line merges them, so that the earlier
    // row is entered first even when it was refused.
    std::sort(rows.begin(), rows.end());
    for (const auto& [line, student] : rows) {
      // Without this, every nameless row after the first would be reported as a repeat.
      if (student->empty()) continue;
      const auto [first, fresh] = firstLine_.emplace(*student, line);
      if (!fresh) Complain(kCommand, AtLine(name, line, Tr("warning: student {1} is also on line {2}", *student, first->second)));
    }
  }

 private:
  std::unordered_map<std::string, int> firstLine_;
};

// The largest file read; a class file is a few kilobytes.
constexpr std::size_t kInputLimit = std::size_t{256} * 1024 * 1024;

// What the parser fills in. An empty string means the option was not given, except for format,
// which AddFormatOption sets to a default. The tolerances go straight into points, while partial
// and pointsOf stay text until Grade parses them.
struct GradeOptions {
  std::string program;
  std::string input;
  std::string output;
  std::string format;
  bool printTemplate = false;
  std::string flag;
  PointsRules points;
  std::string partial;
  std::vector<std::string> pointsOf;
  std::string lms, roster, assignment, lmsId, report;
  bool skipUnmatched = false;
};

// The roster of --roster, read whole before any grading.
std::optional<ImportRoster> RosterOf(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const CsvTable table = ReadCsvInput(path, kInputLimit);
  try {
    return ReadImportRoster(table);
  } catch (const std::invalid_argument& e) {
    throw UsageError(path + ":" + e.what());
  }
}

// Called only when --lms is given. The request borrows the roster by pointer, null without
// --roster; Grade owns it until GradeClass returns.
ImportRequest ImportRequestOf(const GradeOptions& o, const std::string& className, const ImportRoster* roster) {
  ImportRequest request;
  // The dereference relies on the OneOf list of --lms: a platform added there must be known to
  // PlatformNamed as well.
  request.settings.platform = *PlatformNamed(o.lms);
  request.settings.assignment = o.assignment.empty() ? o.program : o.assignment;
  request.settings.columnId = o.lmsId;
  // True for a name ending in exactly ".csv", in small letters: "class.csv" has 9 characters and
  // is compared from position 5. The length test comes first because for a shorter name, such as
  // "-", size() - 4 would wrap round and compare would throw.
  request.settings.commaSeparated = o.output.size() >= 4 && o.output.compare(o.output.size() - 4, 4, ".csv") == 0;
  request.roster = roster;
  request.className = className;
  request.rosterName = o.roster;
  request.skipUnmatched = o.skipUnmatched;
  return request;
}

// The import file of --lms, its problems told on standard error first; nothing when one stops it.
std::optional<std::string> ImportFile(const GradebookImport& import, const std::string& output) {
  ImportOutcome outcome;
  try {
    outcome = import.Finish();
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
  for (const std::string& problem : outcome.problems) Complain(kCommand, problem);
  for (const std::string& warning : outcome.warnings) Complain(kCommand, warning);
  // A stopped import is not thrown: the caller still commits the other outputs and ends with
  // status 1, whereas the UsageError above ends the run before the commit.
  if (!outcome.file) {
    Complain(kCommand, Tr("no import file written: every graded row must match one student (--skip-unmatched leaves "
                          "the others out)"));
  } else {
    const std::string where = output == "-" ? Tr("standard output") : output;
    // What --skip-unmatched left out, so that the file's count adds up with the rows graded.
    const int leftOut = outcome.gradedRows - outcome.students;
    // With 30 graded rows and 28 students in the file, leftOut is 2 and the longer sentence is
    // used; at 0 it is the shorter one.
    Complain(kCommand, leftOut > 0 ? Tr("students in the import file {1}: {2}; graded rows left out: {3}", where,
                                        outcome.students, leftOut)
                                   : Tr("students in the import file {1}: {2}", where, outcome.students));
  }
  return outcome.file;
}

// "0.001:0.5".
PartialTier ParsePartial(const std::string& text) {
  const std::size_t colon = text.find(':');
  PartialTier tier;
  std::istringstream tolerance(text.substr(0, colon)), fraction(colon == std::string::npos ? "" : text.substr(colon + 1));
  // The eof() tests demand that each number fill its part to the end: "0.01:0.5:1" leaves ":1"
  // unread and "0.01:" has no fraction, so both are refused. The size of the numbers is not judged
  // here.
  if (colon == std::string::npos || !(tolerance >> tier.tolerance) || !tolerance.eof() || !(fraction >> tier.fraction) ||
      !fraction.eof()) {
    throw UsageError(Tr("--partial must be RTOL:FRACTION (such as 1E-2:0.5), not \"{1}\"", text));
  }
  return tier;
}

// "x1=2,f=0.5" (each --points option may hold several).
void ParsePoints(const std::vector<std::string>& options, std::map<std::string, double>& points) {
  for (const std::string& option : options) {
    std::istringstream list(option);
    std::string item;
    // An empty item between two commas is refused below for want of a "=", whereas a single comma
    // at the very end makes no further item.
    while (std::getline(list, item, ',')) {
      const std::size_t equals = item.find('=');
      std::istringstream value(equals == std::string::npos ? "" : item.substr(equals + 1));
      double p = 0;
      // The first "=" splits the item, so "x1=2=3" has the value "2=3", which does not read to its
      // end; "=2" has no column name.
      if (equals == std::string::npos || equals == 0 || !(value >> p) || !value.eof()) {
        throw UsageError(Tr("--points must be COLUMN=P,... (such as x1=2,f=0.5), not \"{1}\"", item));
      }
      // A column named again, in the same option or a later one, takes the last value. Whether the
      // program has such a column is not checked here.
      points[item.substr(0, equals)] = p;
    }
  }
}

// Rows are read, graded and written a chunk for each processor at a time: a batch's memory,
// touched afresh for each of its rows, stays as small as the processors let it.
std::size_t BatchRows() { return kRowsPerChunk * std::min(ProcessorsToRunOn(), kMostChunks); }

// The class read, graded and written a batch of rows at a time into the outputs, which are
// committed together at the end: a failure leaves no file written.
int GradeClass(const GradeOptions& o, CheckedProgram program, const PointsRules& rules, std::optional<Flag> flag,
               const std::string& input, const ImportRoster* roster) {
  const std::string name = InputName(input);
  CsvInput in(input, kInputLimit);
  std::vector<CsvRow> rows;
  const std::size_t batchSize = BatchRows();
  // The header line counts as a row of the first batch, which therefore grades one row fewer: a
  // full batch of 1,000 grades 999.
  in.Next(rows, batchSize);
  std::optional<ClassGrader> grader;
  try {
    grader.emplace(program, rows.front(), in.separator(), in.byteOrderMark());
  } catch (const LayoutError& e) {
    throw UsageError(AtLine(name, rows.front().line, e.what()));
  }
  const GradeResult& columns = grader->columns();
  // A missing identifier is a usage error: told alone, before the rows' complaints.
  std::optional<GradebookImport> import;
  if (!o.lms.empty()) {
    try {
      import.emplace(ImportRequestOf(o, name, roster), columns.identityColumns);
    } catch (const std::invalid_argument& e) {
      throw UsageError(e.what());
    }
  }
  // The file to -o (the graded CSV, or the import file when it can be made), the report to
  // standard output; with -o - the file takes its place.
  std::optional<OutputFile> written, report, page;
  // Mind the names: page is the HTML file of --report, written the file of -o, and report the
  // document on standard output. All three are declared before graded, whose callbacks hold
  // references to written and report.
  if (!o.report.empty()) page.emplace(o.report);
  if (!o.output.empty()) written.emplace(o.output);
  if (o.output != "-") report.emplace("-");
  GradeOutputs outputs;
  // With --lms the -o file takes the import, which is formed only after the last row, so the
  // graded CSV must not be sent there.
  if (written && !import) outputs.csv = [&](std::string_view text) { written->Write(text); };
  if (report) outputs.document = [&](std::string_view text) { report->Write(text); };
  outputs.format = o.format == "json" ? DocumentFormat::Json : DocumentFormat::Text;
  outputs.input = name;
  outputs.figures = page.has_value();
  GradeReport graded(columns, flag, std::move(outputs));
  RepeatedStudents repeated;
  std::span<const CsvRow> batchRows = std::span<const CsvRow>(rows).subspan(1);
  // The loop tests for more rows only after a pass, so a file with a header alone still goes
  // through once, with an empty batch.
  do {
    const GradeResult batch = grader->Grade(batchRows);
    for (const RowError& e : batch.errors) Complain(kCommand, ErrorMessage(name, e));
    repeated.Warn(name, batch);
    const std::vector<RowScore> scores = ScoreRows(batch, rules);
    graded.Add(batch, scores);
    if (import) import->Add(batch, scores);
    // Next refills rows, which may move its storage: whatever looks into the old rows must be
    // finished by here, and batchRows is set anew below.
    if (!in.Next(rows, batchSize)) break;
    batchRows = rows;
  } while (true);
  graded.Finish();
  std::optional<std::string> file;
  if (import) {
    // Needs the batches all added first. A stopped import gives no text, so nothing is written to
    // the -o file.
    file = ImportFile(*import, o.output);
    if (file && written) written->Write(*file);
  }
  if (page) page->Write(ClassReportHtml(graded.Figures(), program, name));
  const bool importStopped = import && !file;
  // A null stands for an output that is not wanted. When the import stopped, the -o file is left
  // out, while the document and the report page are still committed.
  CommitTogether({report ? &*report : nullptr, written && !importStopped ? &*written : nullptr, page ? &*page : nullptr});
  return graded.refused() > 0 || importStopped ? kExitSomeFailed : kExitOk;
}

int Grade(const GradeOptions& o) {
  const CheckedProgram program = *ProgramFor(Command::Grade, o.program).graded;
  // Handled before the other options are looked at, so a template needs no FILE; without -o it
  // goes to standard output.
  if (o.printTemplate) {
    WriteFileAtomically(o.output.empty() ? "-" : o.output, TemplateText(program));
    return kExitOk;
  }
  PointsRules rules = o.points;
  if (!o.partial.empty()) rules.partial = ParsePartial(o.partial);
  ParsePoints(o.pointsOf, rules.points);
  std::optional<Flag> flag;
  try {
    // Comes after both parses, so that it sees the rules complete. An invalid_argument from here
    // or from ParseFlag is passed on as a usage error.
    CheckPointsRules(program, rules);
    if (!o.flag.empty()) flag = ParseFlag(o.flag);
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
  // Without FILE the class comes on standard input, unless that is a terminal (nobody types a CSV file).
  const std::string input = o.input.empty() && !isatty(STDIN_FILENO) ? "-" : o.input;
  if (input.empty()) throw UsageError(Tr("name the class's CSV file, or give it on standard input"));
  if (WritesOver(o.output, input)) throw UsageError(Tr("the output {1} is the input file; name another", o.output));
  // Standard output is refused for the report page because the document, or the -o file when that
  // is "-", already goes there.
  if (!o.report.empty() && (o.report == "-" || WritesOver(o.report, input) || WritesOver(o.report, o.output))) {
    throw UsageError(Tr("the report {1} must be a file of its own", o.report));
  }
  // Without -o, GradeClass would form the import and have nowhere to write it.
  if (!o.lms.empty() && o.output.empty()) throw UsageError(Tr("--lms writes the import file -o names: give -o FILE"));
  // These options are used only for an import; refusing them keeps a forgotten --lms from passing
  // unnoticed.
  if (o.lms.empty() && (!o.roster.empty() || !o.lmsId.empty() || !o.assignment.empty() || o.skipUnmatched)) {
    throw UsageError(Tr("--roster, --assignment, --lms-id and --skip-unmatched go with --lms"));
  }
  // Held here so that it outlives GradeClass, which gets a bare pointer. A roster that is refused
  // ends the run before the class file is opened.
  const std::optional<ImportRoster> roster = RosterOf(o.roster);
  try {
    return GradeClass(o, program, rules, flag, input, roster ? &*roster : nullptr);
  } catch (const std::bad_alloc&) {
    // Guarded would catch the failed allocation too, but with the exception's own text; this
    // message names the input.
    throw UsageError(InputName(input) + ": " + Tr("too large for the memory available"));
  }
}

}  // namespace

void AddGradeCommand(CommandRules& tool, std::function<int()>& run) {
  // Shared, because this function returns before the line is parsed: the parser writes into the
  // struct by reference, and the callback below keeps it alive until then and for the run.
  auto options = std::make_shared<GradeOptions>();
  CommandRules command = tool.Subcommand(
      std::string(kCommand), "Grade a class's answers from a CSV file, exactly as the check mode grades them.");
  command.Add("PROGRAM", options->program, ProgramNames(Command::Grade)).Required();
  // Not required, since standard input can stand in for it. It is added after PROGRAM because
  // positional arguments are filled in the order they are added.
  command.Add("FILE", options->input,
              "the class's CSV file (\"-\" or none: standard input, unless that is a terminal)");
  command.Flag("--template", options->printTemplate,
               "print the header line and an example row as a comment line, then stop");
  AddOutputOption(command, options->output,
                  "the graded CSV, in the input's separator, decimal mark and byte-order mark (with --lms: the "
                  "import file)");
  AddFormatOption(command, options->format, {"text", "json"});
  command
      .Add("--flag", options->flag,
           "list the rows with a residual above R, or (rel:R) with an answer's error above R; and rows "
           "with a remark")
      .TypeName("R|rel:R");
  command.Add("--rtol", options->points.rtol, "every relative answer's tolerance (default: per answer, below)")
      .TypeName("RTOL");
  command.Add("--atol", options->points.atol, "every absolute answer's tolerance (default: per answer, below)")
      .TypeName("ATOL");
  command
      .Add("--sig", options->points.significantFigures,
           "relative answers right to N significant figures (tolerance 5E-N), in place of --rtol")
      .TypeName("N");
  command
      .Add("--partial", options->partial,
           "a relative answer beyond its tolerance but within RTOL earns FRACTION of its points")
      .TypeName("RTOL:FRACTION");
  command.Add("--points", options->pointsOf, "what answers are worth (default 1 each)").TypeName("COLUMN=P,...");
  command.Add("--lms", options->lms, "write -o as that learning platform's grade import file")
      .OneOf({"moodle", "canvas", "blackboard", "brightspace"})
      .TypeName("moodle|canvas|blackboard|brightspace");
  command
      .Add("--roster", options->roster,
           "the students with the platform's identifiers (id, email, username), matched on variant "
           "and student, or on an identifier column the class file has too")
      .TypeName("FILE");
  command.Add("--assignment", options->assignment, "the grade column's name (default: the program's name)")
      .TypeName("NAME");
  command.Add("--lms-id", options->lmsId, "the grade column's id in Canvas or Blackboard").TypeName("ID");
  command
      .Add("--report", options->report,
           "a class report: per answer its facility, errors and discrimination, per variant its facility, "
           "histograms (one printable HTML file; the same figures in the JSON's \"class\")")
      .TypeName("FILE.html");
  command.Flag("--skip-unmatched", options->skipUnmatched,
               "write the import file without the rows that match no student (or one another row matched)");
  // Put together when the command is registered, DefaultTolerancesText() included, and so before
  // --lang is read.
  command.Footer(
      "The file: a header line naming the columns of --template, in any order, then one row per student.\n"
      "The separator is taken from the header line: \";\" when a \";\" comes before any \",\" outside quotes,\n"
      "else \",\". In a \";\" file a decimal comma is read as the point. Every cell is read as the check's\n"
      "prompt reads it; a cell the prompt would refuse, an empty answer, a character outside printable ASCII,\n"
      "a missing or extra cell, or equal secant start points refuse the row (with line, column and cell on\n"
      "stderr); the other rows are still graded. expdata: c1, c2, ... as many as the highest degree needs;\n"
      "cells beyond a row's degree stay empty (degree 0 or below: no c, s2, kappa; degree N or more: the\n"
      "coefficients, s2 and kappa may be empty).\n"
      "Points: an answer earns its points when its error is within its tolerance: the relative error\n"
      "|given - reference| / |reference|, for the f(x) values of rootfind and s2 of expdata (near 0) the\n"
      "absolute one. Start data (a, b, t0, s1, s2 of rootfind, expdata's degree) earn none. A row's maximum\n"
      "counts every answer it gives; one the check has no reference for (a remark) earns nothing, and one\n"
      "it skips (rootfind's row 3 of a run that ends before it: any value serves) earns its points.\n"
      "Likely causes: an answer earning less than its points is given the first of these that explains it\n"
      "(the value recomputed with the mistake, to the places the student wrote; printed_data within the\n"
      "answer's tolerance): other_method (another method's answer), other_n (the other number of steps),\n"
      "swapped (two answers exchanged), other_row (rootfind: row 2 or 4 for row 3; odesolve: a step short),\n"
      "sign, coarse_rounding (the reference rounded to the places written), printed_data (the method on\n"
      "the data as the screen prints them).\n"
      "An answer within its tolerance of the method's answer on the data as the screen prints them (the\n"
      "digits a student computes from) earns its points too, its cause printed_data.\n"
      "Default tolerances (\"abs\": absolute): the tightest of 1E-5, 1E-4, 1E-3 at which the method done by\n"
      "hand in double from the printed data earns full points on variants 1 to 1,000, else 1E-3; in brackets\n"
      "the share of those hand answers that earn them:\n" +
      DefaultTolerancesText() +
      "Imports (--lms): the grade cell holds the row's points. Identifiers come from --roster (columns student\n"
      "or name, variant, group, id, email, username; the sheets' completed roster keeps them) or else from the\n"
      "class file's id, email, username columns. moodle: ID number from id, else Email address from email,\n"
      "and a feedback column with each answer's verdict; canvas: ID from id, SIS Login ID from username,\n"
      "Section from group; blackboard: Username (a .csv file: commas, every cell quoted; else tabs);\n"
      "brightspace: OrgDefinedId from id and/or Username from username. A graded row that matches no student\n"
      "or a student another row matched is listed and stops the import file (status 1) unless\n"
      "--skip-unmatched; roster students without a row are listed.\n"
      "Standard output: a table of every row and a summary (--format json: the document of GRADE_SCHEMA.md).\n"
      "A student on two rows is graded on both, with a warning.\n"
      "The class is read, graded and written a few thousand rows at a time: its memory stays small.\n"
      "Exit status: 0 all rows graded, 1 some rows refused, 2 usage error, unreadable file or failed write\n"
      "(then no file is written; standard output, written as the rows are graded, holds what came before a\n"
      "fault found midway, such as a stray quote late in the file).\n"
      "Examples:\n"
      "  labkit grade rootfind --template > class.csv\n"
      "  labkit grade rootfind class.csv -o graded.csv --flag rel:1E-3\n"
      "  cat class.csv | labkit grade odesolve --sig 4 --points simple20=2,modified20=2\n"
      "  labkit grade rootfind class.csv --lms moodle --roster group21.roster.csv -o moodle.csv");
  // The callback, called during parsing, only stores the work; RunTool calls run afterwards, once
  // the language is set. run is captured by reference, so it must still exist when the line is
  // parsed, while options is copied into both functions.
  command.OnChosen([options, &run] { run = Guarded(kCommand, [options] { return Grade(*options); }); });
}

}  // namespace labkit

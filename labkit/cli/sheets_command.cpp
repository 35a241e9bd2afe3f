/*
 * Turns a variant list or a group's roster into one printable sheet per student, as text, HTML or
 * PDF. AddSheetsCommand binds the command line to a SheetsOptions object and leaves in `run` a
 * callable that goes through Guarded into Sheets. There FromVariantList or FromRoster yields a
 * Planned, the common form from which the sheets are built, rendered and written. A roster run has
 * a second output, the roster with its variants filled in, at the path AssignedPath picks.
 * Clashing paths and unusable options are refused before an output is opened.
 */
#include "cli/sheets_command.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "cli/progress_line.h"
#include "document/single_forms.h"
#include "io/atomic_file.h"
#include "io/csv_table.h"
#include "io/input_file.h"
#include "language/texts.h"
#include "sheets/sheet_html.h"
#include "sheets/sheet_pdf.h"
#include "sheets/sheet_roster.h"
#include "sheets/sheet_text.h"
#include "programs/program_registry.h"

namespace labkit {
namespace {

constexpr std::string_view kCommand = "sheets";
// A roster of a group is a few kilobytes.
constexpr std::size_t kRosterLimit = std::size_t{64} * 1024 * 1024;

// Filled by the parser through references to the fields. An empty string means the option was not
// given, which the code below relies on to tell a roster run from a list run and to pick default
// paths.
struct SheetsOptions {
  std::string program;
  std::string variants;
  std::string roster;
  std::string output;
  std::string assigned;
  std::string format;
  std::string group;
  std::string faculty;
  // Kept as text, so that the program's own numbering parses the default just as it parses a typed
  // value.
  std::string first = "1";
};

// Where the completed roster goes unless --assigned names a place: beside the output file
// (sheets.html: sheets.roster.csv), or beside the roster when the sheets go to standard output.
std::string AssignedPath(const SheetsOptions& o) {
  // A given path is taken as it stands, "-" included; Sheets checks it for clashes afterwards.
  if (!o.assigned.empty()) return o.assigned;
  namespace fs = std::filesystem;
  // Only the last extension is replaced: out/group21.pdf gives out/group21.roster.csv, and a name
  // without an extension just gains the new one.
  if (!o.output.empty() && o.output != "-") return fs::path(o.output).replace_extension(".roster.csv").string();
  // Standard input has no name to derive a path from; without this stop the roster would land in a
  // file called "-.assigned.csv".
  if (o.roster == "-") {
    throw UsageError(Tr("name the file for the completed roster with --assigned (the roster came from standard input)"));
  }
  // The sheets go to standard output here, so the roster's own name serves: group21.csv gives
  // group21.assigned.csv.
  return fs::path(o.roster).replace_extension(".assigned.csv").string();
}

// What to print, whichever source it came from. `roster` is set only by FromRoster, and Sheets
// takes its presence as the sign that a completed roster is due; `separator` carries the input's
// delimiter over to that file.
struct Planned {
  std::vector<std::pair<Student, Assignment>> sheets;
  std::optional<Roster> roster;
  char separator = ',';
};

// newtonsys's faculty and group; --group is printed on every program's sheets.
VariantOptions NumberOptions(const SheetsOptions& o) { return {o.faculty, o.group, true}; }

// One refused variant throws and ends the whole run, unlike a roster, where a bad row is set aside
// and the others go on.
Planned FromVariantList(const LabProgram& program, const SheetsOptions& o) {
  Planned planned;
  // A list names no students, so every sheet shares this one with an empty name and the --group
  // text.
  const Student student{"", o.group};
  for (const Assignment& assignment : ParseAssignments(program.numbering, o.variants, NumberOptions(o))) {
    if (const auto refusal = ShowRefusal(program, assignment.variant)) {
      throw UsageError(Tr("variant {1} {2}", VariantText(assignment.variant), *refusal));
    }
    planned.sheets.push_back({student, assignment});
  }
  return planned;
}

// The options are parsed before the file is read, so a bad --first or --faculty ends the run
// without consuming the roster, which may be standard input.
Planned FromRoster(const LabProgram& program, const SheetsOptions& o, const std::string& name) {
  Planned planned;
  CheckVariantOptions(program.numbering, NumberOptions(o), false);
  const float first = ParseOneVariant(program.numbering, o.first, "--first");
  // No --faculty stays distinct from a faculty of 0: the first is nullopt, the second a value.
  const std::optional<std::int16_t> faculty =
      o.faculty.empty() ? std::nullopt : std::optional<std::int16_t>(ParseWhole16(o.faculty, Tr("faculty")));
  const CsvTable table = ReadCsvInput(o.roster, kRosterLimit);
  planned.separator = table.separator;
  // An exception here concerns the roster as a whole and carries no line of its own, so it is
  // reported at the first row's line. Problems of single rows come back in `refused` and
  // `duplicates` instead.
  try {
    planned.roster = ReadRoster(program, table.rows, {first, faculty});
  } catch (const std::invalid_argument& e) {
    throw UsageError(AtLine(name, table.rows.front().line, e.what()));
  }
  // The sheets follow the order of the roster's entries, and the roster itself is kept for writing
  // the completed copy.
  for (const RosterEntry& entry : planned.roster->entries) planned.sheets.push_back({entry.student, entry.assignment});
  return planned;
}

// Checks, then planning, then output. The order matters: nothing is opened until the plan is known
// to hold at least one sheet and the paths are known not to clash.
int Sheets(const SheetsOptions& o) {
  const LabProgram& program = ProgramFor(Command::Sheets, o.program);
  // Equal answers mean both sources were given or neither was; past this line exactly one is
  // non-empty, which the choice of planner below depends on.
  if (o.variants.empty() == o.roster.empty()) throw UsageError(Tr("give either a variant list or --roster FILE"));
  if (WritesOver(o.output, o.roster)) throw UsageError(Tr("the output {1} is the roster; name another", o.output));
  // Asked before the roster is read and the sheets are built, so that a missing print tool does
  // not show up only after that work.
  if (o.format == "pdf") RequirePdfPrinting();
  const std::string name = InputName(o.roster);
  const Planned planned = o.roster.empty() ? FromVariantList(program, o) : FromRoster(program, o, name);
  const std::string assigned = planned.roster ? AssignedPath(o) : "";
  if (planned.roster) {
    // Sheets go to standard output with "-" or with no output named at all, so both spellings
    // count as a clash with a roster sent to "-".
    const bool bothOnStandardOutput = assigned == "-" && (o.output.empty() || o.output == "-");
    if (WritesOver(assigned, o.roster) || WritesOver(assigned, o.output) || bothOnStandardOutput) {
      throw UsageError(
          Tr("the completed roster {1} would overwrite the roster or the sheets; name another with --assigned", assigned));
    }
    // Refused rows also turn the exit status to 1 at the end; duplicates are warnings and leave it
    // alone.
    for (const RosterProblem& p : planned.roster->refused) Complain(kCommand, name + ":" + std::to_string(p.line) + ": " + p.message);
    for (const RosterProblem& p : planned.roster->duplicates) {
      Complain(kCommand, name + ":" + std::to_string(p.line) + ": " + Tr("warning: {1}", p.message));
    }
  }
  // Reached, for instance, when each row of the roster was refused. Returning before the outputs
  // are opened leaves files from an earlier run untouched.
  if (planned.sheets.empty()) {
    Complain(kCommand, name + ": " + Tr("no row could be used; nothing written"));
    return kExitSomeFailed;
  }
  // Both outputs are opened first (a place that cannot be written ends the run before the work),
  // composed, then committed together: the sheets and the roster that records their variants
  // appear both or neither.
  const std::string output = o.output.empty() ? "-" : o.output;
  OutputFile document(output);
  std::optional<OutputFile> roster;
  if (planned.roster) roster.emplace(assigned);
  ProgressLine progress("labkit sheets", planned.sheets.size());
  std::vector<Sheet> sheets;
  sheets.reserve(planned.sheets.size());
  for (const auto& [student, assignment] : planned.sheets) {
    sheets.push_back(BuildSheet(program, student, assignment));
    progress.Done(sheets.size());
  }
  const std::string title = "labkit sheets " + std::string(program.name);
  std::string content;
  // Printing has no steps to count, so it is announced as a stage, which shows at once.
  if (o.format == "pdf") {
    progress.Stage(TrPlural("printing {1} sheet to PDF...", "printing {1} sheets to PDF...",
                            static_cast<long>(sheets.size()), sheets.size()));
    content = PrintSheetsPdf(sheets, title);
  } else {
    // Anything but "pdf" and "text" is rendered as HTML, so a new format needs its own branch
    // here.
    content = o.format == "text" ? SheetsText(sheets) : SheetsHtml(sheets, title);
  }
  document.Write(content);
  if (roster) roster->Write(CompletedRosterCsv(*planned.roster, planned.separator));
  CommitTogether({&document, roster ? &*roster : nullptr});
  // Comes after the commit: if that throws, no "wrote" line appears and the destructor clears the
  // progress line.
  progress.Wrote(output == "-" ? Tr("standard output") : output, content.size());
  if (planned.roster) Complain(kCommand, Tr("the completed roster: {1}", assigned));
  // Status 1 tells a script that some rows were left out, although the other students' sheets were
  // written.
  return planned.roster && !planned.roster->refused.empty() ? kExitSomeFailed : kExitOk;
}

}  // namespace

// The options live in a shared_ptr because the parser fills them after this function has returned
// and the stored callable reads them later still. `run` is captured by reference, so the caller's
// object must outlive the parsing.
void AddSheetsCommand(CommandRules& tool, std::function<int()>& run) {
  auto options = std::make_shared<SheetsOptions>();
  CommandRules command = tool.Subcommand(
      std::string(kCommand), "Printable assignment sheets, one per student, showing the program's own screens.");
  command.Add("PROGRAM", options->program, ProgramNames(Command::Sheets)).Required();
  // Not marked required, since --roster may take its place; Sheets enforces that exactly one is
  // given.
  command.Add("VARIANTS", options->variants, "variant list, e.g. 1-30,45");
  command.Add("--roster", options->roster, "CSV with the columns student, group, variant (\"-\": standard input)")
      .TypeName("FILE");
  command.Add("--first", options->first, "the first variant number given to a blank variant cell")
      .TypeName("N")
      .ShowDefault();
  command.Add("--group", options->group, "the group printed on sheets from a variant list (newtonsys: its number)");
  command.Add("--faculty", options->faculty, "newtonsys: the faculty code (for a roster without a faculty column)")
      .TypeName("N");
  AddOutputOption(command, options->output, "the sheets");
  command
      .Add("--assigned", options->assigned,
           "where the completed roster goes (default: beside the output as NAME.roster.csv, or beside the "
           "roster as NAME.assigned.csv when the sheets go to standard output)")
      .TypeName("FILE");
  AddFormatOption(command, options->format, {"text", "html", "pdf"});
  // The batch size and time limit are put in from the constants, so the help follows when those
  // change; the rest is fixed text to be kept in step by hand.
  command.Footer(
      "Each sheet: the program's assignment screens exactly as the student sees them while it waits\n"
      "(expdata: both task screens; newtonsys: the system for the faculty, group and variant), and blank\n"
      "tables for the assignment's table heads with the rows the run needs and 3 more. On paper (html, pdf)\n"
      "every page has a header with the student's name, group, variant and its number of the student's\n"
      "pages, and a footer with the command that rebuilds the sheet; the tables have every head in full,\n"
      "value columns at least 22 mm wide and rows 7.5 mm high; a table continued on the next page repeats\n"
      "its caption and head, and one wider than the portrait page starts a landscape page.\n"
      "text: UTF-8, a form feed between sheets, the tables in 80 columns; html: one self-contained file\n"
      "for A4; pdf: that file printed by headless Chromium in batches of " +
      std::to_string(kSheetsPerPrint) + " sheets, each given at most " + std::to_string(kPrintSecondsLimit) +
      " s, joined by pdfunite (needs\n"
      "chromium and poppler-utils on PATH).\n"
      "The roster: a header line naming the columns student (or name), group, variant and, for newtonsys,\n"
      "faculty (or --faculty), in any order. A blank variant gets the smallest number from --first up that\n"
      "no other row uses (newtonsys: in the same faculty and group), never the check-mode code; the roster\n"
      "completed so is written beside the output. Two students with the same variant are reported. A bad row\n"
      "is reported with its line and column and left out; the others get their sheets.\n"
      "Exit status: 0 done, 1 some rows refused, 2 usage error, unreadable file or failed write (then no file\n"
      "is written).\n"
      "Examples:\n"
      "  labkit sheets odesolve 1-30 --format html -o odesolve.html\n"
      "  labkit sheets rootfind --roster group21.csv --first 31 --format pdf -o group21.pdf\n"
      "  labkit sheets newtonsys --faculty 3 --group 21 1-25 --format text");
  command.OnChosen([options, &run] { run = Guarded(kCommand, [options] { return Sheets(*options); }); });
}

}  // namespace labkit

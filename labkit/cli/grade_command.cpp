#include "cli/grade_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>

#include "io/atomic_file.h"
#include "io/csv_table.h"
#include "io/input_file.h"
#include "grade/grade_report.h"
#include "grade/grade_rows.h"
#include "language/texts.h"
#include "programs/program_registry.h"

namespace labkit {
namespace {

constexpr std::string_view kCommand = "grade";

// A student on two rows is graded on both and reported: one of them is likely a mistake.
void WarnOfRepeatedStudents(const std::string& name, const GradeResult& result) {
  std::vector<std::pair<int, std::string>> rows;
  for (const GradedRow& row : result.graded) rows.emplace_back(row.line, row.student);
  for (const RefusedRow& row : result.refused) rows.emplace_back(row.line, row.student);
  std::sort(rows.begin(), rows.end());
  std::map<std::string, int> firstLine;
  for (const auto& [line, student] : rows) {
    if (student.empty()) continue;
    const auto [first, fresh] = firstLine.emplace(student, line);
    if (!fresh) Complain(kCommand, AtLine(name, line, Tr("warning: student {1} is also on line {2}", student, first->second)));
  }
}

// The largest file read; a class file is a few kilobytes.
constexpr std::size_t kInputLimit = std::size_t{256} * 1024 * 1024;

struct GradeOptions {
  std::string program;
  std::string input;
  std::string output;
  std::string format;
  bool printTemplate = false;
  std::optional<double> flag;
};

int Grade(const GradeOptions& o) {
  const CheckedProgram program = *ProgramFor(Command::Grade, o.program).graded;
  if (o.printTemplate) {
    WriteFileAtomically(o.output.empty() ? "-" : o.output, TemplateText(program));
    return kExitOk;
  }
  if (o.input.empty()) throw UsageError(Tr("name the class's CSV file (or - for standard input)"));
  if (WritesOver(o.output, o.input)) throw UsageError(Tr("the output {1} is the input file; name another", o.output));
  const std::string name = InputName(o.input);
  GradeResult result;
  try {
    const CsvTable table = ReadCsvInput(o.input, kInputLimit);
    try {
      result = GradeTable(program, table);
    } catch (const LayoutError& e) {
      throw UsageError(AtLine(name, table.rows.front().line, e.what()));
    }
  } catch (const std::bad_alloc&) {
    throw UsageError(name + ": " + Tr("too large for the memory available"));
  }
  for (const RowError& e : result.errors) Complain(kCommand, ErrorMessage(name, e));
  WarnOfRepeatedStudents(name, result);
  const std::optional<float> flag = o.flag ? std::optional<float>(static_cast<float>(*o.flag)) : std::nullopt;
  // The outputs are committed together at the end: a failure leaves no file written.
  const GradeReport outputs(result, flag);
  // The graded CSV to -o, the report to standard output; with -o - the CSV takes its place.
  std::optional<OutputFile> csv, report;
  if (!o.output.empty()) csv.emplace(o.output);
  if (o.output != "-") report.emplace("-");
  if (csv) csv->Write(outputs.Csv());
  if (report) report->Write(o.format == "json" ? outputs.Json(name) : outputs.Text());
  CommitTogether({report ? &*report : nullptr, csv ? &*csv : nullptr});
  return !result.refused.empty() ? kExitSomeFailed : kExitOk;
}

}  // namespace

void AddGradeCommand(CLI::App& tool, std::function<int()>& run) {
  auto options = std::make_shared<GradeOptions>();
  CLI::App* command = tool.add_subcommand(std::string(kCommand),
                                          "Grade a class's answers from a CSV file, exactly as the check mode grades them.");
  command->add_option("PROGRAM", options->program, ProgramNames(Command::Grade))->required();
  command->add_option("FILE", options->input, "the class's CSV file (\"-\": standard input)");
  command->add_flag("--template", options->printTemplate, "print the header line and one example row, then stop");
  AddOutputOption(*command, options->output, "the graded CSV, in the input's separator, decimal mark and byte-order mark");
  AddFormatOption(*command, options->format, {"text", "json"});
  command->add_option("--flag", options->flag, "list the rows with a residual above R (or a remark in its place)")
      ->type_name("R");
  command->footer(
      "The file: a header line naming the columns of --template, in any order, then one row per student.\n"
      "The separator is taken from the header line: \";\" when a \";\" comes before any \",\" outside quotes,\n"
      "else \",\". In a \";\" file a decimal comma is read as the point. Every cell is read as the check's\n"
      "prompt reads it; a cell the prompt would refuse, an empty answer, a character outside printable ASCII,\n"
      "a missing or extra cell, or equal secant start points refuse the row (with line, column and cell on\n"
      "stderr); the other rows are still graded. expdata: c1, c2, ... as many as the highest degree needs;\n"
      "cells beyond a row's degree stay empty (degree 0 or below: no c, s2, kappa; degree N or more: the\n"
      "coefficients, s2 and kappa may be empty).\n"
      "Standard output: a table of every row and a summary (--format json: the document of GRADE_SCHEMA.md).\n"
      "A student on two rows is graded on both, with a warning.\n"
      "Exit status: 0 all rows graded, 1 some rows refused, 2 usage error, unreadable file or failed write\n"
      "(then -o is not written).\n"
      "Examples:\n"
      "  labkit grade rootfind --template > class.csv\n"
      "  labkit grade rootfind class.csv -o graded.csv --flag 0.01");
  command->callback([options, &run] { run = Guarded(kCommand, [options] { return Grade(*options); }); });
}

}  // namespace labkit

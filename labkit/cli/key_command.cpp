#include "cli/key_command.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "cli/progress_line.h"
#include "document/wrapped_text.h"
#include "io/atomic_file.h"
#include "io/row_chunks.h"
#include "key/key_render.h"
#include "programs/program_registry.h"
#include "sheets/sheet_pdf.h"
#include "language/texts.h"

namespace labkit {
namespace {

constexpr std::string_view kCommand = "key";

struct KeyOptions {
  std::string program;
  std::string variants;
  std::string output;
  std::string format;
  std::string faculty, group;
};

// The keys to make: how many, and the key of each.
struct Work {
  std::size_t count = 0;
  std::function<VariantKey(std::size_t)> key;
};

Work WorkOf(const LabProgram& program, const KeyOptions& o, KeyContent content) {
  auto assignments = std::make_shared<std::vector<Assignment>>(
      ParseAssignments(program.numbering, o.variants, {o.faculty, o.group}));
  return {assignments->size(),
          [&program, assignments, content](std::size_t i) { return program.key((*assignments)[i], content); }};
}

// A key is dear (odesolve's accurate solution alone takes thousands of steps): a few dozen
// variants make a chunk worth a thread, and the work is all arithmetic, so more chunks help.
constexpr std::size_t kVariantsPerChunk = 50;
constexpr std::size_t kMostKeyChunks = 8;

// Each variant's piece depends on that variant alone: the pieces of a window of variants are
// formed side by side, a chunk's pieces into one buffer, and passed on in the order of the
// list. A window is a chunk for each processor in use, and the buffers serve window after
// window: memory stays flat however long the list, and hot in the cache.
void Compose(const Work& work, KeyFormat format, const LabProgram& program, ProgressLine& progress,
             const std::function<void(const std::string&)>& write) {
  const std::size_t window = kVariantsPerChunk * std::min(ProcessorsToRunOn(), kMostKeyChunks);
  std::atomic<std::size_t> done{0};
  std::mutex spareLock;
  std::vector<std::string> spare;  // buffers written out, to be filled again
  write(KeyHead(format, program));
  for (std::size_t first = 0; first < work.count; first += window) {
    const auto formPieces = [&](std::size_t begin, std::size_t end) {
      std::string pieces;
      {
        const std::lock_guard<std::mutex> lock(spareLock);
        if (!spare.empty()) {
          pieces = std::move(spare.back());
          spare.pop_back();
        }
      }
      pieces.clear();
      for (std::size_t i = first + begin; i < first + end; ++i) {
        AppendKeyPiece(pieces, format, work.key(i), i);
        const std::size_t finished = ++done;
        if (begin == 0) progress.Done(finished);  // the first chunk alone speaks
      }
      return pieces;
    };
    for (std::string& pieces : InChunks(std::min(window, work.count - first), formPieces, kVariantsPerChunk, kMostKeyChunks)) {
      write(pieces);
      const std::lock_guard<std::mutex> lock(spareLock);
      spare.push_back(std::move(pieces));
    }
  }
  write(KeyTail(format));
}

int MakeKey(const KeyOptions& o) {
  // pdf: the HTML key printed as the sheets are.
  const KeyFormat format = o.format == "html" || o.format == "pdf" ? KeyFormat::Html
                           : o.format == "json"                    ? KeyFormat::Json
                                                                   : KeyFormat::Text;
  if (o.format == "pdf") RequirePdfPrinting();
  const LabProgram& program = ProgramFor(Command::Key, o.program);
  const Work work = WorkOf(program, o, KeyContentOf(format));
  ProgressLine progress("labkit key", work.count);
  const std::string output = o.output.empty() ? "-" : o.output;
  OutputFile out(output);  // a place that cannot be written ends the run before the work
  std::size_t size = 0;
  if (o.format == "pdf") {
    std::string page;  // printed whole
    Compose(work, format, program, progress, [&page](const std::string& piece) { page += piece; });
    progress.Stage(TrPlural("printing {1} variant to PDF...", "printing {1} variants to PDF...",
                            static_cast<long>(work.count), work.count));
    const std::string pdf = PrintPdf(page);
    out.Write(pdf);
    size = pdf.size();
  } else {
    Compose(work, format, program, progress, [&](const std::string& piece) {
      out.Write(piece);
      size += piece.size();
    });
  }
  CommitTogether({&out});
  progress.Wrote(output == "-" ? Tr("standard output") : output, size);
  return kExitOk;
}

std::string Footer() {
  std::string footer =
      "VARIANTS: numbers and ranges, \"1-30,45,70968\" (at most 100000). The five frame programs take the\n"
      "variant numbers their prompt takes (0, negative and tiny numbers refused); newtonsys takes 16-bit\n"
      "whole numbers, 0 and negatives included (\"-3--1\" is a range), with --faculty and --group.\n"
      "Every number comes from the program's own core. Singles are shown in the screens' plain form,\n"
      "with the exact form (the shortest decimal the check reads back to the same single) beside it where\n"
      "the plain form does not read back; the JSON (schema labkit-key/1, KEY_SCHEMA.md) gives both, and\n"
      "for each check the variant allows a ready row for `labkit grade` in its template's columns.\n"
      "\nThe rules of the keys:\n";
  for (const LabProgram& program : Programs()) {
    for (const std::string& rule : KeyRules(program)) footer += Wrapped("- " + rule, 100);
  }
  footer +=
      "\nExit status: 0 done, 2 usage error (unknown program, malformed list, refused variant, too many\n"
      "variants, unwritable output); no file is written then (standard output holds what was made before\n"
      "a failure midway).\n"
      "Examples:\n"
      "  labkit key rootfind 1-30 -f html -o rootfind-key.html\n"
      "  labkit key newtonsys --faculty 3 --group 21 1-30\n"
      "  labkit key expdata 7 -f json";
  return footer;
}

}  // namespace

void AddKeyCommand(CommandRules& tool, std::function<int()>& run) {
  auto options = std::make_shared<KeyOptions>();
  CommandRules command = tool.Subcommand(std::string(kCommand),
                                         "The answer key of each variant: the complete tables, the answers the check "
                                         "expects, a plot.");
  command.Add("PROGRAM", options->program, ProgramNames(Command::Key)).Required();
  command.Add("VARIANTS", options->variants, "the variant list, e.g. 1-30,45").Required();
  command.Add("--faculty", options->faculty, "newtonsys: the faculty code").TypeName("N");
  command.Add("--group", options->group, "newtonsys: the group number").TypeName("N");
  AddFormatOption(command, options->format, {"text", "html", "pdf", "json"});
  AddOutputOption(command, options->output, "the key");
  command.Footer(Footer());
  command.OnChosen([options, &run] { run = Guarded(kCommand, [options] { return MakeKey(*options); }); });
}

}  // namespace labkit

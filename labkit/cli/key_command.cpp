#include "cli/key_command.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "io/atomic_file.h"
#include "key/key_render.h"
#include "programs/program_registry.h"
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

// Shows "variant i of n" on standard error while it is a terminal and the work is long.
class Progress {
 public:
  explicit Progress(std::size_t total) : total_(total), shown_(total >= 200 && isatty(STDERR_FILENO)) {}
  void Show(std::size_t done) {
    if (!shown_ || done < last_ + 50) return;
    last_ = done;
    std::cerr << "\r" << Tr("variant {1} of {2}", done, total_) << std::flush;
  }
  ~Progress() {
    if (shown_) std::cerr << "\r" << std::string(40, ' ') << "\r" << std::flush;
  }

 private:
  std::size_t total_, last_ = 0;
  bool shown_;
};

// The keys to make: how many, and the key of each.
struct Work {
  std::size_t count = 0;
  std::function<VariantKey(std::size_t)> key;
};

Work WorkOf(const LabProgram& program, const KeyOptions& o) {
  auto assignments = std::make_shared<std::vector<Assignment>>(
      ParseAssignments(program.numbering, o.variants, {o.faculty, o.group}));
  return {assignments->size(), [&program, assignments](std::size_t i) { return program.key((*assignments)[i]); }};
}

// Variants formed at a time: the pieces of one window are held in memory, written out in the
// order of the list, then dropped, so memory stays flat however long the list.
constexpr std::size_t kWindow = 256;

// Each variant's piece depends on that variant alone: the pieces of a window are formed side by
// side on a few threads.
void Compose(const Work& work, KeyFormat format, const LabProgram& program, OutputFile& out) {
  out.Write(KeyHead(format, program));
  Progress progress(work.count);
  const std::size_t threads = std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8,
                                                     (work.count + 49) / 50});
  std::vector<std::string> pieces(std::min(work.count, kWindow));
  std::atomic<std::size_t> done{0};
  for (std::size_t begin = 0; begin < work.count; begin += kWindow) {
    const std::size_t end = std::min(work.count, begin + kWindow);
    std::atomic<std::size_t> next{begin};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto formPieces = [&](Progress* shown) {
      for (std::size_t i; (i = next++) < end;) {
        try {
          pieces[i - begin] = KeyPiece(format, work.key(i), i);
        } catch (...) {
          const std::lock_guard<std::mutex> lock(failureLock);
          if (!failure) failure = std::current_exception();
          next = end;
          return;
        }
        const std::size_t finished = ++done;
        if (shown) shown->Show(finished);
      }
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(formPieces, nullptr);
    formPieces(&progress);
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
    for (std::size_t i = begin; i < end; ++i) out.Write(std::exchange(pieces[i - begin], {}));
  }
  out.Write(KeyTail(format));
}

int MakeKey(const KeyOptions& o) {
  const KeyFormat format = o.format == "html" ? KeyFormat::Html : o.format == "json" ? KeyFormat::Json : KeyFormat::Text;
  const LabProgram& program = ProgramFor(Command::Key, o.program);
  const Work work = WorkOf(program, o);
  OutputFile out(o.output.empty() ? "-" : o.output);
  Compose(work, format, program, out);
  CommitTogether({&out});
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

void AddKeyCommand(CLI::App& tool, std::function<int()>& run) {
  auto options = std::make_shared<KeyOptions>();
  CLI::App* command = tool.add_subcommand(std::string(kCommand),
                                          "The answer key of each variant: the complete tables, the answers the check "
                                          "expects, a plot.");
  command->add_option("PROGRAM", options->program, ProgramNames(Command::Key))->required();
  command->add_option("VARIANTS", options->variants, "the variant list, e.g. 1-30,45")->required();
  command->add_option("--faculty", options->faculty, "newtonsys: the faculty code")->type_name("N");
  command->add_option("--group", options->group, "newtonsys: the group number")->type_name("N");
  AddFormatOption(*command, options->format, {"text", "html", "json"});
  AddOutputOption(*command, options->output, "the key");
  command->footer(Footer());
  command->callback([options, &run] { run = Guarded(kCommand, [options] { return MakeKey(*options); }); });
}

}  // namespace labkit

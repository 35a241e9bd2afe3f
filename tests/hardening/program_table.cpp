/*
 * Builds the table of programs under test, pairing each binary with closures that turn a variant
 * number into the lines to type and the prompts they answer. Dialogue strings the chosen cycles,
 * the keys between them and the end entry into one list, and Session joins that list into plain
 * bytes, so a headless run and a typed terminal session get the same input. ResultRows goes the
 * other way and picks the outcome lines out of printed pages. The table is built once on first
 * use; lookup by name hands out a reference into it, while the filtered lists are copies.
 */
#include "program_table.h"

#include <stdexcept>

#include "check_code.h"

namespace hardening {
namespace {

std::string Line(const std::string& text) { return text + "\n"; }

// The newline added by Line is the Enter that submits the number: "2" is sent as "2\n".
Entry Variant(const std::string& variant) { return {Line(variant), kVariantPrompt}; }

// The check-mode code at the variant prompt, then the student's variant number.
Entries CheckStart(const std::string& variant) {
  return {{testing_support::CheckCodeLine(), kVariantPrompt}, {Line(variant), kStudentPrompt}};
}

// Takes the first list by value, so the temporary from CheckStart can be extended and returned,
// and the second can be written as a braced list at the call.
Entries Append(Entries entries, const Entries& more) {
  entries.insert(entries.end(), more.begin(), more.end());
  return entries;
}

// Matched as a plain substring, so the label is found whatever its first letter is, capital or
// small. Programs() copies this vector, so its first call has to come after this file's globals
// are initialised.
const std::vector<std::string> kResidualMarkers = {"евязка"};

ProgramCase Odesolve(const std::string& binary) {
  ProgramCase p;
  p.name = "odesolve";
  p.binary = binary;
  p.normalCycle = [](const std::string& v) { return Entries{Variant(v)}; };
  p.checkCycle = [](const std::string& v) {
    const std::string last4 = "Введите последнее значение Y, полученное при 4 разбиениях:";
    const std::string last20 = "Введите последнее значение Y, полученное при 20 разбиениях:";
    // With the two entries of CheckStart this makes a check cycle of six. The prompts alternate
    // between 4 and 20 divisions, so the order of the answers matters.
    return Append(CheckStart(v),
                  {{"2.3008\n", last4}, {"1.635\n", last20}, {"1.5535\n", last4}, {"1.4609\n", last20}});
  };
  p.end = {"0\n", kVariantPrompt};
  p.resultMarkers = kResidualMarkers;
  return p;
}

// Leaves checkCycle empty, which makes hasCheckMode() false and keeps the program out of
// CheckPrograms(). Without markers ResultRows returns nothing for it.
ProgramCase Linsys(const std::string& binary) {
  ProgramCase p;
  p.name = "linsys";
  p.binary = binary;
  p.normalCycle = [](const std::string& v) { return Entries{Variant(v)}; };
  p.end = {"0\n", kVariantPrompt};
  return p;
}

ProgramCase Rootfind(const std::string& binary) {
  ProgramCase p;
  p.name = "rootfind";
  p.binary = binary;
  p.normalCycle = [](const std::string& v) { return Entries{Variant(v)}; };
  p.checkCycle = [](const std::string& v) {
    const Entry x{"1.7\n", "x ="}, fx{"-0.3\n", "f(x) ="};
    // Three groups: an interval from 0 to 2 with two points, one starting point 3 where f '(x) is
    // asked as well, and two starting points 2 and 3 with two points. That is 18 entries after the
    // 2 of CheckStart. Some prompts here spell the Cyrillic letter with a Latin p; a retyped
    // prompt can look identical and still be a different string.
    return Append(CheckStart(v), {{"0\n", "Левая гpаница исходного интеpвала ="},
                                  {"2\n", "Пpавая гpаница исходного интеpвала ="},
                                  x, fx, x, fx,
                                  {"3\n", "Выбpанная начальная точка ="},
                                  x, fx, {"4.6\n", "f '(x) ="}, x, fx,
                                  {"2\n", "Пеpвая начальная точка ="},
                                  {"3\n", "Втоpая начальная точка ="},
                                  x, fx, x, fx});
  };
  p.end = {"0\n", kVariantPrompt};
  p.resultMarkers = {"евязка", "У Ч И"};
  return p;
}

ProgramCase Extremum(const std::string& binary) {
  ProgramCase p;
  p.name = "extremum";
  p.binary = binary;
  p.normalCycle = [](const std::string& v) { return Entries{Variant(v)}; };
  // An empty reprompt means that no prompt text is expected back when a line typed here is
  // refused.
  p.checkCycle = [](const std::string& v) { return Append(CheckStart(v), {{"0.5\n", ""}, {"-0.5\n", ""}, {"1\n", ""}}); };
  p.end = {"0\n", kVariantPrompt};
  p.resultMarkers = kResidualMarkers;
  return p;
}

ProgramCase Expdata(const std::string& binary) {
  ProgramCase p;
  p.name = "expdata";
  p.binary = binary;
  // The variant, then the Enter that moves on to the second assignment.
  p.normalCycle = [](const std::string& v) { return Entries{Variant(v), {"\n", ""}}; };
  p.checkCycle = [](const std::string& v) {
    // The 2 answers the degree of the polynomial, and the three answers at ":" are as many as a
    // polynomial of degree 2 has coefficients, so these lines belong together.
    return Append(CheckStart(v), {{"10\n", ""},
                                  {"0.1\n", ""},
                                  {"9.5\n", ""},
                                  {"10.5\n", ""},
                                  {"2\n", "Степень полинома:"},
                                  {"2.9\n", ":"},
                                  {"-1.2\n", ":"},
                                  {"0.01\n", ":"},
                                  {"0.06\n", "Остаточная диспеpсия ="},
                                  {"7000\n", "Число обусловленности ="}});
  };
  p.end = {"0\n", kVariantPrompt};
  // One page for each assignment; the second follows the bare Enter in normalCycle.
  p.normalPages = 2;
  p.resultMarkers = {"евязка", "Ведь хватает", "Лучше надо"};
  return p;
}

ProgramCase Newtonsys(const std::string& binary) {
  ProgramCase p;
  p.name = "newtonsys";
  p.binary = binary;
  // Besides the look of a refusal, this value selects the first prompt in FirstPrompt() and keeps
  // the program out of FramePrograms().
  p.refusal = Refusal::FieldMessage;
  // Faculty code, group number and variant number.
  p.normalCycle = [](const std::string& v) {
    return Entries{{"5\n", "Код факультета (X) :"},
                   {"12\n", "Номер группы   (xx):"},
                   {Line(v), "Номер варианта :"}};
  };
  p.between = " ";  // any key but Esc after an assignment starts the next cycle
  // A single key without Enter, hence line = false. It is sent in the place where the key in
  // between would start another cycle.
  p.end = {"\x1b", "", false};
  p.keyWaitText = "Начальное приближение x1=0.5 x2=0.5";
  // No page before the first cycle (the screen it clears is blank); per cycle the prompts and
  // the assignment; the assignment of the last cycle is the final page.
  p.initialPages = 0;
  p.normalPages = 2;
  p.finalPages = 0;
  return p;
}

}  // namespace

std::string ProgramCase::FirstPrompt() const {
  return refusal == Refusal::FieldMessage ? "Код факультета (X) : " : kVariantPrompt + " ";
}

// A check cycle needs hasCheckMode(); calling the empty checkCycle would throw
// std::bad_function_call.
Entries ProgramCase::CycleEntries(const Cycle& cycle) const {
  return cycle.check ? checkCycle(cycle.variant) : normalCycle(cycle.variant);
}

Entries ProgramCase::Dialogue(const std::vector<Cycle>& cycles) const {
  Entries all;
  for (std::size_t i = 0; i < cycles.size(); ++i) {
    // Only from the second cycle on, so n cycles get n - 1 keys. Two newtonsys cycles give 3 + 1 +
    // 3 entries, and the end makes 8.
    if (i > 0 && !between.empty()) all.push_back({between, "", false});
    const Entries entries = CycleEntries(cycles[i]);
    all.insert(all.end(), entries.begin(), entries.end());
  }
  // The end stays last even for an empty list of cycles. Tests cut end.text off the tail of
  // Session() to stop just before the program quits.
  all.push_back(end);
  return all;
}

std::string ProgramCase::Session(const std::vector<Cycle>& cycles) const {
  std::string input;
  for (const Entry& entry : Dialogue(cycles)) input += entry.text;
  return input;
}

std::vector<std::string> ProgramCase::ResultRows(const std::vector<std::string>& page) const {
  std::vector<std::string> rows;
  for (const auto& row : page)
    for (const auto& marker : resultMarkers)
      if (row.find(marker) != std::string::npos) {
        rows.push_back(row);
        // A row holding several markers is listed once, and the rows keep their page order.
        break;
      }
  return rows;
}

const std::vector<ProgramCase>& Programs() {
  // Built on the first call and kept until the process exits, so references returned by Program()
  // stay valid. The binary paths are macros the build has to define.
  static const std::vector<ProgramCase> programs = {
      Odesolve(HARDENING_ODESOLVE_BINARY), Linsys(HARDENING_LINSYS_BINARY),
      Rootfind(HARDENING_ROOTFIND_BINARY), Extremum(HARDENING_EXTREMUM_BINARY),
      Expdata(HARDENING_EXPDATA_BINARY),   Newtonsys(HARDENING_NEWTONSYS_BINARY),
  };
  return programs;
}

const ProgramCase& Program(const std::string& name) {
  for (const auto& program : Programs())
    if (program.name == name) return program;
  throw std::out_of_range("no program " + name);
}

std::vector<ProgramCase> FramePrograms() {
  std::vector<ProgramCase> frame;
  for (const auto& program : Programs())
    if (program.refusal == Refusal::RedoFromStart) frame.push_back(program);
  return frame;
}

std::vector<ProgramCase> CheckPrograms() {
  std::vector<ProgramCase> check;
  for (const auto& program : Programs())
    if (program.hasCheckMode()) check.push_back(program);
  return check;
}

}  // namespace hardening

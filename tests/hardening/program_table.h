// The six programs as the hardening tests drive them: where the binary is, the entries of a
// normal and of a check cycle with the prompt each one answers, and how a session ends.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hardening {

// One typed entry: the bytes sent (UTF-8, with its Enter when a line ends it) and what the
// program shows again at the start of the next row when it refuses a line typed there.
struct Entry {
  std::string text;
  std::string reprompt;
  bool line = true;  // false: a single key, not a line read at a prompt
};
using Entries = std::vector<Entry>;

// One cycle of a session: a normal cycle or a check cycle, for a variant number as typed.
struct Cycle {
  bool check = false;
  std::string variant;
};

// How a refused line shows. Frame programs: the typed line, an empty row (and "Overflow" for a
// number too large), "Redo from start", and the prompt again. newtonsys: a bell and
// "Введен неверный символ " with the offending character on row 25, until a key is pressed.
enum class Refusal { RedoFromStart, FieldMessage };

struct ProgramCase {
  std::string name;
  std::string binary;
  Refusal refusal = Refusal::RedoFromStart;
  std::function<Entries(const std::string& variant)> normalCycle;
  std::function<Entries(const std::string& variant)> checkCycle;  // empty without check mode
  std::string between;  // typed between two cycles (newtonsys: the key that starts the next)
  Entry end;            // ends the session where the next cycle would start
  // Shown while the program waits for the key between cycles (keys typed ahead are dropped).
  std::string keyWaitText;
  // Headless pages: before the first cycle, per normal and per check cycle, after the end.
  int initialPages = 1, normalPages = 1, checkPages = 1, finalPages = 1;
  // Rows that carry a check's outcome: residual lines and remarks.
  std::vector<std::string> resultMarkers;

  bool hasCheckMode() const { return static_cast<bool>(checkCycle); }
  // The prompt of a session's first entry as it shows, with its trailing blank.
  std::string FirstPrompt() const;
  // The entries of one cycle.
  Entries CycleEntries(const Cycle& cycle) const;
  // Every entry of a session made of these cycles, with the keys between them and the end.
  Entries Dialogue(const std::vector<Cycle>& cycles) const;
  // The whole input of that session.
  std::string Session(const std::vector<Cycle>& cycles) const;
  // The rows of a page that carry a check's outcome.
  std::vector<std::string> ResultRows(const std::vector<std::string>& page) const;
};

// The six programs, in a fixed order.
const std::vector<ProgramCase>& Programs();
// The case of one program by name; throws std::out_of_range for an unknown name.
const ProgramCase& Program(const std::string& name);
// Those of them built on the frame (refusing with "Redo from start"), and those with check mode.
std::vector<ProgramCase> FramePrograms();
std::vector<ProgramCase> CheckPrograms();

// The variant prompt as it shows on its row ("Номеp ваpианта =").
inline const std::string kVariantPrompt = "Номеp ваpианта =";
inline const std::string kStudentPrompt = "Номеp ваpианта для пpовеpки ответов =";

// gtest shows a program by its name.
inline void PrintTo(const ProgramCase& program, std::ostream* out) { *out << program.name; }

// For gtest parameter names: the program's name.
struct ProgramName {
  std::string operator()(const auto& info) const { return info.param.name; }
};

}  // namespace hardening

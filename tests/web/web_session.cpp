// Prints the typed input of one session of a program, for the browser tests to hand to a page
// and to the native program alike. normal and check cycles come from the table the hardening
// tests drive the programs by (its check answers are fixed numbers); key and perturbed are check
// cycles with the key's answers from the cores, and with those answers perturbed (check_lines).
//   web_session PROGRAM normal|check|key|perturbed VARIANT...
#include <iostream>
#include <string>
#include <vector>

#include "check_code.h"
#include "check_lines.h"
#include "program_table.h"

namespace {

// Check cycles with the key's (or perturbed) answers, then the end of the session.
int PrintKeySession(const std::string& name, bool perturbed, const std::vector<std::string>& variants) {
  const auto kind = perturbed ? check_lines::AnswerKind::Perturbed : check_lines::AnswerKind::Reference;
  std::string session;
  try {
    for (const std::string& variant : variants) {
      session += testing_support::CheckCodeLine() + variant + "\n";
      for (const std::string& line : check_lines::AnswerLines(name, std::stof(variant), kind)) session += line + "\n";
    }
  } catch (const std::invalid_argument& error) {
    std::cerr << "web_session: " << error.what() << "\n";
    return 2;
  }
  std::cout << session << hardening::Program(name).end.text;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 4 ? argv[2] : "";
  if (mode != "normal" && mode != "check" && mode != "key" && mode != "perturbed") {
    std::cerr << "usage: web_session PROGRAM normal|check|key|perturbed VARIANT...\n";
    return 2;
  }
  try {
    const hardening::ProgramCase& program = hardening::Program(argv[1]);
    if (mode == "key" || mode == "perturbed")
      return PrintKeySession(argv[1], mode == "perturbed", std::vector<std::string>(argv + 3, argv + argc));
    const bool check = mode == "check";
    if (check && !program.hasCheckMode()) {
      std::cerr << "web_session: " << argv[1] << " has no check mode\n";
      return 2;
    }
    std::vector<hardening::Cycle> cycles;
    for (int i = 3; i < argc; ++i) cycles.push_back({check, argv[i]});
    std::cout << program.Session(cycles);
  } catch (const std::out_of_range&) {
    std::cerr << "web_session: no program " << argv[1] << "\n";
    return 2;
  }
  return 0;
}

// Prints the typed input of one session of a program, for the browser tests to hand to a page
// and to the native program alike. normal and check cycles come from the table the hardening
// tests drive the programs by (its check answers are fixed numbers); key and perturbed are check
// cycles with the key's answers from the cores, and with those answers moved off a little.
//   web_session PROGRAM normal|check|key|perturbed VARIANT...
#include <iostream>
#include <string>
#include <vector>

#include "check_code.h"
#include "key_answers.h"
#include "program_table.h"

namespace {

// Check cycles with the key's (or perturbed) answers, then the end of the session.
int PrintKeySession(const std::string& name, bool perturbed, const std::vector<std::string>& variants) {
  std::string session;
  for (const std::string& variant : variants) {
    const auto answers = web_tests::KeyAnswerLines(name, std::stof(variant), perturbed);
    if (!answers) {
      std::cerr << "web_session: no key's answers for " << name << "\n";
      return 2;
    }
    session += testing_support::CheckCodeLine() + variant + "\n" + *answers;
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

// Prints the typed input of one session of a program, from the table the hardening tests drive
// the programs by, for the browser tests to hand to a page and to the native program alike.
//   web_session PROGRAM normal|check VARIANT...
#include <iostream>
#include <string>
#include <vector>

#include "program_table.h"

int main(int argc, char** argv) {
  if (argc < 4 || (std::string(argv[2]) != "normal" && std::string(argv[2]) != "check")) {
    std::cerr << "usage: web_session PROGRAM normal|check VARIANT...\n";
    return 2;
  }
  try {
    const hardening::ProgramCase& program = hardening::Program(argv[1]);
    const bool check = std::string(argv[2]) == "check";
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

// The key's answers of a check cycle, from the programs' own cores, as typed lines: for the
// programs whose answers are the reference values themselves (odesolve: the last y of each Euler
// run; extremum: the minimum; rootfind: the rows of each method's table from start data chosen
// here; expdata: both tasks' results, with the degree of the generating polynomial). `perturbed` moves each answer (not the start data) off by a little.
#pragma once
#include <optional>
#include <string>

namespace web_tests {

// The answer lines of a check of variant v, or nothing for a program not covered here.
std::optional<std::string> KeyAnswerLines(const std::string& program, float v, bool perturbed);

}  // namespace web_tests

// The lines a user types in one check cycle, computed with the programs' own cores: the
// answers of the reference solution written exactly, or those answers perturbed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace check_lines {

enum class AnswerKind { Reference, Perturbed };

// The shortest decimal text that the number input reads back to exactly x (x finite).
std::string ExactText(float x);

// The lines typed after the student's variant number v, each without its Enter, for odesolve,
// rootfind, extremum or expdata; throws std::invalid_argument for any other program.
std::vector<std::string> AnswerLines(std::string_view program, float v, AnswerKind kind);

}  // namespace check_lines

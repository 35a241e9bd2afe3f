// The lines a user types in one check cycle, computed with the programs' own cores: the
// answers of the reference solution written exactly, or those answers perturbed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace check_lines {

enum class AnswerKind { Reference, Perturbed };

// The four programs with a check mode.
inline constexpr std::string_view kCheckPrograms[] = {"odesolve", "rootfind", "extremum", "expdata"};

// The shortest decimal text that the number input reads back to exactly x (x finite).
std::string ExactText(float x);

// The lines typed after the student's variant number v, each without its Enter; throws
// std::invalid_argument for a program without a check mode.
std::vector<std::string> AnswerLines(std::string_view program, float v, AnswerKind kind);

}  // namespace check_lines

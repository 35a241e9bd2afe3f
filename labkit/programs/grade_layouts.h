// The four checked programs as a grading file lays them out: the answer columns in the order
// of the check dialogue, the residual columns, and an example row for the template.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labkit {

enum class CheckedProgram { Odesolve, Rootfind, Extremum, Expdata };

std::string_view NameOf(CheckedProgram program);

inline constexpr std::string_view kStudentColumn = "student";
inline constexpr std::string_view kVariantColumn = "variant";
// Optional columns of a class file naming the student as a learning platform knows them.
inline constexpr std::array<std::string_view, 3> kIdentityColumns{"id", "email", "username"};

// The name of expdata's coefficient column j (from 1): "c1", "c2", ...
std::string CoefficientColumn(int j);

// The answer columns in the dialogue's order; for expdata with `coefficients` columns c1...
std::vector<std::string> AnswerColumns(CheckedProgram program, int coefficients = 0);
// The residuals the check prints, by the column names of the output.
std::vector<std::string> ResidualColumns(CheckedProgram program);

// The header line and one example row (comma style) as a comment line ("# " before it), as
// `grade PROGRAM --template` prints them: a grading file skips the example unless it is taken in.
std::string TemplateText(CheckedProgram program);

}  // namespace labkit

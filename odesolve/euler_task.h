// The check of an odesolve variant: the student's last y values against the final Y of the
// reference tables, as one weighted residual per method.
#pragma once
#include <array>
#include <string_view>

#include "english_text.h"
#include "equation.h"
#include "euler_table.h"
#include "residual.h"

namespace odesolve {

// The two step counts of every method, as the assignment asks for them.
inline constexpr int kFewSteps = 4;
inline constexpr int kManySteps = 20;

// The student's last y values, in the order they are asked.
struct Answers {
  float simple4 = 0, simple20 = 0, modified4 = 0, modified20 = 0;
};

// The weight of each squared difference: the simple method weighs its 4-step answer by 10 and
// its 20-step answer by 50, the modified method the reverse.
struct EulerWeights {
  float fewSteps, manySteps;
};
inline constexpr EulerWeights kSimpleEulerWeights{10, 50};
inline constexpr EulerWeights kModifiedEulerWeights{50, 10};

using frame::Residual;

// The remark in place of a residual whose Euler runs cannot both be carried out, and what it
// says in English, for the instructors' tool (whose catalogues translate it).
inline constexpr std::string_view kRunUndefined = "не вычисляется: y=0 или пеpеполнение";
inline constexpr std::string_view kRunUndefinedEnglish = frame::EnglishText("not computable: y = 0 or overflow");

// The final Y of the four reference runs, each run once: the residuals of many answers to one
// equation are then taken without running the methods again.
struct ReferenceRuns {
  EulerResult simple4, simple20, modified4, modified20;
};
ReferenceRuns RunReferences(const Equation& equation);
Residual SimpleEulerResidual(const ReferenceRuns& runs, const Answers& answers);
Residual ModifiedEulerResidual(const ReferenceRuns& runs, const Answers& answers);

// The check's two lines in order: the simple and the modified Euler method's residuals.
std::array<Residual, 2> Check(const Equation& equation, const Answers& answers);
std::array<Residual, 2> Check(const ReferenceRuns& runs, const Answers& answers);

}  // namespace odesolve

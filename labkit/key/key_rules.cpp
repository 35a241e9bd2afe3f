// The rules each program's key follows, from the cores' own statements of their methods.
#include "gauss_elimination.h"
#include "gauss_seidel.h"
#include "key/key_programs.h"
#include "newton_raphson.h"
#include "search_table.h"

namespace labkit {

// Copies the statement held elsewhere instead of restating it, so there is one wording to
// maintain.
std::vector<std::string> OdesolveKeyRules() { return {std::string(kAccurateSolutionRule)}; }

std::vector<std::string> RootfindKeyRules() { return {std::string(kRootStartRule)}; }

// The key's general rule comes first, then one rule for each search method, then the arithmetic
// they are carried out in.
std::vector<std::string> ExtremumKeyRules() {
  return {std::string(kExtremumKeyRule), std::string(extremum::MethodRule(extremum::SearchMethod::SteepestDescent)),
          std::string(extremum::MethodRule(extremum::SearchMethod::HookeJeeves)),
          std::string(extremum::MethodRule(extremum::SearchMethod::Simplex)), std::string(extremum::kSearchArithmetic)};
}

// LinsysKey prints these same three statements through Tr; here they are returned untranslated.
std::vector<std::string> LinsysKeyRules() {
  return {std::string(linsys::kMethodArithmetic), std::string(linsys::kGaussRule), std::string(linsys::kSeidelRule)};
}

// The two statements that NewtonsysKey also prints, in the same order.
std::vector<std::string> NewtonsysKeyRules() {
  return {std::string(newtonsys::kNewtonArithmetic), std::string(newtonsys::kNewtonRule)};
}

}  // namespace labkit

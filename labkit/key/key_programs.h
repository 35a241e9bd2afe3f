// The key of one variant of each program, from the program's own core and screens.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cubic_task.h"
#include "document/key_model.h"
#include "english_text.h"
#include "document/method_tables.h"

namespace labkit {

VariantKey OdesolveKey(float v, const KeyContent& content = {});
VariantKey RootfindKey(float v, const KeyContent& content = {});
VariantKey ExtremumKey(float v, const KeyContent& content = {});
VariantKey ExpdataKey(float v, const KeyContent& content = {});
VariantKey LinsysKey(float v);
VariantKey NewtonsysKey(std::int16_t faculty, std::int16_t group, std::int16_t variant);

// The rules every key of the program follows, one paragraph each (expdata's key has none).
std::vector<std::string> OdesolveKeyRules();
std::vector<std::string> RootfindKeyRules();
std::vector<std::string> ExtremumKeyRules();
std::vector<std::string> LinsysKeyRules();
std::vector<std::string> NewtonsysKeyRules();

// A method's table under the key's title for it.
inline MethodTable Titled(MethodTable table, std::string title) {
  table.title = std::move(title);
  return table;
}

// The start data of rootfind's three methods, as the check dialogue takes them.
struct RootStart {
  float a = 0, b = 0, t0 = 0, s1 = 0, s2 = 0;
};
// The key's start data for the root `root` of the cubic (see kRootStartRule).
RootStart StartDataFor(const rootfind::Cubic& cubic, const std::array<float, 3>& roots, float root);
// The three methods' tables from the start data, with their answers and the ready row.
void AddRootMethods(VariantKey& key, const rootfind::Cubic& cubic, const RootStart& start, const std::string& check);

inline constexpr std::string_view kRootStartRule = frame::EnglishText(
    "rootfind start data, for each root r as drawn: the interval [A, B] is the cell containing r "
    "of the coarsest grid of step 1, 1/2, 1/4, 1/8 or 1/16 in which r lies alone, at least 1/50 "
    "of a step from either end, f (as the check computes it) has opposite signs at the ends, and "
    "all three methods started from it end within 0.02 of r; when no grid serves, r rounded to one "
    "decimal, plus and minus 0.1. The tangent start is the end of [A, B] where f*f'' > 0 "
    "(Fourier's condition); when both or neither end meets it, the end where |f| is smaller. The "
    "secant points are that end and then the other end.");

inline constexpr std::string_view kExtremumKeyRule = frame::EnglishText(
    "extremum: the assigned method from the start point (0, 0) to the accuracy 0.1; the key also shows "
    "the residual the check gives the path's end point.");

inline constexpr std::string_view kAccurateSolutionRule = frame::EnglishText(
    "odesolve accurate solution: the Dormand-Prince Runge-Kutta pair of orders 5 and 4 in double precision on the "
    "equation as generated (the singles the Euler runs use), each step's error kept below 1E-12 of |y| and "
    "absolutely, the 201 plotted values read off its dense output: they agree with classical Runge-Kutta runs of ever "
    "smaller steps to within 1E-8 of the largest plotted |y|, below the rounding of the 7 printed digits. Where y "
    "reaches 0 the term a2*x/y is undefined: the curve stops at the last point before it and the key says so.");

}  // namespace labkit

// The system of an assignment, computed from the faculty code, the group number and the variant
// number:  A x1^3 + B x2 = H  and  D x1 + G x2^3 = K.
#pragma once
#include <cstdint>
#include <string>

#include "real48.h"

namespace newtonsys {

struct Coefficients {
  Real48 A, B, D, G, H, K;
};

// Every step in the 6-byte real type, in the order and grouping of the formulas.
Coefficients ComputeCoefficients(std::int16_t KOD, std::int16_t GP, std::int16_t NST);

// The text of a coefficient: fixed point with 4 decimals, e.g. [1.1000], [-0.4000], [-0.0000].
std::string CoefficientText(Real48 x);

// The two equation lines as shown from column 15 (plain ASCII).
std::string FirstEquation(const Coefficients& c);
std::string SecondEquation(const Coefficients& c);

}  // namespace newtonsys

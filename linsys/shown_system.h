// A system as the student reads it off the screen: each coefficient and right-hand side with the
// two decimals its pattern prints, in double precision, the equations in the order shown.
#pragma once
#include <array>
#include <string_view>

#include "english_text.h"
#include "linear_systems.h"

namespace linsys {

// Row i holds a(i, 1) to a(i, 4) and then b(i); indices from 0.
using Augmented = std::array<std::array<double, kUnknowns + 1>, kUnknowns>;
using Vector = std::array<double, kUnknowns>;

inline constexpr std::string_view kMethodArithmetic = frame::EnglishText(
    "Both systems as printed: every coefficient and right-hand side with its two decimals, "
    "computed in double precision.");

// The generated rows of `system` in the order `shown` lists them (1-based), as printed.
Augmented ShownSystemOf(const LinearSystem& system, const RowOrder& shown);

// The first system in its printed order 1, 2, 3, 4; the second in the variant's row order.
Augmented ShownGaussSystem(const Assignment& assignment);
Augmented ShownSeidelSystem(const Assignment& assignment);
// The second system in the variant's row order with the singles the program stores, unrounded.
Augmented StoredSeidelSystem(const Assignment& assignment);

}  // namespace linsys

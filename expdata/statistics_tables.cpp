#include "statistics_tables.h"

#include <cstddef>
#include <iterator>

namespace expdata {

namespace {

// The program's constant data, read in this order; each decimal constant is rounded to
// single precision.
constexpr float kConstants[] = {
    // Levels.
    0.10f, 0.05f, 0.01f,
    // Student's t, f = 1 to 10.
    6.31f, 12.70f, 63.70f,
    2.92f, 4.30f, 9.92f,
    2.35f, 3.18f, 5.84f,
    2.13f, 2.78f, 4.60f,
    2.01f, 2.57f, 4.03f,
    1.94f, 2.45f, 3.71f,
    1.89f, 2.36f, 3.50f,
    1.86f, 2.31f, 3.36f,
    1.83f, 2.26f, 3.25f,
    1.81f, 2.23f, 3.17f,
    // Maximum relative deviation, n = 3 to 12.
    1.406f, 1.412f, 1.414f,
    1.645f, 1.689f, 1.723f,
    1.791f, 1.869f, 1.955f,
    1.894f, 1.996f, 2.130f,
    1.974f, 2.093f, 2.265f,
    2.04f, 2.17f, 2.37f,
    2.10f, 2.24f, 2.46f,
    2.15f, 2.29f, 2.54f,
    2.19f, 2.34f, 2.61f,
    2.23f, 2.39f, 2.66f,
};
static_assert(std::size(kConstants) == 63);

}  // namespace

StatisticsTables::StatisticsTables() {
  std::size_t next = 0;
  auto read = [&next]() { return kConstants[next++]; };
  for (float& p : level_) p = read();
  for (auto& row : student_)
    for (float& t : row) t = read();
  for (auto& row : criterion_)
    for (float& k : row) k = read();
}

const StatisticsTables& Tables() {
  static const StatisticsTables tables;
  return tables;
}

}  // namespace expdata

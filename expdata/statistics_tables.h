// The three tables of the statistics task: probability levels, Student's t and the critical
// values of the maximum relative deviation. Filled once from the program's constant data.
#pragma once

namespace expdata {

class StatisticsTables {
 public:
  static constexpr int kLevels = 3;
  static constexpr int kRows = 10;

  // Reads the 63 constants in their stored order: the levels, then Student's table row by
  // row, then the criterion table row by row.
  StatisticsTables();

  // Level index q = 1 to 3: 0.10, 0.05, 0.01.
  float Level(int q) const { return level_[q - 1]; }
  // Student's t for f = 1 to 10 degrees of freedom.
  float Student(int f, int q) const { return student_[f - 1][q - 1]; }
  // Critical maximum relative deviation for a series of n = j + 2 values, j = 1 to 10.
  float Criterion(int j, int q) const { return criterion_[j - 1][q - 1]; }

 private:
  float level_[kLevels];
  float student_[kRows][kLevels];
  float criterion_[kRows][kLevels];
};

// The tables of the program, filled at first use.
const StatisticsTables& Tables();

}  // namespace expdata

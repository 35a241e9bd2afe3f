/*
 * Names the mistakes that could explain a row's first slip by trying them out. Each cause
 * recomputes the row in one or more ways from the same input, and CausesOfFirstSlip compares these
 * rows with the student's cells. NaN marks a cell that a recomputation says nothing about. The
 * verdict must be filled in beforehand, as its slips, expected values and tolerances are what the
 * general causes and the comparison read.
 */
#include "trace/trace_causes.h"

#include <algorithm>
#include <cmath>

#include "english_text.h"
#include "language/texts.h"

namespace labkit {
namespace {

// A double holds 17 significant digits: no rounding is told apart beyond them.
constexpr int kMostDecimals = 17;

// The decimals that a half unit stands for: 3 for 0.0005 (0 for 5 and above; at most
// kMostDecimals, also for a half unit too small for a double).
int Decimals(double halfUnit) {
  // Written as a negation so that NaN is caught along with zero and negative values, which have no
  // usable logarithm.
  if (!(halfUnit > 0)) return kMostDecimals;
  // For 0.05 the doubled value is 0.1 and its negated logarithm 1, so one decimal.
  return static_cast<int>(std::clamp(std::round(-std::log10(2 * halfUnit)), 0.0, double{kMostDecimals}));
}

double RoundedTo(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(x * scale) / scale;
}

// The row's expected values, NaN where the step gives none.
RowValues Expected(const RowVerdict& verdict) {
  RowValues values;
  for (const CellVerdict& cell : verdict.cells) values.push_back(cell.expected);
  return values;
}

// Offers one row for each number of decimals below the finest among the other cells. With three
// decimals there and 0.6667 expected, the tries are 1, 0.7 and 0.67.
std::vector<RowValues> CoarseRounding(const CauseInput& in) {
  const auto slipped = static_cast<std::size_t>(in.verdict.slips.front());
  int finest = 0;  // of the student's other cells
  for (std::size_t k = 0; k < in.row.cells.size(); ++k) {
    if (k != slipped) finest = std::max(finest, Decimals(in.row.cells[k].halfUnit));
  }
  std::vector<RowValues> rows;
  for (int decimals = 0; decimals < finest; ++decimals) {
    RowValues row = Expected(in.verdict);
    for (double& value : row) value = RoundedTo(value, decimals);
    rows.push_back(row);
  }
  return rows;
}

std::vector<RowValues> Sign(const CauseInput& in) {
  RowValues row = Expected(in.verdict);
  for (double& value : row) value = -value;
  return {row};
}

// Each offered row fills the first slipped cell alone, so a copy is not named when another cell of
// the same group slipped too. A table's first row has no previous values to copy.
std::vector<RowValues> CopiedValue(const CauseInput& in) {
  const auto slipped = static_cast<std::size_t>(in.verdict.slips.front());
  std::vector<RowValues> rows;
  const auto copy = [&](double value) {
    rows.push_back(Given(in.current.size(), {{static_cast<int>(slipped), value}}));
  };
  for (std::size_t k = 0; k < in.current.size(); ++k) {
    if (k != slipped) copy(in.current[k]);
  }
  if (in.previous) {
    for (double value : *in.previous) copy(value);
  }
  return rows;
}

}  // namespace

RowValues Given(std::size_t columns, const std::vector<std::pair<int, double>>& cells) {
  RowValues row(columns, NAN);
  for (const auto& [column, value] : cells) row[static_cast<std::size_t>(column)] = value;
  return row;
}

const std::vector<SlipCause>& GeneralCauses() {
  static const std::vector<SlipCause> causes{
      {"coarse_rounding", frame::EnglishText("the right value rounded to fewer digits than the row's others"),
       CoarseRounding},
      {"sign", frame::EnglishText("the right value with the wrong sign"), Sign},
      {"copied_value", frame::EnglishText("the value of another cell of this row or the previous one"), CopiedValue},
  };
  return causes;
}

std::vector<NamedCause> CausesOfFirstSlip(const TracedMethod& method, const StudentRow* previous,
                                          const StudentRow& current, const RowVerdict& verdict) {
  std::vector<NamedCause> named;
  if (verdict.slips.empty()) return named;
  const int first = verdict.slips.front();
  // The slipped cells computed together with the first: a mistake explains them all.
  std::vector<int> slipped;
  for (const CellGroup& group : method.groups) {
    if (std::find(group.columns.begin(), group.columns.end(), first) == group.columns.end()) continue;
    for (int column : group.columns) {
      const bool slips = std::find(verdict.slips.begin(), verdict.slips.end(), column) != verdict.slips.end();
      if (slips) slipped.push_back(column);
    }
  }
  const RowValues previousValues = previous ? previous->Values() : RowValues{};
  const CauseInput input{previous ? &previousValues : nullptr, current.Values(), current, verdict};
  const auto explains = [&](const RowValues& row) {
    // One recomputed row has to fit all the slipped cells at once; isfinite turns away those it
    // left at NaN.
    return std::all_of(slipped.begin(), slipped.end(), [&](int column) {
      const auto k = static_cast<std::size_t>(column);
      return std::isfinite(row[k]) && std::fabs(current.cells[k].value - row[k]) <= verdict.cells[k].tolerance;
    });
  };
  for (const std::vector<SlipCause>* causes : {&GeneralCauses(), &method.causes}) {
    for (const SlipCause& cause : *causes) {
      const std::vector<RowValues> rows = cause.rows(input);
      // The words are translated here and not in the table of general causes, which is built once
      // and kept.
      if (std::any_of(rows.begin(), rows.end(), explains)) named.push_back({std::string(cause.id), Tr(cause.words)});
    }
  }
  return named;
}

}  // namespace labkit

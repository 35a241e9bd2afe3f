#include "grade/class_figures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace labkit {
namespace {

std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::optional<double> Correlation(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  if (x.size() < 2) return std::nullopt;
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    mx += x[i] / n;
    my += y[i] / n;
  }
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  if (!(sxx > 0) || !(syy > 0)) return std::nullopt;
  return sxy / std::sqrt(sxx * syy);
}

int DecadeOf(double error) {
  if (error == 0) return 0;
  if (!std::isfinite(error)) return kDecades;
  const int decade = static_cast<int>(std::floor(std::log10(error))) - kLowestDecade;
  return 1 + std::clamp(decade, 0, kDecades - 1);
}

}  // namespace

ClassFigures ComputeClassFigures(const GradeResult& result, const std::vector<RowScore>& scores) {
  ClassFigures figures;
  figures.rows = static_cast<int>(scores.size());
  for (const RowScore& s : scores) figures.maximum = std::max(figures.maximum, s.maximum);
  auto shareOf = [](const RowScore& s) { return s.maximum > 0 ? s.earned / s.maximum : 0.0; };
  for (const RowScore& s : scores) figures.facility += shareOf(s) / std::max(1, figures.rows);

  // One pass over the rows, each answer to its column's figures.
  std::map<std::string, std::size_t, std::less<>> index;
  std::vector<AnswerFigures> answers;
  std::vector<std::vector<double>> errors, points, rest;
  for (const std::string& column : result.answerColumns) {
    index[column] = answers.size();
    AnswerFigures a;
    a.column = column;
    a.errorDecades.assign(kDecades + 1, 0);
    answers.push_back(a);
  }
  errors.resize(answers.size());
  points.resize(answers.size());
  rest.resize(answers.size());
  for (const RowScore& s : scores) {
    for (const AnswerScore& x : s.answers) {
      const std::size_t i = index.at(x.column);
      AnswerFigures& a = answers[i];
      a.kind = x.kind;
      ++a.rows;
      a.facility += x.points > 0 ? x.earned / x.points : 0;
      points[i].push_back(x.earned);
      rest[i].push_back(s.earned - x.earned);
      if (x.error) {
        errors[i].push_back(*x.error);
        ++a.errorDecades[static_cast<std::size_t>(DecadeOf(*x.error))];
      }
    }
  }
  for (std::size_t i = 0; i < answers.size(); ++i) {
    AnswerFigures& a = answers[i];
    if (a.rows == 0) continue;  // start data, or a column no row gives
    a.facility /= a.rows;
    a.medianError = Median(errors[i]);
    if (!errors[i].empty()) a.largestError = *std::max_element(errors[i].begin(), errors[i].end());
    a.discrimination = Correlation(points[i], rest[i]);
    figures.answers.push_back(std::move(a));
  }

  std::map<float, VariantFigures> byVariant;
  for (std::size_t g = 0; g < scores.size(); ++g) {
    VariantFigures& v = byVariant[result.graded[g].variant];
    v.variant = result.graded[g].variant;
    ++v.rows;
    v.facility += shareOf(scores[g]);
  }
  std::vector<double> facilities;
  for (auto& [number, v] : byVariant) {
    v.facility /= v.rows;
    facilities.push_back(v.facility);
  }
  const double median = Median(facilities).value_or(0);
  for (auto& [number, v] : byVariant) {
    v.farHarder = v.rows >= 2 && v.facility < kFarHarderShare * median;
    figures.variants.push_back(v);
  }

  figures.totals.assign(kTotalBins, 0);
  for (const RowScore& s : scores) {
    const int bin = figures.maximum > 0 ? static_cast<int>(std::floor(s.earned / figures.maximum * kTotalBins)) : 0;
    ++figures.totals[static_cast<std::size_t>(std::clamp(bin, 0, kTotalBins - 1))];
  }
  return figures;
}

}  // namespace labkit

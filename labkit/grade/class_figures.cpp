/*
 * Gathers graded rows into running sums and lists, then works the class's figures out of them. Add
 * takes one batch at a time and can be called again and again; until Figures divides them, the
 * facility fields of answers_ and variants_ hold sums of shares, not means. The errors, points and
 * rests are kept singly because medians and correlations need them all. Figures works on copies,
 * so it changes nothing and more batches may follow it.
 */
#include "grade/class_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace labkit {
namespace {

// Takes its values by copy, since sorting reorders them. An even count gives the mean of the
// middle two: 1, 2, 4, 9 gives 3.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The points are paired by index, so y must be as long as x.
std::optional<double> Correlation(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  if (x.size() < 2) return std::nullopt;
  // Points all alike correlate with nothing; the rounding of their mean would make a -0.00 of it.
  const auto alike = [](const std::vector<double>& v) {
    return std::adjacent_find(v.begin(), v.end(), std::not_equal_to<>()) == v.end();
  };
  if (alike(x) || alike(y)) return std::nullopt;
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  // Tiny deviations can square to 0 even where the points differ; the negated test also turns away
  // a NaN.
  if (!(sxx > 0) || !(syy > 0)) return std::nullopt;
  return sxy / std::sqrt(sxx * syy);
}

// An error of 3E-5 has the logarithm -4.5, floored to -5; less kLowestDecade that is 3, so it
// counts in [4]. Errors below 1E-8 are clamped into [1], apart from the exact ones in [0].
int DecadeOf(double error) {
  // The logarithm of 0 is minus infinity, which has no int value, so 0 and the infinite errors are
  // settled before the cast.
  if (error == 0) return 0;
  if (!std::isfinite(error)) return kDecades;
  const int decade = static_cast<int>(std::floor(std::log10(error))) - kLowestDecade;
  return 1 + std::clamp(decade, 0, kDecades - 1);
}

}  // namespace

ClassTally::ClassTally(const std::vector<std::string>& answerColumns) {
  for (const std::string& column : answerColumns) {
    Answer a;
    a.figures.column = column;
    a.figures.errorDecades.assign(kDecades + 1, 0);
    answers_.push_back(std::move(a));
  }
}

namespace {

double ShareOf(double earned, double maximum) { return maximum > 0 ? earned / maximum : 0.0; }

}  // namespace

// scores[g] must belong to batch.graded[g]: the variant is read from the one and the points from
// the other.
void ClassTally::Add(const GradeResult& batch, const std::vector<RowScore>& scores) {
  CountCauses(scores, causes_);
  for (std::size_t g = 0; g < scores.size(); ++g) {
    const RowScore& s = scores[g];
    earned_.push_back(s.earned);
    maxima_.push_back(s.maximum);
    // A row's answers come in the order of the answer columns: each is looked for from the last.
    auto at = answers_.begin();
    for (const AnswerScore& x : s.answers) {
      const auto named = [&](const Answer& a) { return a.figures.column == x.column; };
      at = std::find_if(at, answers_.end(), named);
      // A column that lies before the last one found is looked for again from the start.
      if (at == answers_.end()) at = std::find_if(answers_.begin(), answers_.end(), named);
      if (at == answers_.end()) throw std::logic_error("an answer outside the class's columns: " + x.column);
      Answer& answer = *at;
      AnswerFigures& a = answer.figures;
      a.kind = x.kind;
      ++a.rows;
      a.facility += x.points > 0 ? x.earned / x.points : 0;
      answer.points.push_back(x.earned);
      // The answer's own points are left out of the rest, or it would correlate with itself.
      answer.rest.push_back(s.earned - x.earned);
      if (x.error) {
        answer.errors.push_back(*x.error);
        ++a.errorDecades[static_cast<std::size_t>(DecadeOf(*x.error))];
      }
    }
    VariantFigures& v = variants_[batch.graded[g].variant];
    v.variant = batch.graded[g].variant;
    ++v.rows;
    v.facility += ShareOf(s.earned, s.maximum);
  }
}

ClassFigures ClassTally::Figures() const {
  ClassFigures figures;
  figures.causes = causes_;
  figures.rows = static_cast<int>(earned_.size());
  for (const double m : maxima_) figures.maximum = std::max(figures.maximum, m);
  for (std::size_t r = 0; r < earned_.size(); ++r) {
    figures.facility += ShareOf(earned_[r], maxima_[r]) / std::max(1, figures.rows);
  }
  for (const Answer& answer : answers_) {
    // A copy, so that the sum in answers_ stays whole for a later call.
    AnswerFigures a = answer.figures;
    if (a.rows == 0) continue;  // start data, or a column no row gives
    a.facility /= a.rows;
    a.medianError = Median(answer.errors);
    if (!answer.errors.empty()) a.largestError = *std::max_element(answer.errors.begin(), answer.errors.end());
    a.discrimination = Correlation(answer.points, answer.rest);
    figures.answers.push_back(std::move(a));
  }
  std::vector<double> facilities;
  std::map<float, VariantFigures> variants = variants_;
  for (auto& [number, v] : variants) {
    v.facility /= v.rows;
    facilities.push_back(v.facility);
  }
  const double median = Median(facilities).value_or(0);
  for (auto& [number, v] : variants) {
    // With facilities 0.8, 0.7 and 0.3 the median is 0.7, so the third, below 0.35, is marked if
    // it has 2 rows.
    v.farHarder = v.rows >= 2 && v.facility < kFarHarderShare * median;
    figures.variants.push_back(v);
  }
  figures.totals.assign(kTotalBins, 0);
  for (const double earned : earned_) {
    // Of a maximum of 10, 7.5 points fall in bin 7; full points give 10 and are clamped into the
    // last bin, 9.
    const int bin = figures.maximum > 0 ? static_cast<int>(std::floor(earned / figures.maximum * kTotalBins)) : 0;
    ++figures.totals[static_cast<std::size_t>(std::clamp(bin, 0, kTotalBins - 1))];
  }
  return figures;
}

}  // namespace labkit

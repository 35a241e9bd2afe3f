#include "polynomial_task.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "rounding.h"
#include "arithmetic.h"
#include "shown_value.h"

namespace expdata {

namespace {

using frame::Extended;
using matrix::Matrix;

void DrawPointsAndCoefficients(frame::VariantRandom& random, ModelData& data) {
  const int n = data.size.points;
  for (int i = 1; i <= n; ++i) data.x(i, 1) = static_cast<float>(10 * static_cast<Extended>(random()));
  for (int j = 1; j <= n - 1; ++j) {
    for (int i = j + 1; i <= n; ++i) {
      if (data.x(i, 1) < data.x(j, 1)) std::swap(data.x(i, 1), data.x(j, 1));
    }
  }
  for (int j = 1; j <= data.size.terms; ++j)
    data.a(j, 1) = static_cast<float>(7 * static_cast<Extended>(random()) - 3.5L);
}

// The normal equations FT*F of the generating model can be solved.
bool Solvable(const ModelData& data) {
  constexpr float kSmallestDeterminant = 1E-6f;
  const auto n = static_cast<std::int16_t>(data.size.points);
  const auto g = static_cast<std::int16_t>(data.size.terms);
  Matrix f(n, g), ft(g, n), gram(g, g);
  matrix::BasisMatrix(n, g, data.x, f);
  matrix::TransposeMatrix(n, g, f, ft);
  matrix::MatrixProduct(g, n, g, ft, f, gram);
  float det = 0;
  matrix::InvertMatrix(g, gram, det);
  return !(std::fabs(det) < kSmallestDeterminant);
}

bool Finite(float value) { return std::isfinite(value); }

// The normal equations of a fit with M coefficients. Each element is a power or a sum over the N
// points for its own indices alone, so the equations of fewer coefficients are the leading rows
// and columns of these: the routines read them in place, and only the matrix the inversion
// overwrites is copied.
struct NormalEquations {
  Matrix fs;    // N x M: the basis values x(i)^(j-1)
  Matrix fts;   // M x N: their transpose
  Matrix gram;  // M x M: FTs * Fs
  Matrix b;     // M x 1: FTs * f
};

NormalEquations FormNormalEquations(const ModelData& data, int m) {
  const auto n = static_cast<std::int16_t>(data.size.points);
  const auto mm = static_cast<std::int16_t>(m);
  NormalEquations eq{Matrix(n, m), Matrix(m, n), Matrix(m, m), Matrix(m, 1)};
  matrix::BasisMatrix(n, mm, data.x, eq.fs);
  matrix::TransposeMatrix(n, mm, eq.fs, eq.fts);
  matrix::MatrixProduct(mm, n, mm, eq.fts, eq.fs, eq.gram);
  matrix::MatrixProduct(mm, n, 1, eq.fts, data.f, eq.b);
  return eq;
}

// The fit with the first m coefficients of the equations.
ModelFit SolveNormalEquations(const ModelData& data, const NormalEquations& eq, int coefficients) {
  const auto n = static_cast<std::int16_t>(data.size.points);
  const auto m = static_cast<std::int16_t>(coefficients);
  Matrix gs(m, m), e(m, 1), yfit(n, 1);
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= m; ++j) gs(i, j) = eq.gram(i, j);
  }

  ModelFit fit;
  fit.degree = m - 1;
  matrix::MatrixNorm(m, gs, fit.normOfMatrix);
  float det = 0;
  matrix::InvertMatrix(m, gs, det);
  matrix::MatrixNorm(m, gs, fit.normOfInverse);
  fit.condition = static_cast<float>(static_cast<Extended>(fit.normOfMatrix) * fit.normOfInverse);

  matrix::MatrixProduct(m, m, 1, gs, eq.b, e);
  matrix::MatrixProduct(n, m, 1, eq.fs, e, yfit);
  fit.coefficients.reserve(static_cast<std::size_t>(m));
  for (int j = 1; j <= m; ++j) fit.coefficients.push_back(e(j, 1));

  float sum = 0;
  for (int i = 1; i <= n; ++i) {
    const Extended d = static_cast<Extended>(data.f(i, 1)) - yfit(i, 1);
    sum = static_cast<float>(d * d + sum);
  }
  // With as many coefficients as points the fit interpolates: no degree of freedom is left
  // to estimate a residual spread, and the variance is taken as 0.
  fit.residualVariance = n > m ? static_cast<float>(static_cast<Extended>(sum) / (n - m)) : 0.0f;
  return fit;
}

}  // namespace

ModelSize DrawModelSize(frame::VariantRandom& random) {
  ModelSize size;
  size.points = Nearest(3 * static_cast<Extended>(random()) + 12);
  size.terms = Nearest(2 * static_cast<Extended>(random()) + 2);
  return size;
}

void PolynomialTable(std::int16_t g, std::int16_t n, const Matrix& a, const Matrix& x, Matrix& f,
                     frame::VariantRandom& random) {
  for (int i = 1; i <= n; ++i) {
    float value = 0;
    for (int j = 1; j <= g; ++j) {
      value = static_cast<float>(std::pow(static_cast<Extended>(x(i, 1)), static_cast<Extended>(j - 1)) * a(j, 1) +
                                 value);
    }
    // The draw 0.5 (noise 0) comes once in every period of the generator, so the draw
    // loop ends for any value; a large value must not take it, since doubling 0 never ends.
    const bool large = std::fabs(value) >= 50;
    float e;
    do {
      e = static_cast<float>(static_cast<Extended>(random()) - 0.5L);
    } while (!(std::fabs(e) <= std::fabs(static_cast<Extended>(value)) / 4) || (large && e == 0));
    if (large) {
      do {
        e = static_cast<float>(2 * static_cast<Extended>(e));
      } while (std::fabs(e) < std::fabs(static_cast<Extended>(value)) / 25);
      e = static_cast<float>(static_cast<Extended>(e) / 2);
    }
    f(i, 1) = static_cast<float>(static_cast<Extended>(value) + e);
  }
}

ModelData DrawModelData(frame::VariantRandom& random, ModelSize size) {
  ModelData data;
  data.size = size;
  data.x.Resize(size.points, 1);
  data.a.Resize(size.terms, 1);
  data.f.Resize(size.points, 1);
  // No generator state starts N points that make FT*F singular for any N and g of the task
  // (checked over the whole period), so the test passes at the first draw.
  do {
    DrawPointsAndCoefficients(random, data);
    PolynomialTable(static_cast<std::int16_t>(size.terms), static_cast<std::int16_t>(size.points), data.a, data.x,
                    data.f, random);
  } while (!Solvable(data));
  return data;
}

ModelFit FitModel(const ModelData& data, int degree) {
  return SolveNormalEquations(data, FormNormalEquations(data, degree + 1), degree + 1);
}

ModelData PrintedModelData(const ModelData& data) {
  ModelData printed = data;
  for (int i = 1; i <= data.size.points; ++i) {
    printed.x(i, 1) = static_cast<float>(frame::ShownValue(data.x(i, 1), 2));
    printed.f(i, 1) = static_cast<float>(frame::ShownValue(data.f(i, 1), 2));
  }
  return printed;
}

std::vector<ModelFit> FitModels(const ModelData& data, int highestDegree) {
  if (highestDegree < 1) return {};
  // The powers and the sums over the points, the slow part of a fit, are formed once.
  const NormalEquations widest = FormNormalEquations(data, highestDegree + 1);
  std::vector<ModelFit> fits;
  fits.reserve(static_cast<std::size_t>(highestDegree));
  for (int degree = 1; degree <= highestDegree; ++degree) fits.push_back(SolveNormalEquations(data, widest, degree + 1));
  return fits;
}

DegreeCheck DecideDegreeCheck(int degree, int points) {
  if (degree <= 0) return DegreeCheck::StatisticsOnly;
  if (degree + 1 > points) return DegreeCheck::Remarks;
  return DegreeCheck::BothResiduals;
}

bool ModelFit::Defined() const {
  bool finite = Finite(residualVariance) && Finite(condition);
  for (float e : coefficients) finite = finite && Finite(e);
  return finite;
}

ModelAnswers ModelReference(const ModelFit& fit) {
  ModelAnswers reference;
  reference.degree = static_cast<std::int16_t>(fit.degree);
  reference.coefficients = fit.coefficients;
  reference.residualVariance = fit.residualVariance;
  reference.condition = fit.condition;
  return reference;
}

Residual ModelResidual(const ModelFit& fit, const ModelAnswers& answers) {
  if (!fit.Defined()) return Residual::WithRemark(kFitUndefined);
  // The fit's own values are ModelReference(fit)'s, read in place.
  const ModelWeights& w = kModelWeights;
  float q = 0;
  for (std::size_t j = 0; j < fit.coefficients.size(); ++j) {
    const Extended d = static_cast<Extended>(fit.coefficients[j]) - answers.coefficients.at(j);
    q = static_cast<float>(d * d + q);
  }
  const Extended ds = static_cast<Extended>(fit.residualVariance) - answers.residualVariance;
  const Extended dk = static_cast<Extended>(fit.condition) - answers.condition;
  return Residual::Of(static_cast<Extended>(q) * w.coefficients + ds * ds * w.residualVariance +
                      dk * dk * w.condition);
}

}  // namespace expdata

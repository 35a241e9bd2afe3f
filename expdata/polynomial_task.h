// Task 2 of expdata: a table of noisy values of a random polynomial at sorted random points,
// and the check of a student's least-squares polynomial in raw variables.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "arithmetic.h"
#include "english_text.h"
#include "matrix_routines.h"
#include "residual.h"
#include "variant_random.h"

namespace expdata {

using frame::Residual;

// The first two draws of task 2.
struct ModelSize {
  int points = 0;  // N, 12 to 15
  int terms = 0;   // g, 2 to 4: the generating polynomial has degree g - 1
};
ModelSize DrawModelSize(frame::VariantRandom& random);

// The data table of the assignment, row i = 1 to N: x(i, 1) and f(i, 1); and the generating
// polynomial, which the check never uses.
struct ModelData {
  ModelSize size;
  matrix::Matrix x;  // N x 1, ascending, in [0, 10)
  matrix::Matrix a;  // g x 1, a(j) belongs to x^(j-1), in [-3.5, 3.5)
  matrix::Matrix f;  // N x 1, the measured values
};

// Draws points, coefficients and values, again while the normal equations of the
// generating model are singular (|det| < 1E-6).
ModelData DrawModelData(frame::VariantRandom& random, ModelSize size);

// f(i) = the polynomial a at x(i) plus noise drawn from the generator: below 50 in
// magnitude the noise lies in [-0.5, 0.5) and within a quarter of |f(i)|; from 50 on its
// magnitude lies in [|f(i)|/50, |f(i)|/25). A value of 50 or more never takes a zero draw,
// which no doubling could bring to that size.
void PolynomialTable(std::int16_t g, std::int16_t n, const matrix::Matrix& a, const matrix::Matrix& x,
                     matrix::Matrix& f, frame::VariantRandom& random);

// The least-squares polynomial of a degree 1 to N - 1 in raw variables, as the check takes
// it: the singles it compares with the student's coefficients, s^2 and kappa.
struct ModelFit {
  int degree = 0;                   // d
  std::vector<float> coefficients;  // e(1) ... e(d + 1), e(j) belongs to x^(j-1)
  float residualVariance = 0;       // S / (N - d - 1); 0 when no degree of freedom is left
  float normOfMatrix = 0;           // c1 = Frobenius norm of FT*F
  float normOfInverse = 0;          // c2 = Frobenius norm of its inverse
  float condition = 0;              // kappa = c1 * c2, rounded once to a single

  // Every compared value is finite. A fit of a high degree can leave the single range (the
  // norm of FT*F from about degree 10 on); the check then gives kFitUndefined for R2.
  bool Defined() const;
};
ModelFit FitModel(const ModelData& data, int degree);

// The table as the screen prints it, which a student fits: x and f with two decimals, each held as
// the single nearest the printed decimal.
ModelData PrintedModelData(const ModelData& data);

// The fits of degrees 1 to highestDegree in order (none below 1), each the same as FitModel
// of its degree to the bit, at a fraction of the cost of single fits.
std::vector<ModelFit> FitModels(const ModelData& data, int highestDegree);

// The highest degree that leaves a degree of freedom for s^2: N - 2. The degree N - 1
// interpolates the table, and its s^2 is taken as 0.
inline int HighestDegreeWithFreedom(const ModelSize& size) { return size.points - 2; }

// The student's answers to task 2, in the order they are asked, or the reference of a fit.
struct ModelAnswers {
  std::int16_t degree = 0;
  std::vector<float> coefficients;  // c(1) ... c(d + 1); none for a negative degree
  float residualVariance = 0;
  float condition = 0;
};

// What the check does with the degree a student typed, for a table of N points: a degree of 0
// or below has no polynomial to compare (only R1 is shown), a degree of N or more cannot be
// fitted to N points (the two remarks are shown, whatever the coefficients), any other degree
// gets both residuals.
enum class DegreeCheck { StatisticsOnly, Remarks, BothResiduals };
// The two remarks, in this order, for a degree of N or more.
inline constexpr std::string_view kPatienceRemark = "Ведь хватает же у некотоpых теpпения !!!";
inline constexpr std::string_view kStudyRemark = "Лучше надо учить куpс, умница ты моя ...";
DegreeCheck DecideDegreeCheck(int degree, int points);

// The remark in place of R2 when the reference itself left the single range, and what it says
// in English, for the instructors' tool (whose catalogues translate it).
inline constexpr std::string_view kFitUndefined = "не вычисляется: пеpеполнение в pасчете";
inline constexpr std::string_view kFitUndefinedEnglish =
    frame::EnglishText("not computable: overflow in the computation");

// The answers that R2 compares with a student's: the degree, e(1) ... e(d + 1), s^2, kappa.
ModelAnswers ModelReference(const ModelFit& fit);

// The weight of each part of R2: of Q, of the squared difference of s^2, of that of kappa.
struct ModelWeights {
  frame::Extended coefficients, residualVariance, condition;
};
inline constexpr ModelWeights kModelWeights{5, 2.5L, 1};

// R2 = Q * 5 + (s^2 - s')^2 * 2.5 + (kappa - kappa')^2 with Q the sum of (e(j) - c(j))^2,
// rounded to single after every term, against ModelReference(fit); kFitUndefined when the
// fit is not Defined().
Residual ModelResidual(const ModelFit& fit, const ModelAnswers& answers);

}  // namespace expdata

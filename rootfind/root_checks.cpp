#include "root_checks.h"
#include "arithmetic.h"

#include <tuple>
#include <utility>

namespace rootfind {
namespace {

using frame::Extended;

static_assert(kMaxIterations == 1000, "the no-convergence remark names the iteration bound");

// Each way a run stops without an answer: its remark on the screen and in English.
struct OutcomeTexts {
  Outcome outcome;
  std::string_view remark, english;
};
constexpr std::array<OutcomeTexts, 4> kOutcomeTexts{{
    {Outcome::ZeroDerivative, "не вычисляется: f '(x) = 0", frame::EnglishText("not computable: f'(x) = 0")},
    {Outcome::EqualValues, "не вычисляется: f(X0) = f(X1)", frame::EnglishText("not computable: f(X0) = f(X1)")},
    {Outcome::Overflow, "не вычисляется: пеpеполнение", frame::EnglishText("not computable: overflow")},
    {Outcome::NoConvergence, "нет сходимости за 1000 итеpаций",
     frame::EnglishText("no convergence within 1000 iterations")},
}};

const OutcomeTexts* TextsOf(Outcome outcome) {
  for (const OutcomeTexts& texts : kOutcomeTexts) {
    if (texts.outcome == outcome) return &texts;
  }
  return nullptr;  // Converged: no remark
}

Extended Square(float answer, float reference) {
  const Extended d = static_cast<Extended>(answer) - reference;
  return d * d;
}

// Row 3 and the answer of a table; point(row) is the row's X and f(X) (X2 and f(X2) for secants).
template <class Row, class Point>
MethodRun RunOf(const MethodTable<Row>& table, Point point) {
  MethodRun run;
  run.outcome = table.outcome;
  run.iterations = static_cast<int>(table.rows.size());
  if (table.rows.size() >= 3) {
    run.reachedThird = true;
    std::tie(run.thirdX, run.thirdFx) = point(table.rows[2]);
  }
  if (run.outcome != Outcome::Converged) return run;
  if (table.closing) {
    run.x = table.closing->x;
    run.fx = table.closing->fx;
  } else {
    std::tie(run.x, run.fx) = point(table.rows.back());
  }
  return run;
}

}  // namespace

bool SameSignAtEnds(const Cubic& cubic, float a, float b) {
  return static_cast<Extended>(F(cubic, a)) * F(cubic, b) > 0;
}

MethodRun MethodRunOf(const BisectionTable& table) {
  return RunOf(table, [](const BisectionRow& row) { return std::pair{row.x, row.fx}; });
}

MethodRun MethodRunOf(const TangentTable& table) {
  MethodRun run = RunOf(table, [](const TangentRow& row) { return std::pair{row.x, row.fx}; });
  if (run.reachedThird) run.thirdDfx = table.rows[2].dfx;
  return run;
}

MethodRun MethodRunOf(const SecantTable& table) {
  return RunOf(table, [](const SecantRow& row) { return std::pair{row.x2.value_or(0), row.fx2.value_or(0)}; });
}

MethodRun Bisection(const Cubic& cubic, float a, float b, int maxIterations) {
  return MethodRunOf(TabulateBisection(cubic, a, b, maxIterations));
}

MethodRun Tangents(const Cubic& cubic, float t0, int maxIterations) {
  return MethodRunOf(TabulateTangents(cubic, t0, maxIterations));
}

MethodRun Secants(const Cubic& cubic, float s1, float s2, int maxIterations) {
  return MethodRunOf(TabulateSecants(cubic, s1, s2, maxIterations));
}

std::string_view OutcomeRemark(Outcome outcome) {
  const OutcomeTexts* texts = TextsOf(outcome);
  return texts ? texts->remark : std::string_view{};
}

std::string_view OutcomeEnglish(Outcome outcome) {
  const OutcomeTexts* texts = TextsOf(outcome);
  return texts ? texts->english : std::string_view{};
}

frame::Residual MethodResidual(const MethodRun& run, const MethodAnswers& a, const Weights& w) {
  if (run.outcome != Outcome::Converged) return frame::Residual::WithRemark(OutcomeRemark(run.outcome));
  float r = 0;
  if (run.reachedThird) {
    r = static_cast<float>(w.thirdX * Square(a.thirdX, run.thirdX) + w.thirdFx * Square(a.thirdFx, run.thirdFx));
    if (w.thirdDfx != 0) r = static_cast<float>(w.thirdDfx * Square(a.thirdDfx, run.thirdDfx) + r);
  }
  r = static_cast<float>(w.finalX * Square(a.finalX, run.x) + r + w.finalFx * Square(a.finalFx, run.fx));
  return frame::Residual::OfSingle(r);
}

std::array<MethodCheck, 3> Check(const Cubic& cubic, const CheckInput& in) {
  MethodCheck bisection{std::nullopt, frame::Residual::WithRemark(kSameSignRemark)};
  if (!SameSignAtEnds(cubic, in.a, in.b)) {
    bisection.run = Bisection(cubic, in.a, in.b);
    bisection.residual = MethodResidual(*bisection.run, in.bisection, kBisectionWeights);
  }
  const MethodRun tangents = Tangents(cubic, in.t0), secants = Secants(cubic, in.s1, in.s2);
  return {bisection, MethodCheck{tangents, MethodResidual(tangents, in.tangents, kTangentWeights)},
          MethodCheck{secants, MethodResidual(secants, in.secants, kSecantWeights)}};
}

}  // namespace rootfind

/*
 * Runs the three root-finding methods from the student's start data and turns the answers into
 * weighted residuals. The row functions feed a RunRecorder, which keeps only what is compared, so
 * a check stores no table. A finished table can be replayed through the same recorder, which gives
 * the same MethodRun by either route. Check then pairs each run with its residual, or with a
 * remark where there is nothing to compare.
 */
#include "root_checks.h"
#include "arithmetic.h"


namespace rootfind {
namespace {

using frame::Extended;

static_assert(kMaxIterations == 1000, "the no-convergence remark names the iteration bound");

// Each way a run stops without an answer: its remark on the screen and in English.
struct OutcomeTexts {
  Outcome outcome;
  std::string_view remark, english;
};
// Converged has no entry, and the lookup relies on that to return null for it.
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

// The difference is taken in extended precision, so it is not rounded to single before squaring.
Extended Square(float answer, float reference) {
  const Extended d = static_cast<Extended>(answer) - reference;
  return d * d;
}

// What the check compares of a row: X and f(X) (X2 and f(X2) for secants), and f'(X) for
// tangents.
struct Point {
  float x = 0, fx = 0, dfx = 0;
};
Point PointOf(const BisectionRow& row) { return {row.x, row.fx, 0}; }
Point PointOf(const TangentRow& row) { return {row.x, row.fx, row.dfx}; }
// A secant row that failed early has no X2 or f(X2). The zeros in their place are not graded,
// because a failed row ends the run with a remark.
Point PointOf(const SecantRow& row) { return {row.x2.value_or(0), row.fx2.value_or(0), 0}; }

// What the check compares, kept as the rows come: row 3 and the last row.
template <class Row>
class RunRecorder final : public RowSink<Row> {
 public:
  void Take(const Row& row) override {
    last_ = PointOf(row);
    // The count goes up before the comparison, so it equals the number of the row just taken,
    // counting from 1.
    if (++run_.iterations == 3) {
      run_.reachedThird = true;
      run_.thirdX = last_.x;
      run_.thirdFx = last_.fx;
      run_.thirdDfx = last_.dfx;
    }
  }

  // The run, once the rows ended so.
  MethodRun Finished(const RowsEnd& end) {
    run_.outcome = end.outcome;
    // A stopped run keeps its row count and any third row, but x and fx stay 0.
    if (run_.outcome != Outcome::Converged) return run_;
    // A closing row takes precedence over the last row. Tangents converge with one; bisection and
    // secants have one only when their start points already meet the stopping test.
    run_.x = end.closing ? end.closing->x : last_.x;
    run_.fx = end.closing ? end.closing->fx : last_.fx;
    return run_;
  }

 private:
  MethodRun run_;
  Point last_;
};

template <class Row>
MethodRun RunOf(const MethodTable<Row>& table) {
  RunRecorder<Row> recorder;
  for (const Row& row : table.rows) recorder.Take(row);
  return recorder.Finished({table.outcome, table.closing});
}

}  // namespace

bool SameSignAtEnds(const Cubic& cubic, float a, float b) {
  // A zero at either end makes the product 0, so bisection may start. Widening first keeps a
  // product such as 1e-30 * 1e-30 from vanishing in single precision.
  return static_cast<Extended>(F(cubic, a)) * F(cubic, b) > 0;
}

MethodRun MethodRunOf(const BisectionTable& table) { return RunOf(table); }
MethodRun MethodRunOf(const TangentTable& table) { return RunOf(table); }
MethodRun MethodRunOf(const SecantTable& table) { return RunOf(table); }

MethodRun Bisection(const Cubic& cubic, float a, float b, int maxIterations) {
  RunRecorder<BisectionRow> recorder;
  // The argument is evaluated first, so the recorder has seen every row by the time Finished reads
  // it.
  return recorder.Finished(BisectionRows(cubic, a, b, recorder, maxIterations));
}

MethodRun Tangents(const Cubic& cubic, float t0, int maxIterations) {
  RunRecorder<TangentRow> recorder;
  return recorder.Finished(TangentRows(cubic, t0, recorder, maxIterations));
}

MethodRun Secants(const Cubic& cubic, float s1, float s2, int maxIterations) {
  RunRecorder<SecantRow> recorder;
  return recorder.Finished(SecantRows(cubic, s1, s2, recorder, maxIterations));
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
  // A run that converged in fewer than three rows leaves the third-row answers ungraded, whatever
  // was typed.
  if (run.reachedThird) {
    r = static_cast<float>(w.thirdX * Square(a.thirdX, run.thirdX) + w.thirdFx * Square(a.thirdFx, run.thirdFx));
    // A zero weight skips this sum and its extra rounding to single.
    if (w.thirdDfx != 0) r = static_cast<float>(w.thirdDfx * Square(a.thirdDfx, run.thirdDfx) + r);
  }
  // With the secant weights, a third X off by 0.1 and a final X off by 0.2 give 50 * 0.01 + 75 *
  // 0.04 = 3.5.
  r = static_cast<float>(w.finalX * Square(a.finalX, run.x) + r + w.finalFx * Square(a.finalFx, run.fx));
  return frame::Residual::OfSingle(r);
}

std::array<MethodCheck, 3> Check(const Cubic& cubic, const CheckInput& in) {
  // Starts as the refusal with no run; both parts are replaced only if the signs at the ends allow
  // bisection.
  MethodCheck bisection{std::nullopt, frame::Residual::WithRemark(kSameSignRemark)};
  if (!SameSignAtEnds(cubic, in.a, in.b)) {
    bisection.run = Bisection(cubic, in.a, in.b);
    bisection.residual = MethodResidual(*bisection.run, in.bisection, kBisectionWeights);
  }
  // These two methods are graded even when bisection is refused, since they use their own start
  // points.
  const MethodRun tangents = Tangents(cubic, in.t0), secants = Secants(cubic, in.s1, in.s2);
  return {bisection, MethodCheck{tangents, MethodResidual(tangents, in.tangents, kTangentWeights)},
          MethodCheck{secants, MethodResidual(secants, in.secants, kSecantWeights)}};
}

}  // namespace rootfind

// The Hooke-Jeeves search: exploration along the coordinates and moves along the pattern.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "english_text.h"
#include "search_parameters.h"

namespace extremum {

inline constexpr std::string_view kHookeJeevesRule = frame::EnglishText(
    "Hooke-Jeeves: the exploration around a point P with step H tries, for X1 and then X2, P+H and, "
    "when that is not lower, P-H, keeping a trial where f is strictly lower. It starts at the base "
    "B = P = the start point with the first step H. When the exploration around P reaches a point "
    "Y with f(Y) < f(B), Y is the new base and the next exploration starts at the pattern point "
    "2Y - B; otherwise, when P is a pattern point, the next exploration starts at B again; "
    "otherwise H is halved. The search stops when H < Eps; the last base is the answer.");

enum class HookeJeevesMove {
  Start,    // the start point is the base and the first exploration point
  Advance,  // the exploration found a lower point: the new base, and the pattern point beyond it
  Return,   // the exploration around the pattern point found nothing lower than the base
  Halve,    // the exploration around the base found nothing lower: the step is halved
};

// The move's name in a table (UTF-8).
std::string_view MoveName(HookeJeevesMove move);

// One row: the base point and f there, the step, and the point the next exploration starts from.
struct HookeJeevesRow {
  int n = 0;
  Point base;
  double f = 0;
  double h = 0;
  Point next;
  HookeJeevesMove move = HookeJeevesMove::Start;
};

inline constexpr std::array<std::string_view, 8> kHookeJeevesColumns = {"N", "X1", "X2", "F", "H",
                                                                        "P1", "P2", "move"};

// The exploration around p with step h, coordinate after coordinate.
Point Explore(const ShownFunction& f, Point p, double h);

// The next row from the previous row's base, f there, step and exploration point.
HookeJeevesRow HookeJeevesStep(const ShownFunction& f, const HookeJeevesRow& previous);

struct HookeJeevesRun {
  SearchOutcome outcome = SearchOutcome::Converged;
  std::vector<HookeJeevesRow> rows;  // the start row first
};

HookeJeevesRun HookeJeeves(const ShownFunction& f, const SearchParameters& parameters);
// The same search's outcome and last row alone.
SearchLast<HookeJeevesRow> HookeJeevesLast(const ShownFunction& f, const SearchParameters& parameters);

}  // namespace extremum

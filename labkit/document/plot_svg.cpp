/*
 * Draws a plot as one SVG element appended to the caller's string. A first pass over the finite
 * points finds each axis's range, which is then widened and, for equal scales, stretched; two
 * mappings built from the final ranges place the grid, curves and points. Grid lines go straight
 * to the output, while their labels collect in a string of their own, appended after the clipped
 * curves. The legend comes last, its height already counted into the viewBox that opens the
 * element.
 */
#include "document/plot_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/html_escaped.h"
#include "document/svg_number.h"

namespace labkit {
namespace {

constexpr double kWidth = 640, kHeight = 380;
// The margins leave a plotted box of 564 by 312 units: 640 - 62 - 14 by 380 - 28 - 40.
constexpr double kLeft = 62, kRight = 14, kTop = 28, kBottom = 40;
// The legend's entries under the axes' labels, three to a row.
constexpr double kLegendEntryWidth = 190, kLegendRowHeight = 16;
constexpr long kLegendColumns = 3;
// On a narrow screen the texts are larger (the page's style) and the legend takes one entry a
// row, each moved there by its own offset; the plot's box grows to hold it.
constexpr double kNarrowLegendRowHeight = 22;

struct Range {
  double low = 0, high = 0;
  double Span() const { return high - low; }
};

// A tick step of 1, 2 or 5 times a power of ten giving about five intervals.
double TickStep(const Range& r) {
  // The span must be above zero for the logarithm, which Widened sees to. A span of 10.8 gives
  // rough 2.16 and power 1, so the step is 5; the step is never below rough, so at most six ticks
  // fit.
  const double rough = r.Span() / 5;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= rough) return m * power;
  }
  // Reached when rough is more than five powers: a span of 4.32 gives rough 0.864 and power 0.1,
  // hence a step of 1.
  return 10 * power;
}

Range Widened(Range r) {
  // Equal values have no span to divide by, so they get a range around them: all 50 gives 45 to
  // 55, all 0 gives -1 to 1.
  if (!(r.Span() > 0)) {
    const double half = std::max(1.0, std::fabs(r.low) * 0.1);
    return {r.low - half, r.high + half};
  }
  const double pad = r.Span() * 0.04;
  return {r.low - pad, r.high + pad};
}

// The pieces of an element appended in turn: texts as they stand, coordinates (Num) to one
// decimal, texts for people (Escaped) escaped.
struct Num {
  // The wrapper type picks the Put overload, so a bare string is written unescaped and a number
  // has to be wrapped.
  double x;
};
struct Escaped {
  std::string_view text;
};
void Put(std::string& out, std::string_view text) { out += text; }
void Put(std::string& out, Num number) { AppendOneDecimal(out, number.x); }
void Put(std::string& out, Escaped text) { AppendHtmlEscaped(out, text.text); }
template <class... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
  (Put(out, pieces), ...);
}

std::string TickLabel(double x, double step) {
  // Ticks are reached by repeated adding, so the one at zero may hold a tiny remainder that would
  // print as a long exponent. Ten digits hide the same drift in the other labels.
  if (std::fabs(x) < step * 1e-6) x = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

}  // namespace

void AppendPlotSvg(std::string& svg, const Plot& plot, const std::string& id) {
  // The ranges start inverted, so the first finite point sets both ends; if they are still
  // inverted after the loop, there was no such point and 0 to 1 stands in.
  Range xr{1e300, -1e300}, yr{1e300, -1e300};
  for (const PlotSeries& s : plot.series) {
    for (const auto& [x, y] : s.points) {
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      xr = {std::min(xr.low, x), std::max(xr.high, x)};
      yr = {std::min(yr.low, y), std::max(yr.high, y)};
    }
  }
  if (xr.low > xr.high) xr = yr = {0, 1};
  xr = Widened(xr);
  yr = Widened(yr);
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  if (plot.equalScales) {
    // Data units per SVG unit, the larger of the two axes' needs, so a range only grows and no
    // point falls outside. With both spans 10, y decides (10/312) and x grows about its centre to
    // some 18.1.
    const double scale = std::max(xr.Span() / plotWidth, yr.Span() / plotHeight);
    const double xc = (xr.low + xr.high) / 2, yc = (yr.low + yr.high) / 2;
    xr = {xc - scale * plotWidth / 2, xc + scale * plotWidth / 2};
    yr = {yc - scale * plotHeight / 2, yc + scale * plotHeight / 2};
  }
  const auto px = [&](double x) { return kLeft + (x - xr.low) / xr.Span() * plotWidth; };
  // SVG's y grows downwards, so the top of the range maps to kTop.
  const auto py = [&](double y) { return kTop + (yr.high - y) / yr.Span() * plotHeight; };

  const auto named = std::count_if(plot.series.begin(), plot.series.end(), [](const PlotSeries& s) { return !s.name.empty(); });
  // Division rounded up: four named series take (4 + 2) / 3 = 2 rows, making the height 380 + 32 +
  // 6 = 418, and the narrow one 380 + 88 + 6 = 474.
  const int legendRows = plot.legend ? static_cast<int>((named + kLegendColumns - 1) / kLegendColumns) : 0;
  const double height = kHeight + kLegendRowHeight * legendRows + (legendRows > 0 ? 6 : 0);
  const double narrowHeight = kHeight + (plot.legend && named > 0 ? kNarrowLegendRowHeight * named + 6 : 0);
  Append(svg, "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ", Num{kWidth}, " ", Num{height},
         "\" preserveAspectRatio=\"xMidYMin meet\" style=\"--narrow-ratio:", Num{kWidth}, "/", Num{narrowHeight},
         "\" role=\"img\">");
  Append(svg, "<title>", Escaped{plot.title}, "</title>");
  // The 320 is half of kWidth written out, and has to change with it.
  Append(svg, "<text x=\"320\" y=\"16\" text-anchor=\"middle\" class=\"t\">", Escaped{plot.title}, "</text>");
  Append(svg, "<rect class=\"area\" x=\"", Num{kLeft}, "\" y=\"", Num{kTop}, "\" width=\"", Num{plotWidth}, "\" height=\"",
         Num{plotHeight}, "\" fill=\"none\" stroke=\"#444\"/>");
  // Ticks and grid lines; their labels after the curves, above them where a narrow screen draws
  // the y axis's inside the plotted area.
  std::string labels;
  for (int axis = 0; axis < 2; ++axis) {
    const Range& r = axis == 0 ? xr : yr;
    const double step = TickStep(r);
    // Starts at the first multiple of the step inside the range; the small allowance keeps a last
    // tick that rounding has pushed just past the end.
    for (double v = std::ceil(r.low / step) * step; v <= r.high + step * 1e-9; v += step) {
      if (axis == 0) {
        Append(svg, "<line x1=\"", Num{px(v)}, "\" y1=\"", Num{kTop}, "\" x2=\"", Num{px(v)}, "\" y2=\"",
               Num{kTop + plotHeight}, "\" class=\"g\"/>");
        Append(labels, "<text x=\"", Num{px(v)}, "\" y=\"", Num{kTop + plotHeight + 14}, "\" text-anchor=\"middle\">",
               TickLabel(v, step), "</text>");
      } else {
        Append(svg, "<line x1=\"", Num{kLeft}, "\" y1=\"", Num{py(v)}, "\" x2=\"", Num{kLeft + plotWidth}, "\" y2=\"",
               Num{py(v)}, "\" class=\"g\"/>");
        Append(labels, "<text x=\"", Num{kLeft - 4}, "\" y=\"", Num{py(v) + 4}, "\" text-anchor=\"end\" class=\"y\">",
               TickLabel(v, step), "</text>");
      }
    }
  }
  Append(svg, "<text x=\"", Num{kLeft + plotWidth / 2}, "\" y=\"", Num{kHeight - 6},
         "\" text-anchor=\"middle\" class=\"a\">", Escaped{plot.xLabel}, "</text>");
  Append(svg, "<text x=\"14\" y=\"", Num{kTop + plotHeight / 2},
         "\" text-anchor=\"middle\" class=\"a\" transform=\"rotate(-90 14 ", Num{kTop + plotHeight / 2}, ")\">",
         Escaped{plot.yLabel}, "</text>");
  // The curves find their clip path by this id, so plots placed inline in one page each need a
  // different one.
  Append(svg, "<clipPath id=\"", id, "\"><rect x=\"", Num{kLeft}, "\" y=\"", Num{kTop}, "\" width=\"", Num{plotWidth},
         "\" height=\"", Num{plotHeight}, "\"/></clipPath><g clip-path=\"url(#", id, ")\">");
  for (const PlotSeries& s : plot.series) {
    if (s.style == PlotSeries::Style::Points) {
      for (const auto& [x, y] : s.points) {
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        Append(svg, "<circle cx=\"", Num{px(x)}, "\" cy=\"", Num{py(y)}, "\" r=\"3\" fill=\"", s.colour, "\"/>");
      }
      continue;
    }
    Append(svg, "<polyline class=\"curve\" fill=\"none\" stroke=\"", s.colour, "\" stroke-width=\"1.6\"");
    if (s.style == PlotSeries::Style::Dashed) svg += " stroke-dasharray=\"6 4\"";
    svg += " points=\"";
    for (const auto& [x, y] : s.points) {
      // A point left out makes no gap: the polyline joins its neighbours directly.
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      // A curve has hundreds of points: each is written whole, then appended at once.
      char point[2 * kOneDecimalMost + 2];
      // The buffer is sized for two coordinates of kOneDecimalMost bytes, the comma and the blank;
      // a longer separator needs more room.
      char* end = WriteOneDecimal(point, px(x));
      *end++ = ',';
      end = WriteOneDecimal(end, py(y));
      *end++ = ' ';
      svg.append(point, static_cast<std::size_t>(end - point));
    }
    svg += "\"/>";
  }
  svg += "</g>";
  // Added after the clipped group is closed, since the labels lie outside the plotted box and
  // would be cut away within it.
  svg += labels;
  // The legend below the plot, clear of the plotted area: entries side by side in rows.
  if (plot.legend) {
    svg += "<g class=\"legend\">";
    int entry = 0;
    for (const PlotSeries& s : plot.series) {
      // Unnamed series are passed over before entry is counted, as in the count for the height, so
      // they leave no hole in the rows.
      if (s.name.empty()) continue;
      const double x = kLeft + kLegendEntryWidth * (entry % kLegendColumns);
      const double y = kHeight + kLegendRowHeight * (entry / kLegendColumns) + 12;
      const double narrowY = kHeight + kNarrowLegendRowHeight * entry + 16;
      ++entry;
      // The offset leads from the wide place to the narrow one: entry 4 stands at (252, 408) and
      // moves by (-190, 76) to (62, 484).
      Append(svg, "<g style=\"--narrow:translate(", Num{kLeft - x}, "px,", Num{narrowY - y}, "px)\">");
      if (s.style == PlotSeries::Style::Points) {
        Append(svg, "<circle cx=\"", Num{x + 12}, "\" cy=\"", Num{y - 4}, "\" r=\"3\" fill=\"", s.colour, "\"/>");
      } else {
        Append(svg, "<line x1=\"", Num{x}, "\" y1=\"", Num{y - 4}, "\" x2=\"", Num{x + 24}, "\" y2=\"", Num{y - 4},
               "\" stroke=\"", s.colour, "\" stroke-width=\"1.6\"",
               s.style == PlotSeries::Style::Dashed ? " stroke-dasharray=\"6 4\"" : "", "/>");
      }
      Append(svg, "<text x=\"", Num{x + 30}, "\" y=\"", Num{y}, "\" class=\"l\">", Escaped{s.name}, "</text></g>");
    }
    svg += "</g>";
  }
  svg += "</svg>";
}

}  // namespace labkit

#include "document/plot_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "document/html_escaped.h"

namespace labkit {
namespace {

constexpr double kWidth = 640, kHeight = 380;
constexpr double kLeft = 62, kRight = 14, kTop = 28, kBottom = 40;
// The legend's entries under the axes' labels, three to a row.
constexpr double kLegendEntryWidth = 190, kLegendRowHeight = 16;
constexpr long kLegendColumns = 3;

struct Range {
  double low = 0, high = 0;
  double Span() const { return high - low; }
};

// A tick step of 1, 2 or 5 times a power of ten giving about five intervals.
double TickStep(const Range& r) {
  const double rough = r.Span() / 5;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= rough) return m * power;
  }
  return 10 * power;
}

Range Widened(Range r) {
  if (!(r.Span() > 0)) {
    const double half = std::max(1.0, std::fabs(r.low) * 0.1);
    return {r.low - half, r.high + half};
  }
  const double pad = r.Span() * 0.04;
  return {r.low - pad, r.high + pad};
}

// A coordinate to one decimal, correctly rounded (as "%.1f" writes it).
void AppendNumber(std::string& out, double x) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 1).ptr);
}

std::string Number(double x) {
  std::string text;
  AppendNumber(text, x);
  return text;
}

std::string TickLabel(double x, double step) {
  if (std::fabs(x) < step * 1e-6) x = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

}  // namespace

void AppendPlotSvg(std::string& svg, const Plot& plot, const std::string& id) {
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
    const double scale = std::max(xr.Span() / plotWidth, yr.Span() / plotHeight);
    const double xc = (xr.low + xr.high) / 2, yc = (yr.low + yr.high) / 2;
    xr = {xc - scale * plotWidth / 2, xc + scale * plotWidth / 2};
    yr = {yc - scale * plotHeight / 2, yc + scale * plotHeight / 2};
  }
  const auto px = [&](double x) { return kLeft + (x - xr.low) / xr.Span() * plotWidth; };
  const auto py = [&](double y) { return kTop + (yr.high - y) / yr.Span() * plotHeight; };

  const auto named = std::count_if(plot.series.begin(), plot.series.end(), [](const PlotSeries& s) { return !s.name.empty(); });
  const int legendRows = plot.legend ? static_cast<int>((named + kLegendColumns - 1) / kLegendColumns) : 0;
  const double height = kHeight + kLegendRowHeight * legendRows + (legendRows > 0 ? 6 : 0);
  svg += "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(kWidth) + " " +
                    Number(height) + "\" role=\"img\">";
  svg += "<title>" + HtmlEscaped(plot.title) + "</title>";
  svg += "<text x=\"320\" y=\"16\" text-anchor=\"middle\" class=\"t\">" + HtmlEscaped(plot.title) + "</text>";
  svg += "<rect class=\"area\" x=\"" + Number(kLeft) + "\" y=\"" + Number(kTop) + "\" width=\"" + Number(plotWidth) +
         "\" height=\"" + Number(plotHeight) + "\" fill=\"none\" stroke=\"#444\"/>";
  // Ticks, grid lines and their labels.
  for (int axis = 0; axis < 2; ++axis) {
    const Range& r = axis == 0 ? xr : yr;
    const double step = TickStep(r);
    for (double v = std::ceil(r.low / step) * step; v <= r.high + step * 1e-9; v += step) {
      if (axis == 0) {
        svg += "<line x1=\"" + Number(px(v)) + "\" y1=\"" + Number(kTop) + "\" x2=\"" + Number(px(v)) + "\" y2=\"" +
               Number(kTop + plotHeight) + "\" class=\"g\"/>";
        svg += "<text x=\"" + Number(px(v)) + "\" y=\"" + Number(kTop + plotHeight + 14) +
               "\" text-anchor=\"middle\">" + TickLabel(v, step) + "</text>";
      } else {
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(py(v)) + "\" x2=\"" + Number(kLeft + plotWidth) +
               "\" y2=\"" + Number(py(v)) + "\" class=\"g\"/>";
        svg += "<text x=\"" + Number(kLeft - 4) + "\" y=\"" + Number(py(v) + 4) + "\" text-anchor=\"end\">" +
               TickLabel(v, step) + "</text>";
      }
    }
  }
  svg += "<text x=\"" + Number(kLeft + plotWidth / 2) + "\" y=\"" + Number(kHeight - 6) +
         "\" text-anchor=\"middle\" class=\"a\">" + HtmlEscaped(plot.xLabel) + "</text>";
  svg += "<text x=\"14\" y=\"" + Number(kTop + plotHeight / 2) + "\" text-anchor=\"middle\" class=\"a\" transform=\"rotate(-90 14 " +
         Number(kTop + plotHeight / 2) + ")\">" + HtmlEscaped(plot.yLabel) + "</text>";
  svg += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(kLeft) + "\" y=\"" + Number(kTop) + "\" width=\"" + Number(plotWidth) +
         "\" height=\"" + Number(plotHeight) + "\"/></clipPath><g clip-path=\"url(#" + id + ")\">";
  for (const PlotSeries& s : plot.series) {
    if (s.style == PlotSeries::Style::Points) {
      for (const auto& [x, y] : s.points) {
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        svg += "<circle cx=\"";
        AppendNumber(svg, px(x));
        svg += "\" cy=\"";
        AppendNumber(svg, py(y));
        svg += "\" r=\"3\" fill=\"";
        svg += s.colour;
        svg += "\"/>";
      }
      continue;
    }
    svg += "<polyline class=\"curve\" fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"1.6\"";
    if (s.style == PlotSeries::Style::Dashed) svg += " stroke-dasharray=\"6 4\"";
    svg += " points=\"";
    for (const auto& [x, y] : s.points) {
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      AppendNumber(svg, px(x));
      svg += ',';
      AppendNumber(svg, py(y));
      svg += ' ';
    }
    svg += "\"/>";
  }
  svg += "</g>";
  // The legend below the plot, clear of the plotted area: entries side by side in rows.
  if (plot.legend) {
    svg += "<g class=\"legend\">";
    int entry = 0;
    for (const PlotSeries& s : plot.series) {
      if (s.name.empty()) continue;
      const double x = kLeft + kLegendEntryWidth * (entry % kLegendColumns);
      const double y = kHeight + kLegendRowHeight * (entry / kLegendColumns) + 12;
      ++entry;
      if (s.style == PlotSeries::Style::Points) {
        svg += "<circle cx=\"" + Number(x + 12) + "\" cy=\"" + Number(y - 4) + "\" r=\"3\" fill=\"" + s.colour + "\"/>";
      } else {
        svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(y - 4) + "\" x2=\"" + Number(x + 24) + "\" y2=\"" +
               Number(y - 4) + "\" stroke=\"" + s.colour + "\" stroke-width=\"1.6\"" +
               (s.style == PlotSeries::Style::Dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>";
      }
      svg += "<text x=\"" + Number(x + 30) + "\" y=\"" + Number(y) + "\" class=\"l\">" + HtmlEscaped(s.name) + "</text>";
    }
    svg += "</g>";
  }
  svg += "</svg>";
}

}  // namespace labkit

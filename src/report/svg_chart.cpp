/*
 * Turns the chart descriptions into SVG markup strings for the report page: a line chart, grouped
 * bars and a heat grid. Each renderer first scans its values for the axis top. It then appends to
 * one string in drawing order: the opening from OpenSvg, its axis or labels, its marks, and the
 * closing tag, which each renderer writes itself. Line and bar charts draw in the fixed frame
 * below, while the heat grid sizes itself from its rows and columns. ShareColor and TextFill share
 * one colour scale.
 */
#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/string_printf.h"
#include "report/markup.h"

namespace qz {
namespace {

// Frame of the line and bar charts in viewBox units. The plot area is 528 wide (600 − 56 − 16) and
// 196 high (280 − 40 − 44), with its baseline at y = 236.
constexpr double kWidth = 600;
constexpr double kHeight = 280;
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 40;
constexpr double kBottom = 44;
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPlotHeight = kHeight - kTop - kBottom;
constexpr int kYTicks = 4;
constexpr std::size_t kMaxXLabels = 6;
constexpr double kLabelCharWidth = 7;
constexpr double kLabelGap = 8;
constexpr std::size_t kMaxMarkers = 60;  // beyond this the line alone reads better
constexpr char kAxisColor[] = "#555";
constexpr char kGridColor[] = "#ddd";

// Drops a trailing ".0": 3 gives "3", 2.5 gives "2.5", 0.04 gives "0".
std::string Num(double value) {
  std::string text = StringPrintf("%.1f", value);
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
    text.resize(text.size() - 2);
  return text;
}

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least `value`.
double RoundUp(double value) {
  // Zero, negatives and NaN (which fails the comparison) give 1. For 37 the power is 10, and 5 ×
  // 10 = 50 is the first step reaching it; 100 gives 100.
  if (!(value > 0))
    return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (step * power >= value)
      return step * power;
  }
  return 10 * power;
}

// An all-missing series with no fixed top gets an axis from 0 to 1.
double AxisTop(double fixed, double data_max) {
  return fixed > 0 ? fixed : RoundUp(data_max);
}

// `more_class`: class names the page styles the picture by, after "chart"; empty for none.
void OpenSvg(std::string& out, double width, double height, const std::string& title,
             const std::string& description, const std::string& more_class = "") {
  // Leaves the <svg> element open for the caller. Width and height equal the viewBox, and the
  // title goes into both aria-label and <title>.
  const std::string css_class = more_class.empty() ? "chart" : "chart " + more_class;
  out += StringPrintf(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"%s\" role=\"img\" "
      "viewBox=\"0 0 %s %s\" width=\"%s\" height=\"%s\" aria-label=\"",
      css_class.c_str(), Num(width).c_str(), Num(height).c_str(), Num(width).c_str(),
      Num(height).c_str());
  AppendEscaped(out, title);
  out += "\"><title>";
  AppendEscaped(out, title);
  out += "</title><desc>";
  AppendEscaped(out, description);
  out += "</desc>";
}

// `extra` is pasted into the tag as it is, so it must start with a space; only `text` is escaped.
void Text(std::string& out, double x, double y, const char* anchor, const std::string& text,
          const char* extra = "") {
  out += StringPrintf("<text x=\"%s\" y=\"%s\" text-anchor=\"%s\"%s>", Num(x).c_str(),
                      Num(y).c_str(), anchor, extra);
  AppendEscaped(out, text);
  out += "</text>";
}

// Horizontal grid lines with their labels, from 0 to `top`.
void YAxis(std::string& out, double top, const std::string& unit) {
  out += "<g class=\"axis\" font-size=\"12\">";
  // Five lines at 0, ¼, ½, ¾ and all of `top`. With top 50 they read 0, 12.5, 25, 37.5 and 50,
  // stepping 49 units up from 236 to 40. Only the first line, the baseline, takes the axis colour.
  for (int i = 0; i <= kYTicks; ++i) {
    const double value = top * i / kYTicks;
    const double y = kTop + kPlotHeight - kPlotHeight * i / kYTicks;
    out += StringPrintf("<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"%s\"/>",
                        Num(kLeft).c_str(), Num(y).c_str(), Num(kLeft + kPlotWidth).c_str(),
                        Num(y).c_str(), i == 0 ? kAxisColor : kGridColor);
    Text(out, kLeft - 6, y + 4, "end", Num(value) + unit, " fill=\"#333\"");
  }
  out += "</g>";
}

// A label under the x axis, with the room its text takes.
struct AxisLabel {
  double m_x = 0;
  const char* m_anchor = "middle";
  // Points at the caller's string, which must outlive the label.
  const std::string* m_text = nullptr;
  double m_left = 0;
  double m_right = 0;
};

// The axis' labels are 12 px text, mostly dates: about 7 px a character. Continuation bytes of
// UTF-8 are not characters of their own.
AxisLabel PlacedLabel(double x, const char* anchor, const std::string& text) {
  // Counts bytes not of the form 10xxxxxx: "Mär" is four bytes but three characters, so 21 px.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  const double width = kLabelCharWidth * static_cast<double>(characters);
  const std::string_view side(anchor);
  // A 6-character label (42 px) at x = 320 spans 320–362 for start, 278–320 for end and 299–341
  // for middle.
  const double left = side == "start" ? x : side == "end" ? x - width : x - width / 2;
  return {x, anchor, &text, left, left + width};
}

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

struct Rgb {
  double r, g, b;
};

Rgb ShareRgb(double share) {
  // Orange to light grey to blue: a scale that colour-blind readers can follow too.
  constexpr Rgb kLow{230, 97, 1};
  constexpr Rgb kMid{247, 247, 247};
  constexpr Rgb kHigh{33, 102, 172};
  const double s = Clamp01(share);
  // There are two straight blends meeting at 0.5: t = 2s from orange to grey, then t = 2(s − 0.5)
  // from grey to blue. For example, 0.25 gives (238.5, 172, 123.5).
  const Rgb& from = s < 0.5 ? kLow : kMid;
  const Rgb& to = s < 0.5 ? kMid : kHigh;
  const double t = s < 0.5 ? s * 2 : (s - 0.5) * 2;
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

double Linear(double channel) {
  const double c = channel / 255;
  // sRGB channel to linear light, as in the WCAG relative-luminance formula.
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The text colour with the better contrast on the cell's fill.
const char* TextFill(double share) {
  const Rgb c = ShareRgb(share);
  const double luminance = 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
  constexpr double kDarkText = 0.0168;  // #222
  // These are WCAG contrast ratios, with white's luminance taken as 1. Share 1's blue has
  // luminance about 0.126, which gives about 6.0 against white and 2.6 against #222, so its text
  // is white.
  const double on_white = 1.05 / (luminance + 0.05);
  const double on_dark = (luminance + 0.05) / (kDarkText + 0.05);
  return on_white > on_dark ? " fill=\"#fff\"" : " fill=\"#222\"";
}

}  // namespace

// Channels are rounded: share 0.25 gives (239, 172, 124), "#efac7c".
std::string ShareColor(double share) {
  const Rgb c = ShareRgb(share);
  return StringPrintf("#%02x%02x%02x", static_cast<unsigned>(std::lround(c.r)),
                      static_cast<unsigned>(std::lround(c.g)),
                      static_cast<unsigned>(std::lround(c.b)));
}

std::string RenderLineChart(const LineChart& chart) {
  double data_max = 0;
  for (const auto& v : chart.m_values) {
    if (v)
      data_max = std::max(data_max, *v);
  }
  const double top = AxisTop(chart.m_yMax, data_max);
  const std::size_t n = chart.m_values.size();
  // A single point sits at x = 320. Otherwise points are 528 / (n − 1) apart: with n = 5 they fall
  // at 56, 188, 320, 452 and 584. Values above the top are drawn on the top edge.
  const auto x_of = [n](std::size_t i) {
    return n < 2 ? kLeft + kPlotWidth / 2 : kLeft + kPlotWidth * i / (n - 1);
  };
  const auto y_of = [top](double v) {
    return kTop + kPlotHeight - kPlotHeight * std::clamp(v / top, 0.0, 1.0);
  };

  std::string out;
  OpenSvg(out, kWidth, kHeight, chart.m_title, chart.m_description);
  YAxis(out, top, chart.m_unit);

  out += "<g class=\"axis\" font-size=\"12\" fill=\"#333\">";
  // The step is n / 6 rounded up. With 20 points it is 4, giving ticks 0, 4, 8, 12, 16 and then
  // 19. Ticks stop at the last point that has a label.
  const std::size_t step = std::max<std::size_t>(1, (n + kMaxXLabels - 1) / kMaxXLabels);
  // Every step-th point has its label, and the last one too, so that the axis shows where the
  // series ends.
  const std::size_t labelled = std::min(n, chart.m_xLabels.size());
  std::vector<std::size_t> ticks;
  for (std::size_t i = 0; i < labelled; i += step)
    ticks.push_back(i);
  if (!ticks.empty() && ticks.back() != labelled - 1)
    ticks.push_back(labelled - 1);
  std::vector<AxisLabel> labels;
  for (const std::size_t i : ticks) {
    // The labels at the two ends of the axis keep inside the chart: the first one starts at its
    // point, the last one ends at it.
    const char* anchor = n < 2 ? "middle" : i == 0 ? "start" : i == n - 1 ? "end" : "middle";
    const AxisLabel label = PlacedLabel(x_of(i), anchor, chart.m_xLabels[i]);
    // A label that would run into the one before it is left out, except the axis' last one:
    // the latest date matters more than the one before it.
    if (!labels.empty() && label.m_left < labels.back().m_right + kLabelGap) {
      // An overlapping label is dropped, unless it belongs to the last point and two or more
      // labels are already kept. In that case it replaces the one before it, so the first label is
      // never removed.
      if (i != n - 1 || labels.size() < 2)
        continue;
      labels.pop_back();
    }
    labels.push_back(label);
  }
  for (const AxisLabel& label : labels)
    Text(out, label.m_x, kTop + kPlotHeight + 18, label.m_anchor, *label.m_text);
  out += "</g>";

  // One path; a missing value lifts the pen.
  std::string path;
  bool pen_down = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!chart.m_values[i]) {
      pen_down = false;
      continue;
    }
    // A value after a gap starts a subpath with M, and the others continue it with L. Values {5,
    // missing, 7, 8} give "M x0 y0 M x2 y2 L x3 y3", so point 0 alone draws no line.
    path += StringPrintf("%c%s %s ", pen_down ? 'L' : 'M', Num(x_of(i)).c_str(),
                         Num(y_of(*chart.m_values[i])).c_str());
    pen_down = true;
  }
  if (!path.empty()) {
    path.pop_back();
    out += StringPrintf(
        "<path class=\"series\" d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.5\" "
        "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>",
        path.c_str(), EscapeMarkup(chart.m_color).c_str());
  }
  // Markers show single points (which a line cannot) and carry a tooltip each.
  if (n <= kMaxMarkers) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!chart.m_values[i])
        continue;
      out += StringPrintf(
          "<circle class=\"point\" cx=\"%s\" cy=\"%s\" r=\"4\" fill=\"%s\" "
          "stroke=\"#fff\" stroke-width=\"1.5\">",
          Num(x_of(i)).c_str(), Num(y_of(*chart.m_values[i])).c_str(),
          EscapeMarkup(chart.m_color).c_str());
      // Points beyond m_pointTitles get a marker without a tooltip.
      if (i < chart.m_pointTitles.size()) {
        out += "<title>";
        AppendEscaped(out, chart.m_pointTitles[i]);
        out += "</title>";
      }
      out += "</circle>";
    }
  }
  // The path is empty when no value is present, including when there are no points at all.
  if (path.empty()) {
    Text(out, kLeft + kPlotWidth / 2, kTop + kPlotHeight / 2, "middle", "No data yet",
         " font-size=\"14\" fill=\"#555\"");
  }
  out += "</svg>";
  return out;
}

std::string RenderBarChart(const BarChart& chart) {
  double data_max = 0;
  for (const auto& group : chart.m_values) {
    for (const auto& v : group) {
      if (v)
        data_max = std::max(data_max, *v);
    }
  }
  // Groups come from the labels and series from the names. m_values is read only where both
  // indexes fit, so short rows just leave bars out.
  const double top = AxisTop(chart.m_yMax, data_max);
  const std::size_t groups = chart.m_groupLabels.size();
  const std::size_t series = chart.m_seriesNames.size();
  // Bars fill the middle 70% of each group's slice. With 4 groups and 2 series a group is 132 wide
  // and a bar 46.2, the first starting at 75.8.
  const double group_width = groups == 0 ? kPlotWidth : kPlotWidth / groups;
  const double bar_width = series == 0 ? 0 : group_width * 0.7 / series;

  std::string out;
  OpenSvg(out, kWidth, kHeight, chart.m_title, chart.m_description);
  YAxis(out, top, chart.m_unit);

  // Legend along the top.
  out += "<g class=\"legend\" font-size=\"12\" fill=\"#333\">";
  double legend_x = kLeft;
  for (std::size_t s = 0; s < series; ++s) {
    const std::string color = s < chart.m_seriesColors.size() ? chart.m_seriesColors[s] : "#888";
    out += StringPrintf("<rect x=\"%s\" y=\"12\" width=\"12\" height=\"12\" fill=\"%s\"/>",
                        Num(legend_x).c_str(), EscapeMarkup(color).c_str());
    Text(out, legend_x + 16, 22, "start", chart.m_seriesNames[s]);
    // The advance counts bytes of the name, at 7 each, plus 30 for the swatch and gaps.
    legend_x += 30 + 7.0 * static_cast<double>(chart.m_seriesNames[s].size());
  }
  out += "</g>";

  out += "<g font-size=\"12\">";
  for (std::size_t g = 0; g < groups; ++g) {
    const double group_left = kLeft + group_width * g + group_width * 0.15;
    Text(out, kLeft + group_width * (g + 0.5), kTop + kPlotHeight + 18, "middle",
         chart.m_groupLabels[g], " fill=\"#333\" font-size=\"13\"");
    bool any = false;
    for (std::size_t s = 0; s < series; ++s) {
      const double* value =
          g < chart.m_values.size() && s < chart.m_values[g].size() && chart.m_values[g][s]
              ? &*chart.m_values[g][s]
              : nullptr;
      if (!value)
        continue;
      any = true;
      const double height = kPlotHeight * std::clamp(*value / top, 0.0, 1.0);
      const double x = group_left + bar_width * s;
      const double y = kTop + kPlotHeight - height;
      const std::string color = s < chart.m_seriesColors.size() ? chart.m_seriesColors[s] : "#888";
      const std::string label = Num(*value) + chart.m_unit;
      // Each bar is drawn 1 unit in from each side of its slot so that neighbours keep a gap. Its
      // value label sits 4 units above it.
      out += StringPrintf(
          "<rect class=\"bar\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"%s\">"
          "<title>",
          Num(x + 1).c_str(), Num(y).c_str(), Num(bar_width - 2).c_str(), Num(height).c_str(),
          EscapeMarkup(color).c_str());
      AppendEscaped(out, chart.m_groupLabels[g] + ", " + chart.m_seriesNames[s] + ": " + label);
      out += "</title></rect>";
      Text(out, x + bar_width / 2, y - 4, "middle", label, " fill=\"#222\"");
    }
    // A group with no value at all gets this note instead of bars.
    if (!any) {
      Text(out, kLeft + group_width * (g + 0.5), kTop + kPlotHeight - 8, "middle", "not practised",
           " fill=\"#555\"");
    }
  }
  out += "</g></svg>";
  return out;
}

std::string RenderHeatGrid(const HeatGrid& grid) {
  constexpr double kCell = 40;
  constexpr double kLabel = 44;  // room for the axis title and the labels
  const std::size_t rows = grid.m_rowLabels.size();
  const std::size_t columns = grid.m_columnLabels.size();
  // With 3 rows and 5 columns the grid is 252 wide. The legend starts at 44 + 120 + 16 = 180, and
  // the whole grid is 224 high.
  const double legend_top = kLabel + kCell * rows + 16;
  const double width = kLabel + kCell * columns + 8;
  const double height = legend_top + 44;

  std::string out;
  OpenSvg(out, width, height, grid.m_title, grid.m_description, grid.m_moreClass);
  out += "<g font-size=\"12\" fill=\"#333\">";
  Text(out, kLabel + kCell * columns / 2, 14, "middle", grid.m_columnAxis, " font-weight=\"bold\"");
  // Rotated about its own anchor, the row title reads upwards beside the row labels.
  Text(out, 14, kLabel + kCell * rows / 2, "middle", grid.m_rowAxis,
       StringPrintf(" font-weight=\"bold\" transform=\"rotate(-90 14 %s)\"",
                    Num(kLabel + kCell * rows / 2).c_str())
           .c_str());
  for (std::size_t c = 0; c < columns; ++c) {
    Text(out, kLabel + kCell * (c + 0.5), kLabel - 8, "middle", grid.m_columnLabels[c]);
  }
  for (std::size_t r = 0; r < rows; ++r) {
    Text(out, kLabel - 8, kLabel + kCell * (r + 0.5) + 4, "end", grid.m_rowLabels[r]);
  }
  out += "</g><g font-size=\"12\">";
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      // Cell (1, 2) of a 5-column grid is index 7. A cell beyond m_values shows grey, as not
      // asked.
      const std::size_t i = r * columns + c;
      // A pointer, not a copy of the optional: g++ 12 misreads copied optionals as unset.
      const double* value =
          i < grid.m_values.size() && grid.m_values[i] ? &*grid.m_values[i] : nullptr;
      const double x = kLabel + kCell * c;
      const double y = kLabel + kCell * r;
      const std::string fill = value ? ShareColor(*value) : "#e4e4e4";
      out += StringPrintf(
          "<rect class=\"cell\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"%s\" "
          "stroke=\"#fff\" stroke-width=\"2\">",
          Num(x).c_str(), Num(y).c_str(), Num(kCell).c_str(), Num(kCell).c_str(), fill.c_str());
      if (i < grid.m_cellTitles.size()) {
        out += "<title>";
        AppendEscaped(out, grid.m_cellTitles[i]);
        out += "</title>";
      }
      out += "</rect>";
      if (value) {
        // Written as a whole percentage: 0.756 becomes "76".
        Text(out, x + kCell / 2, y + kCell / 2 + 4, "middle",
             StringPrintf("%.0f", std::round(*value * 100)), TextFill(*value));
      }
    }
  }
  out += "</g>";
  // Legend: the scale in five steps and the colour of facts not asked.
  out += "<g font-size=\"12\" fill=\"#333\">";
  Text(out, kLabel, legend_top + 12, "start", "Right answers:");
  double x = kLabel + 96;
  // The swatches are 32 apart from x = 140, so x ends at 300 and the grey swatch sits at 314.
  for (int step = 0; step <= 4; ++step) {
    const double share = step / 4.0;
    out += StringPrintf("<rect x=\"%s\" y=\"%s\" width=\"30\" height=\"16\" fill=\"%s\"/>",
                        Num(x).c_str(), Num(legend_top).c_str(), ShareColor(share).c_str());
    Text(out, x + 15, legend_top + 30, "middle", StringPrintf("%d%%", step * 25));
    x += 32;
  }
  out += StringPrintf("<rect x=\"%s\" y=\"%s\" width=\"16\" height=\"16\" fill=\"#e4e4e4\"/>",
                      Num(x + 14).c_str(), Num(legend_top).c_str());
  Text(out, x + 36, legend_top + 12, "start", "not asked");
  out += "</g></svg>";
  return out;
}

}  // namespace qz

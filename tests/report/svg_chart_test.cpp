#include "report/svg_chart.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/occurrences.h"

namespace qz {
namespace {

using test::Occurrences;

TEST(SvgChartTest, ALineChartBreaksAtMissingValuesAndMarksEachPoint) {
  LineChart chart;
  chart.m_title = "Accuracy <per> session";
  chart.m_description = "text alternative";
  chart.m_yMax = 100;
  chart.m_xLabels = {"a", "b", "c", "d"};
  chart.m_pointTitles = {"one", "two", "three", "four"};
  chart.m_values = {50.0, 100.0, std::nullopt, 0.0};
  const std::string svg = RenderLineChart(chart);
  EXPECT_EQ(1, Occurrences(svg, "<title>Accuracy &lt;per&gt; session</title>"));
  EXPECT_EQ(1, Occurrences(svg, "<desc>text alternative</desc>"));
  EXPECT_EQ(1, Occurrences(svg, "role=\"img\""));
  // Two pieces of line: the first two points joined, the last one alone. The axis runs from
  // 0 at y = 236 to 100 at y = 40; the points from x = 56 to x = 584.
  EXPECT_EQ(1, Occurrences(svg, "d=\"M56 138 L232 40 M584 236\""));
  EXPECT_EQ(3, Occurrences(svg, "class=\"point\""));
  EXPECT_EQ(1, Occurrences(svg, "<title>four</title>"));
  EXPECT_EQ(1, Occurrences(svg, ">100</text>"));
  // The labels at the ends of the axis stay inside the chart: the first starts at its point,
  // the last ends at it.
  EXPECT_EQ(1, Occurrences(svg, "x=\"56\" y=\"254\" text-anchor=\"start\">a</text>"));
  EXPECT_EQ(1, Occurrences(svg, "x=\"584\" y=\"254\" text-anchor=\"end\">d</text>"));
}

// Dates under the axis never run into each other, whatever the number of points; the first and
// the last date are always shown. A date of 10 characters at 12 px is taken as 70 px wide.
TEST(SvgChartTest, DatesUnderTheAxisDoNotOverlap) {
  for (const std::size_t points : {2u, 7u, 12u, 60u, 111u, 250u, 1000u}) {
    SCOPED_TRACE(points);
    LineChart chart;
    for (std::size_t i = 0; i < points; ++i) {
      chart.m_xLabels.push_back("2007-05-" + std::to_string(10 + i % 20));
      chart.m_values.push_back(50.0);
    }
    const std::string svg = RenderLineChart(chart);
    const std::regex label_re(
        "<text x=\"([0-9.]+)\" y=\"254\" text-anchor=\"(\\w+)\">([^<]*)</text>");
    std::vector<std::pair<double, double>> spans;
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label_re);
         it != std::sregex_iterator(); ++it) {
      const double x = std::stod((*it)[1]);
      const std::string anchor = (*it)[2];
      const double left = anchor == "start" ? x : anchor == "end" ? x - 70 : x - 35;
      spans.emplace_back(left, left + 70);
      texts.push_back((*it)[3]);
    }
    ASSERT_GE(spans.size(), 2u);
    EXPECT_EQ(chart.m_xLabels.front(), texts.front());
    EXPECT_EQ(chart.m_xLabels.back(), texts.back());
    for (std::size_t i = 1; i < spans.size(); ++i)
      EXPECT_LE(spans[i - 1].second, spans[i].first) << "label " << i << " overlaps the one before";
  }
}

TEST(SvgChartTest, AnEmptyLineChartSaysSo) {
  LineChart chart;
  chart.m_values = {std::nullopt};
  EXPECT_EQ(1, Occurrences(RenderLineChart(chart), "No data yet"));
}

TEST(SvgChartTest, TheAxisRoundsUpToAReadableTop) {
  LineChart chart;
  chart.m_unit = " s";
  chart.m_values = {3.2, 7.1};
  EXPECT_EQ(1, Occurrences(RenderLineChart(chart), ">10 s</text>"));
}

TEST(SvgChartTest, BarsCarryTheirValuesAndGroupsWithoutDataAreMarked) {
  BarChart chart;
  chart.m_yMax = 100;
  chart.m_unit = "%";
  chart.m_seriesNames = {"right", "time-outs"};
  chart.m_seriesColors = {"#0072b2", "#d55e00"};
  chart.m_groupLabels = {"Addition", "Division"};
  chart.m_values = {{80.0, 5.0}, {std::nullopt, std::nullopt}};
  const std::string svg = RenderBarChart(chart);
  EXPECT_EQ(2, Occurrences(svg, "class=\"bar\""));
  EXPECT_EQ(1, Occurrences(svg, ">80%</text>"));
  EXPECT_EQ(1, Occurrences(svg, "<title>Addition, time-outs: 5%</title>"));
  EXPECT_EQ(1, Occurrences(svg, "not practised"));
}

TEST(SvgChartTest, TheGridColoursCellsByShareAndGreysTheUnasked) {
  HeatGrid grid;
  grid.m_rowLabels = {"0", "1"};
  grid.m_columnLabels = {"0", "1"};
  grid.m_values = {0.0, 1.0, std::nullopt, 0.5};
  grid.m_cellTitles = {"a", "b", "c", "d"};
  const std::string svg = RenderHeatGrid(grid);
  EXPECT_EQ(4, Occurrences(svg, "class=\"cell\""));
  EXPECT_EQ(1, Occurrences(svg, "fill=\"" + ShareColor(0) + "\" stroke"));
  EXPECT_EQ(1, Occurrences(svg, "fill=\"#e4e4e4\" stroke"));
  EXPECT_EQ(">100</text>", svg.substr(svg.find(">100</text>"), 11));
  EXPECT_EQ("#e66101", ShareColor(0));
  EXPECT_EQ("#f7f7f7", ShareColor(0.5));
  EXPECT_EQ("#2166ac", ShareColor(1));
  EXPECT_EQ(ShareColor(1), ShareColor(7));  // clamped
}

}  // namespace
}  // namespace qz

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qz {

// Small inline SVG charts for the report page. Every chart is an <svg role="img"> with a
// <title> and a <desc> (its text alternative) and draws in the page's own fonts; all texts
// given here are plain text and are escaped.

// Values over a sequence of points (sessions), joined by a line; a missing value leaves a gap.
struct LineChart {
  std::string m_title;
  std::string m_description;
  std::string m_color = "#0072b2";
  std::string m_unit;                      // appended to axis labels: "%" or " s"
  double m_yMax = 0;                       // top of the axis; 0 picks a round value above the data
  std::vector<std::string> m_xLabels;      // one per point, shown thinned out to fit
  std::vector<std::string> m_pointTitles;  // tooltip per point, may be empty
  std::vector<std::optional<double>> m_values;
};

// Groups of bars side by side, one bar per series in every group, with their values printed.
struct BarChart {
  std::string m_title;
  std::string m_description;
  std::string m_unit;
  double m_yMax = 0;
  std::vector<std::string> m_seriesNames;
  std::vector<std::string> m_seriesColors;
  std::vector<std::string> m_groupLabels;
  std::vector<std::vector<std::optional<double>>> m_values;  // [group][series]
};

// A grid of cells coloured by a share from 0 (orange) to 1 (blue), with the percentage written
// in each cell; a missing value is a grey cell.
struct HeatGrid {
  std::string m_title;
  std::string m_description;
  std::string m_rowAxis;
  std::string m_columnAxis;
  std::vector<std::string> m_rowLabels;
  std::vector<std::string> m_columnLabels;
  std::vector<std::optional<double>> m_values;  // row by row
  std::vector<std::string> m_cellTitles;        // tooltip per cell, row by row
  std::string m_moreClass;  // class names the page styles the grid by, after "chart"
};

std::string RenderLineChart(const LineChart& chart);
std::string RenderBarChart(const BarChart& chart);
std::string RenderHeatGrid(const HeatGrid& grid);

// The fill of a share on the grid's scale, "#rrggbb"; also used for the legend.
std::string ShareColor(double share);

}  // namespace qz

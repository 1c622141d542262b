#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "framed_window.h"
#include "plot_series.h"

namespace Ui {
class PlotWindow;
}
class QChart;
class QChartView;
class QGraphicsPixmapItem;
class QValueAxis;
struct AppState;

// A chart of the series that a tool window hands over: curves (with gaps),
// a shaded area between a curve and the x axis, markers, or a heat map with
// its colour scale. The axes carry ticks and titles and span the data with a
// margin; a legend names the series. "保存图片" writes the chart as a PNG
// file chosen in a file dialog. With nothing drawable the window says so
// instead of showing empty axes. Opened modally over its tool window.
class PlotWindow : public FramedWindow {
 public:
  PlotWindow(AppState& app, const QString& caption, QWidget* parent = nullptr);
  ~PlotWindow() override;

  Ui::PlotWindow& Form() { return *ui_; }
  QChart& Chart() { return *chart_; }
  QChartView& ChartView() { return *view_; }

  void SetAxisTitles(const QString& x, const QString& y);
  // The x axis counts items (0, 1, 2 …): its ticks fall on whole numbers.
  void SetIndexXAxis();
  // One legend entry for all runs of the curve; with points, each point is
  // also marked, and the curve is data the y axis spans whole. Otherwise it
  // is a sampled function: the y axis spans it without its spikes
  // (RobustSpan), and a segment that crosses the whole plot at a pole is
  // left out.
  enum class CurveStyle { Line, LineAndPoints };
  void AddCurve(const QString& name, const std::vector<PlotRun>& runs, CurveStyle style = CurveStyle::Line);
  // The area between each run and its baseline (AxisBaseline) filled.
  void AddShadedArea(const QString& name, const std::vector<PlotRun>& runs);
  enum class MarkerShape { Circle, Square };
  void AddMarkers(const QString& name, const PlotRun& points, MarkerShape shape = MarkerShape::Circle);
  // The image replaces any series: columns along x, rows downward along y.
  void ShowHeatMap(const HeatMap& map);

  // Whether anything finite is drawn; otherwise "没有可绘制的数据" shows.
  bool HasData() const { return hasData_; }
  // Writes the chart as it is shown to a PNG file; false when it cannot.
  bool SaveImage(const QString& path) const;

  // Asks for the file of "保存图片"; an empty name cancels. A file dialog
  // unless replaced.
  using FileNameChooser = std::function<QString(QWidget* parent)>;
  void SetFileNameChooser(FileNameChooser chooser) { chooseFileName_ = std::move(chooser); }

 private:
  void AddRuns(const QString& name, const std::vector<PlotRun>& runs, const QColor& colour);
  // The points always shown whole (markers, baselines), and the points of
  // curves, whose spikes may fall outside the y axis.
  void Include(const PlotRun& points);
  void IncludeCurve(const PlotRun& points);
  // The runs without their non-finite points and cut at poles.
  // span, when given, receives their RobustSpan.
  std::vector<PlotRun> DrawableRuns(const std::vector<PlotRun>& runs, PlotRange* span = nullptr) const;
  void UpdateAxes();
  void PlaceHeatMapImage();
  void SaveImageAs();

  AppState& app_;
  std::unique_ptr<Ui::PlotWindow> ui_;
  QChart* chart_ = nullptr;
  QChartView* view_ = nullptr;
  QValueAxis* xAxis_ = nullptr;
  QValueAxis* yAxis_ = nullptr;
  std::vector<double> xs_;
  std::vector<double> ys_;
  std::vector<double> curveYs_;
  bool indexXAxis_ = false;
  int colourIndex_ = 0;
  bool hasData_ = false;
  QGraphicsPixmapItem* heatMapItem_ = nullptr;
  QImage heatMapImage_;
  FileNameChooser chooseFileName_;
};

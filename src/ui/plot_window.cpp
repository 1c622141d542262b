/*
 * A dialog that plots curves, shaded areas, markers or a heat map on one QChart with shared value
 * axes, and saves the view as a PNG. Each Add call makes its series in the next colour, attaches
 * them to both axes, records their finite points in xs_, ys_ or curveYs_ and ends with UpdateAxes.
 * UpdateAxes shows the chart or the no-data label and refits ranges and tick steps. Data and
 * marker y values are fitted whole, while sampled curves add only their RobustSpan. ShowHeatMap
 * instead fixes the axes to the map and draws it as an image over the plot area, after which
 * UpdateAxes leaves the ranges alone.
 */
#include "plot_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QColorAxis>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPixmap>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app_state.h"
#include "ui_plot_window.h"

namespace {

// The colours of the series, in the order they are added.
const QColor kSeriesColours[] = {QColor(31, 105, 170), QColor(205, 60, 40), QColor(40, 150, 70),
                                 QColor(140, 90, 180)};

QColor SeriesColour(int index) {
  constexpr int count = static_cast<int>(std::size(kSeriesColours));
  // Colours wrap: index 5 gives the second colour again.
  return kSeriesColours[index % count];
}

QList<QPointF> ToQtPoints(const PlotRun& run) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(run.size()));
  for (const PlotPoint& point : run) points.append(QPointF(point.x, point.y));
  return points;
}

QString ChooseFileByDialog(QWidget* parent) {
  // An empty string means the dialog was cancelled, and SaveImageAs then stops.
  return QFileDialog::getSaveFileName(parent, "保存图片", QString(), "PNG 图片 (*.png)");
}

}  // namespace

PlotWindow::PlotWindow(AppState& app, const QString& caption, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::PlotWindow>()),
      chooseFileName_(ChooseFileByDialog) {
  ui_->setupUi(this);
  ui_->标签1->setText(caption);
  setWindowTitle(caption);
  SetUpFrame(ui_->标签1, true);

  chart_ = new QChart;
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->setBackgroundRoundness(0);
  xAxis_ = new QValueAxis;
  yAxis_ = new QValueAxis;
  // Dynamic ticks anchored at 0 put labels at whole multiples of the interval, which UpdateAxes
  // sets.
  for (QValueAxis* axis : {xAxis_, yAxis_}) {
    axis->setLabelFormat("%.6g");
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setMinorTickCount(1);
  }
  chart_->addAxis(xAxis_, Qt::AlignBottom);
  chart_->addAxis(yAxis_, Qt::AlignLeft);
  SetAxisTitles("x", "y");

  // The view fills 图形区 through a zero-margin layout.
  view_ = new QChartView(chart_, ui_->图形区);
  view_->setRenderHint(QPainter::Antialiasing);
  auto* layout = new QVBoxLayout(ui_->图形区);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // With no data yet, this shows the no-data label and disables saving.
  UpdateAxes();

  connect(ui_->保存图片按钮, &QPushButton::clicked, this, &PlotWindow::SaveImageAs);
  connect(ui_->关闭按钮, &QPushButton::clicked, this, &QDialog::reject);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::SetAxisTitles(const QString& x, const QString& y) {
  xAxis_->setTitleText(x);
  yAxis_->setTitleText(y);
}

void PlotWindow::SetIndexXAxis() {
  indexXAxis_ = true;
  // Whole-number labels with no minor ticks, and UpdateAxes keeps the step at least 1.
  xAxis_->setLabelFormat("%.0f");
  xAxis_->setMinorTickCount(0);
  UpdateAxes();
}

std::vector<PlotRun> PlotWindow::DrawableRuns(const std::vector<PlotRun>& runs, PlotRange* span) const {
  std::vector<PlotRun> finite;
  std::vector<double> ys;
  for (const PlotRun& run : runs) {
    finite.push_back(FinitePoints(run));
    for (const PlotPoint& point : finite.back()) ys.push_back(point.y);
  }
  // A single span over the y values of all runs decides where poles are cut; without a span
  // nothing is drawn.
  const std::optional<PlotRange> robust = RobustSpan(ys);
  if (!robust) return {};
  if (span) *span = *robust;
  return CutAtPoles(finite, *robust);
}

void PlotWindow::AddCurve(const QString& name, const std::vector<PlotRun>& runs, CurveStyle style) {
  // The colour index advances even when no run turns out drawable.
  const QColor colour = SeriesColour(colourIndex_++);
  // Marked points are data, shown whole like markers; a plain line is a
  // sampled function, which may have poles.
  const bool data = style == CurveStyle::LineAndPoints;
  std::vector<PlotRun> drawable;
  if (data) {
    for (const PlotRun& run : runs) drawable.push_back(FinitePoints(run));
  } else {
    drawable = DrawableRuns(runs);
  }
  bool first = true;
  // Each non-empty run becomes its own series with the same name, pen and colour, so gaps between
  // runs stay undrawn.
  for (const PlotRun& finite : drawable) {
    if (finite.empty()) continue;
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 2));
    series->setPointsVisible(style == CurveStyle::LineAndPoints);
    series->append(ToQtPoints(finite));
    chart_->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
    // One legend entry stands for every run of the curve.
    if (!first) chart_->legend()->markers(series).front()->setVisible(false);
    first = false;
    // Data points are fitted whole; curve points reach the y range only through RobustSpan.
    if (data) Include(finite);
    else IncludeCurve(finite);
  }
  UpdateAxes();
}

void PlotWindow::AddShadedArea(const QString& name, const std::vector<PlotRun>& runs) {
  QColor colour = SeriesColour(colourIndex_++);
  // An alpha of 80 out of 255 keeps the area translucent over other series.
  colour.setAlpha(80);
  bool first = true;
  PlotRange span;
  for (const PlotRun& finite : DrawableRuns(runs, &span)) {
    if (finite.empty()) continue;
    auto* upper = new QLineSeries;
    // The upper edge passes through HeldNearSpan with the same span DrawableRuns used, and the
    // lower edge is AxisBaseline of the run.
    upper->append(ToQtPoints(HeldNearSpan(finite, span)));
    const PlotRun baseline = AxisBaseline(finite);
    auto* lower = new QLineSeries;
    lower->append(ToQtPoints(baseline));
    auto* area = new QAreaSeries(upper, lower);
    // Parenting the edge series to the area ties their deletion to it.
    upper->setParent(area);
    lower->setParent(area);
    area->setName(name);
    area->setBrush(colour);
    area->setPen(Qt::NoPen);
    chart_->addSeries(area);
    area->attachAxis(xAxis_);
    area->attachAxis(yAxis_);
    if (!first) chart_->legend()->markers(area).front()->setVisible(false);
    first = false;
    IncludeCurve(finite);
    // The baseline is fitted whole, while the curve adds only its robust span.
    Include(baseline);
  }
  UpdateAxes();
}

void PlotWindow::AddMarkers(const QString& name, const PlotRun& points, MarkerShape shape) {
  const PlotRun finite = FinitePoints(points);
  auto* series = new QScatterSeries;
  series->setName(name);
  series->setColor(SeriesColour(colourIndex_++));
  series->setBorderColor(Qt::black);
  // Squares are drawn larger, at 12 against 9 for circles.
  if (shape == MarkerShape::Square) {
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(12);
  } else {
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(9);
  }
  series->append(ToQtPoints(finite));
  chart_->addSeries(series);
  series->attachAxis(xAxis_);
  series->attachAxis(yAxis_);
  Include(finite);
  UpdateAxes();
}

void PlotWindow::ShowHeatMap(const HeatMap& map) {
  // An empty map changes nothing, so the no-data label stays.
  if (map.rows == 0 || map.columns == 0) return;
  const int rows = static_cast<int>(map.rows);
  const int columns = static_cast<int>(map.columns);
  // An indexed image stores one level byte per element, and the 256-entry table turns it into
  // HeatColourOf that level.
  heatMapImage_ = QImage(columns, rows, QImage::Format_Indexed8);
  QList<QRgb> colourTable;
  for (int level = 0; level < 256; ++level) {
    const HeatColour colour = HeatColourOf(static_cast<std::uint8_t>(level));
    colourTable.append(qRgb(colour.red, colour.green, colour.blue));
  }
  heatMapImage_.setColorTable(colourTable);
  for (int row = 0; row < rows; ++row) {
    uchar* line = heatMapImage_.scanLine(row);
    for (int column = 0; column < columns; ++column)
      line[column] = map.levels[static_cast<std::size_t>(row) * map.columns + static_cast<std::size_t>(column)];
  }

  // Every element is a unit square centred on its column and row; row 1 on top.
  xAxis_->setRange(map.columnRange.low, map.columnRange.high);
  yAxis_->setRange(map.rowRange.low, map.rowRange.high);
  yAxis_->setReverse(true);
  for (QValueAxis* axis : {xAxis_, yAxis_}) {
    axis->setGridLineVisible(false);
    axis->setMinorTickCount(0);
    axis->setLabelFormat("%.0f");
    axis->setTickAnchor(1);  // rows and columns count from 1
  }
  // Ticks step by the map's row and column steps, from anchor 1.
  xAxis_->setTickInterval(map.columnStep);
  yAxis_->setTickInterval(map.rowStep);

  // The colour scale beside the image: the magnitudes from the smallest to the largest.
  auto* scale = new QColorAxis;
  QLinearGradient gradient;
  for (const HeatColourStop& stop : HeatColourStops())
    gradient.setColorAt(stop.position, QColor(stop.colour.red, stop.colour.green, stop.colour.blue));
  scale->setGradient(gradient);
  scale->setRange(map.lowest, map.highest);
  scale->setTickCount(5);
  scale->setTitleText("幅值");
  // The scale's axis line is never placed and would paint a dot at the
  // chart's corner; the gradient bar marks the axis anyway.
  scale->setLineVisible(false);
  // The colour scale sits to the right, spanning lowest to highest magnitude.
  chart_->addAxis(scale, Qt::AlignRight);
  // The axes show only with a series attached; this one has no points.
  auto* anchor = new QLineSeries;
  chart_->addSeries(anchor);
  anchor->attachAxis(xAxis_);
  anchor->attachAxis(yAxis_);
  anchor->attachAxis(scale);
  // The only series is the empty anchor, so a legend would show nothing useful.
  chart_->legend()->hide();

  // The pixmap item is a child of the chart, stacked above siblings with lower z.
  heatMapItem_ = new QGraphicsPixmapItem(chart_);
  heatMapItem_->setZValue(1);
  heatMapItem_->setVisible(false);  // until it has its place
  // Every change of the plot area, such as a resize, re-scales and moves the image.
  connect(chart_, &QChart::plotAreaChanged, this, &PlotWindow::PlaceHeatMapImage);
  // No points go through Include, so data is marked here.
  hasData_ = true;
  UpdateAxes();
  PlaceHeatMapImage();
}

void PlotWindow::PlaceHeatMapImage() {
  if (!heatMapItem_) return;
  const QRectF area = chart_->plotArea();
  const QSize size = area.size().toSize();
  // Before the chart is laid out the area can be empty, and the item then stays hidden.
  if (size.isEmpty()) return;
  heatMapItem_->setPixmap(
      QPixmap::fromImage(heatMapImage_.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  heatMapItem_->setPos(area.topLeft());
  heatMapItem_->setVisible(true);
}

void PlotWindow::Include(const PlotRun& points) {
  for (const PlotPoint& point : points) {
    xs_.push_back(point.x);
    ys_.push_back(point.y);
  }
  if (!points.empty()) hasData_ = true;
}

// Curve y values are kept apart in curveYs_, so UpdateAxes can fit them by their robust span only.
void PlotWindow::IncludeCurve(const PlotRun& points) {
  for (const PlotPoint& point : points) {
    xs_.push_back(point.x);
    curveYs_.push_back(point.y);
  }
  if (!points.empty()) hasData_ = true;
}

void PlotWindow::UpdateAxes() {
  ui_->图形区->setVisible(hasData_);
  ui_->无数据标签->setVisible(!hasData_);
  ui_->保存图片按钮->setEnabled(hasData_);
  // The visibility updates above still apply to a heat map.
  if (heatMapItem_) return;  // the image's axes are fixed
  const std::optional<PlotRange> x = RangeWithMargin(xs_, kPlotMargin);
  // E.g. data ys {1, 2} and a curve span of −3..5 give shownYs {1, 2, −3, 5}, and RangeWithMargin
  // adds the margin.
  std::vector<double> shownYs = ys_;
  if (const std::optional<PlotRange> curves = RobustSpan(curveYs_)) {
    shownYs.push_back(curves->low);
    shownYs.push_back(curves->high);
  }
  const std::optional<PlotRange> y = RangeWithMargin(shownYs, kPlotMargin);
  // Labels at round values, at most 8 steps across each axis.
  constexpr int kMaxTickSteps = 8;
  if (x) {
    xAxis_->setRange(x->low, x->high);
    // A step of at least 1 is a whole number: 1, 2 or 5 times a power of ten.
    const double step = NiceTickStep(*x, kMaxTickSteps);
    // On an index axis a step below 1 is raised to 1, so the "%.0f" labels never repeat.
    xAxis_->setTickInterval(indexXAxis_ ? std::max(step, 1.0) : step);
  }
  if (y) {
    yAxis_->setRange(y->low, y->high);
    yAxis_->setTickInterval(NiceTickStep(*y, kMaxTickSteps));
  }
}

bool PlotWindow::SaveImage(const QString& path) const {
  // The grab renders the view as shown on screen, and false means the PNG could not be written.
  return view_->grab().save(path, "PNG");
}

void PlotWindow::SaveImageAs() {
  QString path = chooseFileName_(this);
  if (path.isEmpty()) return;
  // "plot" becomes "plot.png", while "plot.PNG" is kept as it is.
  if (!path.endsWith(".png", Qt::CaseInsensitive)) path += ".png";
  if (!SaveImage(path)) app_.messages.Show("图片保存失败", MessageIcon::Warning);
}

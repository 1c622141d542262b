// The plot window: series, axes, the heat map, the empty note and saving.
#include "plot_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QColorAxis>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "plot_series.h"
#include "tool_window_testing.h"
#include "ui_plot_window.h"
#include "window_test.h"

namespace {

// NaN marks a coordinate that cannot be drawn; the empty-data test feeds a run in which every
// point has one.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Each test gets a fresh PlotWindow built on the shared app with the caption 测试图形, which
// CaptionAndFrame reads back from 标签1.
class PlotWindowTest : public WindowTest {
 protected:
  PlotWindowTest() : window(app, "测试图形") {}

  // Waits for the window to be exposed and then drains the event queue, so layout and painting are
  // done before a test grabs pixels or reads geometry; grabbing earlier could give a blank or
  // wrongly sized image.
  void Show() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
  }
  // Takes the first axis of that orientation; in the heat-map test the vertical list also holds a
  // colour axis, so that test searches the list itself.
  QValueAxis* Axis(Qt::Orientation orientation) {
    return qobject_cast<QValueAxis*>(window.Chart().axes(orientation).front());
  }
  // Series of the asked type, in the order they were added to this fixture's chart.
  template <typename Series>
  QList<Series*> SeriesOf() {
    QList<Series*> found;
    for (QAbstractSeries* series : window.Chart().series())
      if (auto* typed = qobject_cast<Series*>(series)) found.append(typed);
    return found;
  }
  // The view as it is drawn, and where a data point lands in it.
  QImage Rendered() { return window.ChartView().grab().toImage(); }
  // mapToPosition gives chart-item coordinates; going through the scene into the view gives the
  // pixel in the same frame as the grab in Rendered, so the two can be compared directly.
  QPoint PositionOf(QPointF point, QAbstractSeries* series) {
    const QPointF scene = window.Chart().mapToPosition(point, series);
    return window.ChartView().mapFromScene(window.Chart().mapToScene(scene));
  }

  PlotWindow window;
};

TEST_F(PlotWindowTest, CaptionAndFrame) {
  Show();
  EXPECT_EQ(window.Form().标签1->text(), "测试图形");
  EXPECT_EQ(window.size(), QSize(640, 480));
  EXPECT_EQ(window.Form().保存图片按钮->text(), "保存图片");
  // Closing through 关闭 must hide the window and end it as rejected.
  Click(window.Form().关闭按钮);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

// Three inputs with nothing drawable: an empty curve, a run whose every point has a NaN
// coordinate, and an empty marker set.
TEST_F(PlotWindowTest, NothingToDrawSaysSoInsteadOfEmptyAxes) {
  window.AddCurve("曲线", {});
  window.AddCurve("曲线", {{{kNan, 1}, {2, kNan}}});
  window.AddMarkers("点", {});
  Show();
  EXPECT_FALSE(window.HasData());
  EXPECT_TRUE(window.Form().无数据标签->isVisible());
  EXPECT_EQ(window.Form().无数据标签->text(), "没有可绘制的数据");
  EXPECT_FALSE(window.Form().图形区->isVisible());
  EXPECT_FALSE(window.Form().保存图片按钮->isEnabled());
}

TEST_F(PlotWindowTest, AxesSpanTheDataWithAMarginAndCarryTheirTitles) {
  window.SetAxisTitles("自变量", "函数值");
  window.AddMarkers("数据点", {{0, 0}, {10, 20}});
  window.AddCurve("曲线", {{{2, -20}, {4, 5}}});
  Show();
  EXPECT_TRUE(window.HasData());
  EXPECT_TRUE(window.Form().图形区->isVisible());
  EXPECT_FALSE(window.Form().无数据标签->isVisible());
  QValueAxis* x = Axis(Qt::Horizontal);
  QValueAxis* y = Axis(Qt::Vertical);
  EXPECT_EQ(x->titleText(), "自变量");
  EXPECT_EQ(y->titleText(), "函数值");
  // The expected bounds amount to a margin of one twentieth of the span on each side: x data 0…10
  // span 10, margin 0.5; y data −20…20 span 40, margin 2.
  EXPECT_DOUBLE_EQ(x->min(), -0.5);
  EXPECT_DOUBLE_EQ(x->max(), 10.5);
  EXPECT_DOUBLE_EQ(y->min(), -22);
  EXPECT_DOUBLE_EQ(y->max(), 22);
  // Labels at round values: every 2 along x (−0.5 … 10.5), every 10 along y (−22 … 22).
  EXPECT_EQ(x->tickType(), QValueAxis::TicksDynamic);
  // Dynamic ticks anchored at 0 put labels on round values rather than on the padded bounds.
  EXPECT_EQ(x->tickAnchor(), 0);
  EXPECT_EQ(x->tickInterval(), 2);
  EXPECT_EQ(y->tickInterval(), 10);
  EXPECT_TRUE(window.Chart().legend()->isVisible());
}

TEST_F(PlotWindowTest, ACurveWithGapsHasOneLegendEntry) {
  // Three runs become three line series, yet the legend must name the curve once and all runs must
  // share one pen colour.
  window.AddCurve("被积函数", {{{0, 1}, {1, 2}}, {{2, 3}, {3, 1}}, {{4, 0}, {5, 1}}});
  Show();
  const QList<QLineSeries*> runs = SeriesOf<QLineSeries>();
  ASSERT_EQ(runs.size(), 3);
  int visibleMarkers = 0;
  for (QLegendMarker* marker : window.Chart().legend()->markers())
    if (marker->isVisible()) {
      ++visibleMarkers;
      EXPECT_EQ(marker->label(), "被积函数");
    }
  EXPECT_EQ(visibleMarkers, 1);
  EXPECT_EQ(runs[1]->points(), (QList<QPointF>{{2, 3}, {3, 1}}));
  EXPECT_EQ(runs[0]->pen().color(), runs[2]->pen().color());
}

// 1/x over [−1, 1] with a sample next to 0: the y axis fits the curve away
// from the pole, and the pole is a gap between two runs, also in the area.
TEST_F(PlotWindowTest, APoleIsAGapAndLeavesTheAxisToTheCurve) {
  // 512 samples of 1/x over [−1, 1] must come back as one run, so no sample fell on the pole
  // itself.
  std::vector<PlotRun> runs = SampleCurve(
      [](double x, double& y) {
        y = 1 / x;
        return true;
      },
      -1, 1, 512);
  ASSERT_EQ(runs.size(), 1u);
  const auto firstPositive =
      std::find_if(runs[0].begin(), runs[0].end(), [](const PlotPoint& point) { return point.x > 0; });
  // Inserts a near-pole sample just before the first positive x, so the run crosses the pole with
  // a huge value; the window must split the run there and keep that value out of the axis range.
  runs[0].insert(firstPositive, {5.5e-17, 1.8e16});
  window.AddShadedArea("积分面积", runs);
  window.AddCurve("被积函数", runs);
  Show();
  QValueAxis* y = Axis(Qt::Vertical);
  EXPECT_LT(y->max(), 1000);
  EXPECT_GT(y->min(), -1000);
  EXPECT_GT(y->max(), 1);
  EXPECT_LT(y->min(), -1);
  EXPECT_EQ(SeriesOf<QLineSeries>().size(), 2) << "one run on each side of the pole";
  // The spike must also be gone from the area's upper boundary, not only from the curve.
  for (QAreaSeries* area : SeriesOf<QAreaSeries>())
    for (const QPointF& point : area->upperSeries()->points()) EXPECT_LT(std::fabs(point.y()), 1e5);
}

// An index axis counts items: its ticks fall on whole numbers, also over a
// few items.
TEST_F(PlotWindowTest, AnIndexAxisHasWholeNumberTicks) {
  // An index x axis must tick at every whole number from 0, with no minor ticks and integer
  // labels.
  window.SetIndexXAxis();
  window.AddCurve("幅值", {{{0, 3}, {1, 1}, {2, 2}}}, PlotWindow::CurveStyle::LineAndPoints);
  Show();
  QValueAxis* x = Axis(Qt::Horizontal);
  EXPECT_EQ(x->tickInterval(), 1);
  EXPECT_EQ(x->tickAnchor(), 0);
  EXPECT_EQ(x->minorTickCount(), 0);
  EXPECT_EQ(x->labelFormat(), "%.0f");
}

TEST_F(PlotWindowTest, TheShadedAreaLiesBetweenTheCurveAndTheAxis) {
  const PlotRun run{{0, 2}, {1, -1}, {2, 3}};
  window.AddShadedArea("面积", {run});
  Show();
  const QList<QAreaSeries*> areas = SeriesOf<QAreaSeries>();
  ASSERT_EQ(areas.size(), 1);
  EXPECT_EQ(areas[0]->upperSeries()->points(), (QList<QPointF>{{0, 2}, {1, -1}, {2, 3}}));
  // The lower boundary is y = 0 at each of the curve's x values.
  EXPECT_EQ(areas[0]->lowerSeries()->points(), (QList<QPointF>{{0, 0}, {1, 0}, {2, 0}}));
  // The area is filled where the curve lies above the axis, and not beyond.
  const QImage image = Rendered();
  // Points off the grid lines: under the curve, below the axis, above the curve.
  const QColor inside = image.pixelColor(PositionOf({1.8, 1.3}, areas[0]));
  // At x = 1.8 the curve is at −1 + 4 × 0.8 = 2.2, so (1.8, 1.3) lies between axis and curve;
  // (1.8, −0.7) is below the axis and (0.2, 2.3) is above the curve there (1.4), so both must show
  // the same unfilled background.
  const QColor outside = image.pixelColor(PositionOf({1.8, -0.7}, areas[0]));
  EXPECT_NE(inside, outside);
  EXPECT_EQ(outside, image.pixelColor(PositionOf({0.2, 2.3}, areas[0])));
  EXPECT_GT(inside.blue(), inside.red());  // tinted with the area's colour
}

TEST_F(PlotWindowTest, MarkersAreDrawnWhereTheDataAre) {
  const PlotRun points{{1, 1}, {2, 4}, {3, 9}};
  window.AddMarkers("数据点", points);
  window.AddMarkers("插值点", {{2.5, 6}}, PlotWindow::MarkerShape::Square);
  Show();
  const QList<QScatterSeries*> markers = SeriesOf<QScatterSeries>();
  ASSERT_EQ(markers.size(), 2);
  EXPECT_EQ(markers[1]->markerShape(), QScatterSeries::MarkerShapeRectangle);
  const QImage image = Rendered();
  // Each marker centre must carry its series' colour; (1.5, 8) lies far from every marker and must
  // not.
  for (const PlotPoint& point : points)
    EXPECT_EQ(image.pixelColor(PositionOf({point.x, point.y}, markers[0])), markers[0]->color())
        << point.x << ", " << point.y;
  EXPECT_EQ(image.pixelColor(PositionOf({2.5, 6}, markers[1])), markers[1]->color());
  EXPECT_NE(image.pixelColor(PositionOf({1.5, 8}, markers[0])), markers[0]->color());
}

TEST_F(PlotWindowTest, HeatMapPaintsEachElementInTheColourOfItsLevel) {
  // A 2×4 complex matrix whose magnitudes are 0…6 and √50, all distinct, so the eight elements get
  // eight different levels and, per the last check, eight different colours.
  RealArray re = RealArray::Matrix(2, 4);
  RealArray im = RealArray::Matrix(2, 4);
  re.Values() = {0, 1, 2, 3, 4, 5, 6, 7};
  im.Values() = {0, 0, 0, 0, 0, 0, 0, 1};
  const std::optional<HeatMap> map = MagnitudeHeatMap(re, im);
  ASSERT_TRUE(map);
  window.ShowHeatMap(*map);
  Show();
  EXPECT_TRUE(window.HasData());
  QValueAxis* x = Axis(Qt::Horizontal);
  QValueAxis* y = Axis(Qt::Vertical);
  // Rows and columns count from 1, as the lists do.
  EXPECT_DOUBLE_EQ(x->min(), 0.5);
  // Column c (counting from 0) is centred on c + 1, so four columns span 0.5…4.5 and two rows
  // 0.5…2.5.
  EXPECT_DOUBLE_EQ(x->max(), 4.5);
  EXPECT_DOUBLE_EQ(y->min(), 0.5);
  EXPECT_DOUBLE_EQ(y->max(), 2.5);
  EXPECT_TRUE(y->isReverse());  // row 1 on top
  EXPECT_EQ(x->tickType(), QValueAxis::TicksDynamic);
  EXPECT_DOUBLE_EQ(x->tickAnchor(), 1);
  EXPECT_DOUBLE_EQ(y->tickAnchor(), 1);
  EXPECT_DOUBLE_EQ(x->tickInterval(), 1);
  // The colour scale is a second vertical axis; its range must match the map's lowest and highest
  // values.
  const QList<QAbstractAxis*> scales = window.Chart().axes(Qt::Vertical);
  QColorAxis* scale = nullptr;
  for (QAbstractAxis* axis : scales)
    if (auto* colourAxis = qobject_cast<QColorAxis*>(axis)) scale = colourAxis;
  ASSERT_NE(scale, nullptr);
  EXPECT_DOUBLE_EQ(scale->min(), map->lowest);
  EXPECT_DOUBLE_EQ(scale->max(), map->highest);

  // Any series of the chart serves as the reference for mapping data coordinates to pixels.
  QAbstractSeries* anchor = window.Chart().series().front();
  const QImage image = Rendered();
  std::set<QRgb> colours;
  for (std::size_t row = 0; row < 2; ++row)
    for (std::size_t column = 0; column < 4; ++column) {
      // levels is stored row by row, so element (row, column) sits at row × 4 + column.
      const HeatColour expected = HeatColourOf(map->levels[row * 4 + column]);
      // Element (row, column) is centred on column + 1 and row + 1. mapToPosition
      // does not follow the reversed row axis: row + 1 lies where 2 − row would.
      const QColor drawn = image.pixelColor(
          PositionOf({static_cast<double>(column + 1), static_cast<double>(2 - row)}, anchor));
      EXPECT_EQ(drawn, QColor(expected.red, expected.green, expected.blue)) << row << ", " << column;
      colours.insert(drawn.rgb());
    }
  EXPECT_EQ(colours.size(), 8u);
  // Nothing stray at the corner of the chart.
  const QImage whole = window.grab().toImage();
  // The chart area's top-left pixel must match the one two steps inside it.
  const QPoint corner = window.Form().图形区->geometry().topLeft();
  EXPECT_EQ(whole.pixelColor(corner), whole.pixelColor(corner + QPoint(2, 2)));
}

TEST_F(PlotWindowTest, SavingWritesAPngOfTheChartsSize) {
  window.AddMarkers("数据点", {{1, 1}, {2, 4}});
  Show();
  // The chosen name has no suffix, so the window must add .png.
  const QString base = QString::fromStdString((TemporaryDirectory() / "图形").string());
  window.SetFileNameChooser([&](QWidget* parent) {
    EXPECT_EQ(parent, &window);
    return base;
  });
  Click(window.Form().保存图片按钮);
  EXPECT_TRUE(messages.shown.empty());
  QImageReader reader(base + ".png");
  EXPECT_EQ(reader.format(), "png");
  const QImage saved = reader.read();
  ASSERT_FALSE(saved.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(saved.size(), window.ChartView().size());
  // Both images are brought to one pixel format, so only the pixels are compared, not how each
  // image stores them.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Rendered().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PlotWindowTest, SavingKeepsAPngSuffixAndReportsAFailure) {
  window.AddMarkers("数据点", {{1, 1}});
  Show();
  // An upper-case suffix counts as png: the file is written under the given name and no second
  // suffix is added.
  const QString named = QString::fromStdString((TemporaryDirectory() / "a.PNG").string());
  window.SetFileNameChooser([&](QWidget*) { return named; });
  Click(window.Form().保存图片按钮);
  EXPECT_FALSE(QImage(named).isNull());
  EXPECT_FALSE(QFile::exists(named + ".png"));

  window.SetFileNameChooser([&](QWidget*) {
    // A path inside a directory that does not exist makes the write fail, which must show as a
    // warning.
    return QString::fromStdString((TemporaryDirectory() / "无此目录" / "b.png").string());
  });
  Click(window.Form().保存图片按钮);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "图片保存失败");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
}

TEST_F(PlotWindowTest, CancellingTheFileDialogWritesNothing) {
  window.AddMarkers("数据点", {{1, 1}});
  Show();
  // An empty name stands for a cancelled dialog.
  window.SetFileNameChooser([](QWidget*) { return QString(); });
  Click(window.Form().保存图片按钮);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(TemporaryDirectory()));
}

}  // namespace

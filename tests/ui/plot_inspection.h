#pragma once

#include <QAbstractSeries>
#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "plot_window.h"

// Helpers for the tests of the tool windows' "图形" buttons.

// The series of one kind in the plot, in the order they were added.
template <typename Series>
QList<Series*> SeriesOf(PlotWindow& plot) {
  QList<Series*> found;
  for (QAbstractSeries* series : plot.Chart().series())
    if (auto* typed = qobject_cast<Series*>(series)) found.append(typed);
  return found;
}

// The points of every drawn line, run after run; the boundaries of shaded
// areas are left out.
inline QList<QPointF> CurvePoints(PlotWindow& plot) {
  QList<QPointF> points;
  for (QLineSeries* run : SeriesOf<QLineSeries>(plot))
    if (!qobject_cast<QAreaSeries*>(run->parent())) points.append(run->points());
  return points;
}

// Checks that the modal window is a plot window opened modally over owner,
// runs check on it and closes it.
inline void InspectPlot(QWidget* modal, QWidget* owner, const std::function<void(PlotWindow&)>& check) {
  auto* plot = dynamic_cast<PlotWindow*>(modal);
  EXPECT_NE(plot, nullptr);
  if (plot) {
    EXPECT_EQ(plot->parentWidget(), owner);
    EXPECT_TRUE(plot->isModal());
    check(*plot);
  }
  modal->close();
}

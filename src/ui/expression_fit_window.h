#pragma once

#include <memory>
#include <string>

#include "framed_window.h"

namespace Ui {
class ExpressionFitWindow;
}
class NumberListPanel;
struct AppState;

// "算式解析、曲线拟合运算": the definite integral of a typed expression, and
// curve fitting over an x list and a y list (least squares, the value of the
// cubic spline at a point, the coefficient table of the cubic spline).
class ExpressionFitWindow : public FramedWindow {
 public:
  explicit ExpressionFitWindow(AppState& app, QWidget* parent = nullptr);
  ~ExpressionFitWindow() override;

  Ui::ExpressionFitWindow& Form() { return *ui_; }
  NumberListPanel& ListPanel() { return *panel_; }

 private:
  enum class FitMode { LeastSquares, SplineValue, SplineCoefficients };

  void Integrate();
  void ChangeMode(FitMode mode);
  void Compute();
  // The text of one computation; empty when it fails.
  std::string LeastSquaresText() const;
  std::string SplineValueText() const;
  std::string SplineCoefficientsText() const;

  AppState& app_;
  std::unique_ptr<Ui::ExpressionFitWindow> ui_;
  std::unique_ptr<NumberListPanel> panel_;
  FitMode mode_ = FitMode::LeastSquares;
  int xList_ = 0;
  int yList_ = 0;
};

#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QTimer>

#include "expression_parse.h"
#include "real_array.h"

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
  // Whether an integration is running on its worker thread.
  bool Integrating() const { return worker_.joinable(); }

  // Closing the window (by any route) cancels a running integration first.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class FitMode { LeastSquares, SplineValue, SplineCoefficients };

  // "解析": starts an integration, or cancels the one that runs.
  void IntegrateOrCancel();
  void Integrate();
  void CancelIntegration();
  // Shows the pass the worker has reached, or its result once it is done.
  void PollIntegration();
  void FinishIntegration();
  // While an integration runs, every control but "解析" and the close button
  // is locked (the result box is made read-only); unlocking gives back
  // exactly what was enabled before.
  void LockControls();
  void UnlockControls();
  struct IntegralInputs {
    std::string expression;
    double upper = 0;
    double lower = 0;
    double tolerance = 0;
  };
  struct LeastSquaresResult {
    RealArray y;
    RealArray coefficients;
    RealArray estimates;
    RealArray residuals;
    RealArray coefficientErrors;
    double standardError = 0;
    double rSquared = 0;
    double r = 0;
    bool singular = false;
  };

  // The boxes of the integral; a warning and nothing when they are refused.
  std::optional<IntegralInputs> ReadIntegralInputs();
  void PlotIntegrand();
  void ChangeMode(FitMode mode);
  void Compute();
  void PlotFit();
  // The points of the lists: x, and y taken to the count of x.
  RealArray XValues() const;
  RealArray YValues(std::size_t count) const;
  // The number of least-squares coefficients for n points: n − 1 when the
  // "次数" box is empty, d + 1 for a whole number d from 1 to n − 2 in it,
  // nothing otherwise.
  std::optional<std::size_t> CoefficientCount(std::size_t n) const;
  std::optional<LeastSquaresResult> FitLeastSquares() const;
  // The spline table over the points; nothing when there are none.
  std::optional<RealArray> SplineTable() const;
  // The value of the spline at the operation value; nothing outside the knots.
  std::optional<double> SplineValueAtPoint(const RealArray& table) const;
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

  // The running integration: the worker writes the outcome, then raises done_.
  std::thread worker_;
  std::atomic<bool> cancel_ = false;
  std::atomic<int> pass_ = 0;
  std::atomic<bool> done_ = false;
  bool integrated_ = false;
  bool cancelled_ = false;
  double integral_ = 0;
  ExpressionParse::Refusal refusal_;
  QTimer poll_;
  std::vector<QWidget*> locked_;
};

#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QTimer>

#include "expression_parse.h"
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

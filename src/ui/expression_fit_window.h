#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expression_parse.h"
#include "plot_series.h"
#include "real_array.h"

#include "background_work.h"
#include "framed_window.h"

namespace Ui {
class ExpressionFitWindow;
}
class NumberListPanel;
class QLineEdit;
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
  // Whether an integration (of "解析" or "图形") runs in the background.
  bool Integrating() const { return work_ && work_->Running(); }

  // Closing the window (by any route) cancels a running integration first.
  void done(int result) override;

 private:
  enum class FitMode { LeastSquares, SplineValue, SplineCoefficients };

  // "解析" and "图形": start their work, or cancel the work that runs.
  void IntegrateOrCancel();
  void PlotOrCancel();
  void Integrate();
  void ShowIntegral(bool cancelled);
  void ShowIntegrationProgress(int pass);
  // A refused text or a failed integral is said where and why.
  void ShowFailureReason();
  struct IntegralInputs {
    std::string expression;
    double upper = 0;
    double lower = 0;
    double tolerance = 0;
  };
  // Runs on the worker: integrates and keeps the outcome in the members below.
  void IntegrateOnWorker(ExpressionParse& parser, const IntegralInputs& inputs, const std::atomic<bool>& cancel,
                         std::atomic<int>& pass);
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
  // A limit box: an expression without x (pi, 2*3, 1e-3), 0 when empty; a
  // warning naming the box and nothing when it is refused.
  std::optional<double> ReadLimit(const QLineEdit& box, const QString& name);
  void PlotIntegrand();
  void ShowIntegrandPlot();
  void ChangeMode(FitMode mode);
  void Compute();
  void PlotFit();
  // The points of the lists: x, and y taken to the count of x.
  RealArray XValues() const;
  RealArray YValues(std::size_t count) const;
  // The number of least-squares coefficients for n points: n − 1 when the
  // "次数" box is empty, but no more than the fit takes; d + 1 for a whole
  // number d from 1 to n − 2 (and below that limit) in it; nothing otherwise.
  // Each of these steps writes why into why when it gives nothing.
  std::optional<std::size_t> CoefficientCount(std::size_t n, std::string& why) const;
  std::optional<LeastSquaresResult> FitLeastSquares(std::string& why) const;
  // The spline table over the points; nothing when there are none.
  // In the spline modes, a repeated x shows its warning; true when it did.
  bool RefusedRepeatedKnots();
  std::optional<RealArray> SplineTable(std::string& why) const;
  // The value of the spline at the operation value; nothing outside the knots.
  std::optional<double> SplineValueAtPoint(const RealArray& table, std::string& why) const;
  // The text of one computation; empty when it fails.
  std::string LeastSquaresText(std::string& why) const;
  std::string SplineValueText(std::string& why) const;
  std::string SplineCoefficientsText(std::string& why) const;
  // "运算错误" in the result box, and why in a warning.
  void ShowFitError(const std::string& why);

  AppState& app_;
  std::unique_ptr<Ui::ExpressionFitWindow> ui_;
  std::unique_ptr<NumberListPanel> panel_;
  FitMode mode_ = FitMode::LeastSquares;
  int xList_ = 0;
  int yList_ = 0;

  // The outcome of the last integration, written by the background work.
  bool integrated_ = false;
  bool cancelled_ = false;
  double integral_ = 0;
  ExpressionParse::Refusal refusal_;
  std::string failureText_;
  std::vector<PlotRun> integrandRuns_;
  std::unique_ptr<BackgroundWork> work_;
};

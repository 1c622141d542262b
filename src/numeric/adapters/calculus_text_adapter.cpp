/*
 * Checks the calculus window's typed values before handing them to Calculous, turning results into
 * text with NumberToText. IntegrateText and SolveEquationText return their own message or empty
 * text for bad input, while IntegralRefusal and SolveRefusal explain the cases that would reach
 * Calculous and give nothing useful. Each refusal returns empty exactly where its partner returns
 * its own message, so the window shows at most one explanation.
 */
#include "calculus_text_adapter.h"

#include <cmath>
#include <limits>
#include <optional>

#include "calculous.h"
#include "number_text.h"

namespace {

// The whole number a typed value stands for, if any: the value may lie up to
// 1e-7 above a whole number, and a value less than 1e-12 below one counts as
// that number. Negative numbers, not-a-number and numbers beyond the 32-bit
// range are not whole numbers here.
std::optional<std::int32_t> WholeNumber(double value) {
  // Adding 1e-12 lets 2.9999999999995 floor to 3 rather than 2; 3.00000005 floors to 3 and is 5e-8
  // away, so it is accepted as 3.
  const double whole = std::floor(value + 1e-12);
  // The negated comparison also rejects NaN; -1e-13 still gives 0, while 2.99999995 floors to 2,
  // lies almost 1 away and is rejected.
  if (!(std::fabs(whole - value) <= 1e-7) || value < -1e-7) return std::nullopt;
  // The range test comes before the cast so that only values that fit in int32 are converted.
  if (!(whole >= 0 && whole <= std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace

std::string CalculusTextAdapter::IntegrateText(std::int32_t mode, const RealArray& samples,
                                               double interval, double lower, double upper,
                                               const std::atomic<bool>* cancel,
                                               std::atomic<int>* percentDone) const {
  if (mode == 1) {
    const std::optional<std::int32_t> lowerIndex = WholeNumber(lower);
    if (!lowerIndex) return kLowerLimitMessage;
    const std::optional<std::int32_t> upperIndex = WholeNumber(upper);
    if (!upperIndex) return kUpperLimitMessage;
    return NumberToText(Calculous::IntegrateSamples(samples, interval, *lowerIndex, *upperIndex));
  }
  // The number of intervals must be at least 1, as the message says.
  const std::optional<std::int32_t> intervals = WholeNumber(interval);
  // WholeNumber accepts 0, so zero intervals are refused here separately.
  if (!intervals || *intervals == 0) return kIntervalMessage;
  return NumberToText(Calculous::IntegrateFunction(*intervals, lower, upper, cancel, percentDone));
}

std::string CalculusTextAdapter::SolveEquationText(double x0, double y0, double requestedX,
                                                   double tolerance, double initialStep,
                                                   double minimalStep,
                                                   const std::atomic<bool>* cancel) const {
  // Uses the same 1e-7 slack as SolveRefusal: an initial step of 0.09999995 with a minimal step of
  // 0.1 passes.
  if (initialStep - minimalStep < -1e-7) return {};
  double y = 0.0;
  if (!Calculous::SolveFirstOrderEquation(x0, y0, requestedX, tolerance, initialStep, minimalStep, y,
                                          cancel))
    return {};
  return NumberToText(y);
}

std::string CalculusTextAdapter::IntegralRefusal(std::int32_t mode, const RealArray& samples, double interval,
                                                 double lower, double upper) const {
  // Returns empty for the interval cases IntegrateText already reports with kIntervalMessage;
  // equal limits are refused as well.
  if (mode != 1) {
    const std::optional<std::int32_t> intervals = WholeNumber(interval);
    if (!intervals || *intervals == 0) return {};
    return lower < upper ? std::string() : std::string("积分下限必须小于积分上限");
  }
  const std::optional<std::int32_t> lowerIndex = WholeNumber(lower);
  const std::optional<std::int32_t> upperIndex = WholeNumber(upper);
  if (!lowerIndex || !upperIndex) return {};
  // Equal indices pass.
  if (*lowerIndex > *upperIndex) return "积分下限不能大于积分上限";
  // Indices run from 0 to Size()-1: with 5 samples an upper index of 5 is refused, and the message
  // names 0 to 4. The empty case is checked first so that Size()-1 is never taken at 0.
  if (static_cast<std::size_t>(*upperIndex) >= samples.Size()) {
    return samples.Size() == 0 ? std::string("没有样本：请先添加样本值")
                               : "积分上限超出了样本的序号范围（共" + std::to_string(samples.Size()) +
                                     "个样本，序号为0至" + std::to_string(samples.Size() - 1) + "）";
  }
  return {};
}

std::string CalculusTextAdapter::SolveRefusal(double x0, double requestedX, double tolerance, double initialStep,
                                              double minimalStep) const {
  // Tolerance is not tested for finiteness; only the > 0 test below applies to it. The first
  // failing test decides the message.
  if (!std::isfinite(x0) || !std::isfinite(requestedX) || !std::isfinite(initialStep) ||
      !std::isfinite(minimalStep))
    return "x已知值、要求解的x和步长都必须是有限的数";
  if (!(minimalStep > 0)) return "最小步长必须大于0";
  if (initialStep - minimalStep < -1e-7) return "初始步长不能小于最小步长";
  if (!(requestedX > x0)) return "要求解的x必须大于x已知值";
  if (!(tolerance > 0)) return "容许误差必须大于0";
  return {};
}

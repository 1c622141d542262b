#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "real_array.h"

// What the calculus window calls: tests the values typed by the user, runs
// Calculous and returns the result as NumberToText writes it, or a message
// text, or the empty text for a failed solve.
class CalculusTextAdapter {
 public:
  // The message texts IntegrateText returns instead of a number.
  static constexpr const char* kLowerLimitMessage = "000: 参数错误,积分下限必须为> 0 的正整数";
  static constexpr const char* kUpperLimitMessage = "000: 参数错误,积分上限必须为> 0 的正整数";
  static constexpr const char* kIntervalMessage = "000: 参数错误,样本区间必须为> 0 的正整数";

  // Mode 1: the sampled data, with interval the spacing and lower and upper
  // sample indices counted from 0, each of which must be a whole number ≥ 0.
  // Any other mode: e^x from lower to upper over interval intervals, which
  // must be a whole number ≥ 1; the samples are not used.
  //
  // A value is whole when it is at most 1e-7 away from a whole number
  // (values less than 1e-12 below a whole number count as that number) and
  // that number lies in 0 … 2147483647; it is then used as that number.
  //
  // A raised cancel ends the work early (see Calculous); the text is then of
  // no use. percentDone follows the integral of e^x (see Calculous).
  std::string IntegrateText(std::int32_t mode, const RealArray& samples, double interval,
                            double lower, double upper, const std::atomic<bool>* cancel = nullptr,
                            std::atomic<int>* percentDone = nullptr) const;

  // NumberToText of y at requestedX; the empty text when the initial step is
  // below the minimal step by more than 1e-7 or when the solver fails.
  std::string SolveEquationText(double x0, double y0, double requestedX, double tolerance,
                                double initialStep, double minimalStep,
                                const std::atomic<bool>* cancel = nullptr) const;

  // Why IntegrateText would give 0 without integrating (UTF-8): limits in
  // the wrong order, or an upper sample index beyond the samples. Empty when
  // it integrates or returns one of its message texts.
  std::string IntegralRefusal(std::int32_t mode, const RealArray& samples, double interval, double lower,
                              double upper) const;
  // Why SolveEquationText would give the empty text before solving: a
  // minimal step not above 0, an initial step below it, a requested x not
  // beyond x0, a tolerance not above 0, a value that is not finite. Empty
  // when the solver runs.
  std::string SolveRefusal(double x0, double requestedX, double tolerance, double initialStep,
                           double minimalStep) const;
  // The message for a solve that ran and failed.
  static constexpr const char* kSolveFailedMessage =
      "求解失败：步长减半到小于最小步长仍达不到容许误差（可减小最小步长或增大容许误差）";
};

#include "summary_stats.h"

#include "double_double.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Sorts ascending as an insertion sort would: equal values keep their order,
// and a not-a-number value stays where it is, no other value moving past it.
// So each stretch between two such values is sorted on its own.
void SortAsInsertion(std::vector<double>& v) {
  auto begin = v.begin();
  while (begin != v.end()) {
    const auto end = std::find_if(begin, v.end(), [](double value) { return std::isnan(value); });
    std::stable_sort(begin, end);
    begin = end == v.end() ? end : end + 1;
  }
}

// The sum of the values, with the rounding error of every addition gathered
// in the low part: as accurate as summing in twice the working precision.
DoubleDouble CompensatedSum(const std::vector<double>& v) {
  double sum = 0, error = 0;
  for (double value : v) {
    const DoubleDouble step = TwoSum(sum, value);
    sum = step.hi;
    error += step.lo;
  }
  return QuickTwoSum(sum, error);
}

// Σ (v_i − mean)², each deviation and its square exact in double-double.
DoubleDouble SquaredDeviations(const std::vector<double>& v, DoubleDouble mean) {
  DoubleDouble total;
  for (double value : v) {
    const DoubleDouble deviation = TwoSum(value, -mean.hi) - DoubleDouble(mean.lo);
    total += deviation * deviation;
  }
  return total;
}

}  // namespace

bool SummaryStats::Summarize(const RealArray& data, RealArray& minimum, RealArray& maximum,
                             RealArray& range, RealArray& sum, RealArray& mean,
                             RealArray& variance, RealArray& deviation, RealArray& error,
                             RealArray& median) {
  if (!data.IsMatrix()) return false;
  const std::size_t p = data.Dimension(0);
  const std::size_t q = data.Dimension(1);
  for (const RealArray* output :
       {&minimum, &maximum, &range, &sum, &mean, &variance, &deviation, &error, &median}) {
    if (output->DimensionCount() != 1 || output->Dimension(0) != p) return false;
  }

  const double count = static_cast<double>(q);
  std::vector<double> v(q);
  for (std::size_t j = 0; j < p; ++j) {
    for (std::size_t i = 0; i < q; ++i) v[i] = data.At(j, i);
    SortAsInsertion(v);

    median[j] = q % 2 == 1 ? v[(q - 1) / 2] : (v[q / 2 - 1] + v[q / 2]) * 0.5;

    double low = v[0], high = v[0];
    for (std::size_t i = 1; i < q; ++i) {
      if (v[i] < low) low = v[i];
      if (v[i] > high) high = v[i];
    }
    minimum[j] = low;
    maximum[j] = high;
    range[j] = high - low;

    const DoubleDouble total = CompensatedSum(v);
    if (!std::isfinite(total.hi)) {
      // An infinite or not-a-number value, or an overflowing sum: the plain
      // sum says what it is, and there is no finite spread.
      double plain = 0;
      for (double value : v) plain += value;
      sum[j] = plain;
      mean[j] = plain / count;
      variance[j] = deviation[j] = error[j] = std::nan("");
      continue;
    }
    const DoubleDouble average = total / DoubleDouble(count);
    sum[j] = total.Value();
    mean[j] = average.Value();
    // From the deviations from the mean, so that a large common part of the
    // values cancels exactly; a row of one value gives 0/0.
    const double spread = (SquaredDeviations(v, average) / DoubleDouble(count - 1)).Value();
    variance[j] = spread;
    deviation[j] = std::sqrt(std::fabs(spread));
    error[j] = deviation[j] / std::sqrt(count);
  }
  return true;
}

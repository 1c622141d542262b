#include "summary_stats.h"

#include "exact_rounding.h"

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

// The middle value, or the average of the middle two, of values sorted as
// SortAsInsertion sorts them. Only the middle is put in order when no value is
// not-a-number and the middle is no zero (whose sign the order of equal
// values decides).
double Median(std::vector<double>& v) {
  const std::size_t q = v.size();
  const auto upper = v.begin() + static_cast<std::ptrdiff_t>(q / 2);
  const std::vector<double> row = v;
  bool sortWhole = std::any_of(v.begin(), v.end(), [](double value) { return std::isnan(value); });
  if (!sortWhole) {
    std::nth_element(v.begin(), upper, v.end());
    if (q % 2 == 0) std::nth_element(v.begin(), upper - 1, upper);
    sortWhole = *upper == 0 || (q % 2 == 0 && *(upper - 1) == 0);
  }
  if (sortWhole) {
    v = row;
    SortAsInsertion(v);
  }
  if (q % 2 == 1) return *upper;
  const double low = *(upper - 1), high = *upper;
  // Halving is exact unless it ends below the normal range, and a sum that
  // small is exact: one rounding either way. A sum beyond the double range
  // is avoided by halving first.
  const double sum = low + high;
  return std::isfinite(sum) ? sum * 0.5 : low * 0.5 + high * 0.5;
}

// The statistics of the spread and the sum of a row of finite values, each
// the double nearest to its exact value.
struct ExactMoments {
  double sum, mean, variance, deviation, error;
};

ExactMoments Moments(const std::vector<double>& v) {
  FixedPointSum values(FixedPointSum::Terms::kValues), squares(FixedPointSum::Terms::kSquares);
  for (double value : v) {
    values.Add(value);
    squares.Add(value);
  }
  // S = Σv = a·2^e and Q = Σv² = b·2^(2e); the variance is
  // (q·Q − S²) / (q(q − 1)) = (q·b − a²)·2^(2e) / (q(q − 1)).
  const mpz_class a = values.Integer(), b = squares.Integer();
  const long e = values.Exponent();
  const mpz_class q = static_cast<unsigned long>(v.size());
  ExactMoments moments{};
  moments.sum = RoundQuotient(a, 1, e);
  moments.mean = RoundQuotient(a, q, e);
  if (v.size() == 1) {
    moments.variance = moments.deviation = moments.error = std::nan("");
    return moments;
  }
  const mpz_class spread = q * b - a * a;
  const mpz_class divisor = q * (q - 1);
  moments.variance = RoundQuotient(spread, divisor, 2 * e);
  moments.deviation = RoundSquareRoot(spread, divisor, 2 * e);
  moments.error = RoundSquareRoot(spread, divisor * q, 2 * e);
  return moments;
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

  std::vector<double> v(q);
  for (std::size_t j = 0; j < p; ++j) {
    for (std::size_t i = 0; i < q; ++i) v[i] = data.At(j, i);

    double low = v[0], high = v[0];
    for (std::size_t i = 1; i < q; ++i) {
      if (v[i] < low) low = v[i];
      if (v[i] > high) high = v[i];
    }
    minimum[j] = low;
    maximum[j] = high;
    range[j] = high - low;

    if (std::all_of(v.begin(), v.end(), [](double value) { return std::isfinite(value); })) {
      const ExactMoments moments = Moments(v);
      sum[j] = moments.sum;
      mean[j] = moments.mean;
      variance[j] = moments.variance;
      deviation[j] = moments.deviation;
      error[j] = moments.error;
    } else {
      // An infinite or not-a-number value: the plain sum says what it is,
      // and there is no finite spread.
      double plain = 0;
      for (double value : v) plain += value;
      sum[j] = plain;
      mean[j] = plain / static_cast<double>(q);
      variance[j] = deviation[j] = error[j] = std::nan("");
    }
    median[j] = Median(v);
  }
  return true;
}

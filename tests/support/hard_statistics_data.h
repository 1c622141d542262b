#pragma once

// Hard data for the statistics and the least-squares fit, shared by the
// accuracy tests and the accuracy report of the benchmarks: values with a
// large common part, polynomials over x far from 0, clustered or wide x.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace hard_data {

// 1001 values: first, then second and third alternating.
inline std::vector<double> Alternating(double first, double second, double third) {
  std::vector<double> values = {first};
  for (int i = 0; i < 500; ++i) {
    values.push_back(second);
    values.push_back(third);
  }
  return values;
}

inline std::vector<double> Shifted(std::vector<double> values, double shift) {
  for (double& v : values) v += shift;
  return values;
}

// Normally distributed values about centre with a spread of 1.
inline std::vector<double> Measurements(std::size_t count, double centre, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> value(centre, 1);
  std::vector<double> values(count);
  for (double& v : values) v = value(random);
  return values;
}

// count points evenly from first to last.
inline std::vector<double> Range(double first, double last, std::size_t count) {
  std::vector<double> x;
  for (std::size_t i = 0; i < count; ++i)
    x.push_back(first + (last - first) * static_cast<double>(i) / static_cast<double>(count - 1));
  return x;
}

inline std::vector<double> Uniform(double low, double high, std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(low, high);
  std::vector<double> x(count);
  for (double& v : x) v = value(random);
  return x;
}

inline double Polynomial(const std::vector<double>& coefficients, double x) {
  double value = 0;
  for (std::size_t k = coefficients.size(); k-- > 0;) value = value * x + coefficients[k];
  return value;
}

// One fit: the points and the number of coefficients.
struct FitData {
  const char* name;
  std::vector<double> x, y;
  std::size_t m;
  bool singular;  // whether the fit is expected to be flagged
};

// Points of a polynomial, with normal noise of the given size (0: the exact
// double values of the polynomial).
inline FitData PolynomialPoints(const char* name, std::vector<double> x,
                                const std::vector<double>& coefficients, double noise,
                                std::size_t m, bool singular = false) {
  std::mt19937 random(7);
  std::normal_distribution<double> error(0, 1);
  std::vector<double> y;
  for (double xi : x) y.push_back(Polynomial(coefficients, xi) + noise * error(random));
  return {name, std::move(x), std::move(y), m, singular};
}

// The fits the accuracy tests and the report run.
inline std::vector<FitData> HardFits() {
  return {
      // Integer coefficients at integer x: the data are exact, and so must
      // the coefficients be.
      PolynomialPoints("degree_5_exact", Range(0, 20, 21), {1, 1, 1, 1, 1, 1}, 0, 6),
      PolynomialPoints("degree_5_noisy", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100,
                       6),
      PolynomialPoints("degree_5_large_noise", Range(0, 20, 21),
                       {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 1e5, 6),
      // Far from 0 and narrow: the powers of x are nearly dependent.
      PolynomialPoints("degree_10_far_from_zero", Uniform(-8.8, -3.1, 82, 3),
                       {-1467.5, -2772.2, -2316.4, -1127.97, -354.48, -75.12, -10.88, -1.062,
                        -0.0670, -2.468e-3, -4.030e-5},
                       3e-4, 11),
      PolynomialPoints("quadratic_over_large_x", Range(1.5e5, 3e6, 40),
                       {0.673, 7.32e-7, -3.16e-15}, 2e-4, 3),
      PolynomialPoints("line_with_large_common_part", Range(1, 30, 30), {1e8, 3}, 0.5, 2),
      PolynomialPoints("degree_10_symmetric", Range(-1, 1, 30),
                       {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}, 1e-3, 11),
      // x known to 16 digits, but their spread to 13: a change of 2⁻⁵³ in
      // each x moves the coefficients in their fourth digit.
      PolynomialPoints("degree_7_clustered", Uniform(0.999, 1.001, 60, 4),
                       {1, 2, 3, 4, 5, 6, 7, 8}, 1e-9, 8, true),
      // y near 1e25, known to some 1e9, over a spread of x of 20: no digit
      // of the coefficients is determined.
      PolynomialPoints("degree_5_shifted_by_1e6", Shifted(Range(0, 20, 21), 1e6),
                       {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6, true),
      PolynomialPoints("degree_5_x_times_2_to_20", Range(0, 20 * 0x1p20, 21),
                       {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6),
      PolynomialPoints("degree_5_x_times_2_to_minus_20", Range(0, 20 * 0x1p-20, 21),
                       {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6),
      PolynomialPoints("many_points_degree_5", Uniform(0, 10, 3000, 5),
                       {1, -1, 0.5, 0.1, -0.01, 1e-3}, 1, 6),
      PolynomialPoints("constant_fit", Range(0, 1, 5), {2}, 0.1, 1),
      // Degree 29 through 40 points, beyond the exact fits: the normal
      // matrix is near singular, yet a change of 2⁻⁵³ in each integer x and
      // each y moves the coefficients in their 13th digit only.
      PolynomialPoints("degree_29", Range(0, 39, 40), {1, 1}, 1, 30),
  };
}

// One row of values for the summary statistics.
struct SpreadData {
  const char* name;
  std::vector<double> values;
};

inline std::vector<SpreadData> HardSpreads() {
  return {
      {"near_one", Alternating(1.2, 1.1, 1.3)},
      {"near_1e6", Alternating(1000000.2, 1000000.1, 1000000.3)},
      {"near_1e7", Alternating(10000000.2, 10000000.1, 10000000.3)},
      {"near_1e12", Alternating(1e12 + 0.25, 1e12 + 0.125, 1e12 + 0.375)},
      {"measurements", Measurements(100, 3, 1)},
      {"measurements_shifted_by_1e9", Shifted(Measurements(100, 3, 1), 1e9)},
      {"mixed_signs_cancelling", Shifted(Measurements(1000, 0, 2), -1e-3)},
  };
}

inline std::vector<double> Repeated(std::vector<double> pattern, std::size_t count) {
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(pattern[i % pattern.size()]);
  return values;
}

// Rows at the edges of the double range, where sums, squares or results
// leave it.
inline std::vector<SpreadData> RangeEdgeSpreads() {
  std::vector<double> hugeAndSmall = {1e308};
  for (int i = 1; i < 1000; ++i) hugeAndSmall.push_back(i);
  std::vector<double> tiny;
  for (int i = 1; i <= 1000; ++i) tiny.push_back(i * 1e-200);
  std::vector<double> subnormal;
  for (int i = 1; i <= 101; ++i) subnormal.push_back(std::ldexp(i * 3, -1074) * (i % 2 ? 1 : -1));
  subnormal.push_back(DBL_MIN);
  std::vector<double> alternating;
  for (int i = 0; i < 1001; ++i)
    alternating.push_back((i % 2 ? -1 : 1) * (1 + std::ldexp(i, -40)));
  return {
      {"plus_and_minus_1e300", Repeated({1e300, -1e300}, 1000)},
      {"plus_and_minus_1e300_odd_count", Repeated({1e300, -1e300}, 1001)},
      {"one_1e308_and_999_small_values", hugeAndSmall},
      {"two_1e308", {1e308, 1e308}},
      {"sum_beyond_the_double_range", Repeated({DBL_MAX}, 10)},
      {"largest_of_both_signs", {DBL_MAX, -DBL_MAX, DBL_MAX}},
      {"one_to_1000_times_1e_minus_200", tiny},
      {"subnormal_values", subnormal},
      {"alternating_signs", alternating},
      {"all_equal", Repeated({0.1}, 7)},
      {"a_million_values", Measurements(1000000, 1e6, 11)},
  };
}

}  // namespace hard_data

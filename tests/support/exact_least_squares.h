#pragma once

// Exact references for the accuracy of the statistics and the least-squares
// fit: every double is an exact binary fraction, so the answers for the
// double data are rationals (or square roots of rationals), computed here
// with GMP and compared by the log relative error (LRE): the number of
// correct significant digits.

#include <gmpxx.h>

#include "correctly_rounded.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <vector>

namespace exact {

// Precision of the square roots taken of exact rationals.
inline constexpr mp_bitcnt_t kRootBits = 512;

inline mpf_class Root(const mpq_class& value) {
  mpf_class result(value, kRootBits);
  return sqrt(result);
}

// Correct significant digits of computed against the exact value, at most
// 16; against an exact 0, the digits of 0 that computed keeps (−log10 of its
// magnitude).
inline double Lre(double computed, const mpf_class& exact) {
  constexpr double kMost = 16;
  if (!std::isfinite(computed)) return 0;
  if (sgn(exact) == 0) return computed == 0 ? kMost : std::clamp(-std::log10(std::fabs(computed)), 0.0, kMost);
  const mpf_class error = abs(mpf_class(computed, kRootBits) - exact) / abs(exact);
  if (sgn(error) == 0) return kMost;
  long exponent = 0;
  const double mantissa = mpf_get_d_2exp(&exponent, error.get_mpf_t());
  const double digits = -(std::log10(mantissa) + static_cast<double>(exponent) * std::log10(2.0));
  return std::clamp(digits, 0.0, kMost);
}

inline double Lre(double computed, const mpq_class& exact) {
  return Lre(computed, mpf_class(exact, kRootBits));
}

// The mean and the sample standard deviation of the values.
struct Summary {
  mpq_class mean;
  mpf_class deviation;
};

inline Summary Summarize(const std::vector<double>& values) {
  mpq_class sum = 0;
  for (double v : values) sum += mpq_class(v);
  const mpq_class mean = sum / mpq_class(static_cast<long>(values.size()));
  mpq_class squares = 0;
  for (double v : values) {
    const mpq_class deviation = mpq_class(v) - mean;
    squares += deviation * deviation;
  }
  return {mean, Root(squares / mpq_class(static_cast<long>(values.size()) - 1))};
}

// The least-squares polynomial with m coefficients through (x, y), solved
// from the normal equations over the rationals.
struct Fit {
  std::vector<mpq_class> coefficients;
  std::vector<mpf_class> coefficientErrors;
  mpf_class standardError;
  mpq_class rSquared;
  // The same as exact rationals: s², the squares of the coefficient errors,
  // the estimates, and (XᵀX)⁻¹ row by row.
  mpq_class variance;
  std::vector<mpq_class> coefficientVariances;
  std::vector<mpq_class> estimates;
  std::vector<mpq_class> inverse;
};

inline Fit LeastSquares(const std::vector<double>& x, const std::vector<double>& y,
                        std::size_t m) {
  const std::size_t n = x.size();
  // [XᵀX | I | Xᵀy], reduced by Gauss-Jordan elimination.
  const std::size_t width = 2 * m + 1;
  std::vector<mpq_class> a(m * width);
  std::vector<mpq_class> powers(2 * m);
  for (std::size_t i = 0; i < n; ++i) {
    const mpq_class xi(x[i]), yi(y[i]);
    powers[0] = 1;
    for (std::size_t k = 1; k < 2 * m; ++k) powers[k] = powers[k - 1] * xi;
    for (std::size_t j = 0; j < m; ++j) {
      for (std::size_t k = 0; k < m; ++k) a[j * width + k] += powers[j + k];
      a[j * width + 2 * m] += powers[j] * yi;
    }
  }
  for (std::size_t j = 0; j < m; ++j) a[j * width + m + j] = 1;
  for (std::size_t col = 0; col < m; ++col) {
    std::size_t pivot = col;
    while (a[pivot * width + col] == 0) ++pivot;
    for (std::size_t k = 0; k < width; ++k) std::swap(a[pivot * width + k], a[col * width + k]);
    const mpq_class inverse = 1 / a[col * width + col];
    for (std::size_t k = 0; k < width; ++k) a[col * width + k] *= inverse;
    for (std::size_t i = 0; i < m; ++i) {
      if (i == col || a[i * width + col] == 0) continue;
      const mpq_class factor = a[i * width + col];
      for (std::size_t k = 0; k < width; ++k) a[i * width + k] -= factor * a[col * width + k];
    }
  }

  Fit fit;
  for (std::size_t k = 0; k < m; ++k) fit.coefficients.push_back(a[k * width + 2 * m]);
  mpq_class squaredErrors = 0, sumY = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const mpq_class xi(x[i]);
    mpq_class estimate = 0;
    for (std::size_t k = m; k-- > 0;) estimate = estimate * xi + fit.coefficients[k];
    fit.estimates.push_back(estimate);
    const mpq_class residual = estimate - mpq_class(y[i]);
    squaredErrors += residual * residual;
    sumY += mpq_class(y[i]);
  }
  const mpq_class mean = sumY / mpq_class(static_cast<long>(n));
  mpq_class totalSquares = 0;
  for (double v : y) totalSquares += (mpq_class(v) - mean) * (mpq_class(v) - mean);
  const mpq_class variance = squaredErrors / mpq_class(static_cast<long>(n - m));
  fit.standardError = Root(variance);
  fit.variance = variance;
  for (std::size_t k = 0; k < m; ++k) {
    fit.coefficientErrors.push_back(Root(variance * a[k * width + m + k]));
    fit.coefficientVariances.push_back(variance * a[k * width + m + k]);
    for (std::size_t j = 0; j < m; ++j) fit.inverse.push_back(a[k * width + m + j]);
  }
  fit.rSquared = totalSquares == 0 ? mpq_class(1) : 1 - squaredErrors / totalSquares;
  return fit;
}

struct Statistics {
  mpq_class sum, mean, variance, median;
  double minimum, maximum;
};

// v as an integer multiple of 2^-1074, the lowest bit of any double.
inline mpz_class InUnitsOfTheSmallestSubnormal(double v) {
  int exponent = 0;
  const double fraction = std::frexp(v, &exponent);  // v = fraction · 2^exponent
  mpz_class units(std::ldexp(fraction, 53));
  const long shift = exponent - 53 + 1074;
  if (shift >= 0) units <<= static_cast<mp_bitcnt_t>(shift);
  else units /= mpz_class(1) << static_cast<mp_bitcnt_t>(-shift);  // exact: v is a double
  return units;
}

inline Statistics ExactStatistics(std::vector<double> values) {
  const long q = static_cast<long>(values.size());
  mpz_class sum = 0, squares = 0;
  for (double v : values) {
    const mpz_class units = InUnitsOfTheSmallestSubnormal(v);
    sum += units;
    squares += units * units;
  }
  const mpq_class unit = PowerOfTwo(-1074);
  Statistics row;
  row.sum = mpq_class(sum) * unit;
  row.mean = row.sum / q;
  row.variance = mpq_class(q * squares - sum * sum, mpz_class(q) * (q - 1)) * unit * unit;
  row.variance.canonicalize();
  std::sort(values.begin(), values.end());
  row.median = q % 2 == 1 ? mpq_class(values[static_cast<std::size_t>(q / 2)])
                          : (mpq_class(values[static_cast<std::size_t>(q / 2 - 1)]) +
                             mpq_class(values[static_cast<std::size_t>(q / 2)])) / 2;
  row.minimum = values.front();
  row.maximum = values.back();
  return row;
}

}  // namespace exact

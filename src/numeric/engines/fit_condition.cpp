#include "fit_condition.h"

#include "polynomial_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInputRounding = 0x1p-53;

// Householder QR of the columns (n values each, column after column); the
// last column is carried along. R is returned row by row, m × m, and the
// last column transformed is left in place.
std::vector<double> TriangularFactor(std::vector<double>& columns, std::size_t n, std::size_t m) {
  std::vector<double> r(m * m, 0.0);
  for (std::size_t k = 0; k < m; ++k) {
    double* column = &columns[k * n];
    double norm2 = 0;
    for (std::size_t i = k; i < n; ++i) norm2 += column[i] * column[i];
    const double norm = std::sqrt(norm2);
    const double alpha = column[k] < 0 ? norm : -norm;
    const double vtv = 2 * (norm2 - alpha * column[k]);
    column[k] -= alpha;
    for (std::size_t j = k + 1; j <= m; ++j) {
      double* other = &columns[j * n];
      double dot = 0;
      for (std::size_t i = k; i < n; ++i) dot += column[i] * other[i];
      const double factor = vtv > 0 ? 2 * dot / vtv : 0;
      for (std::size_t i = k; i < n; ++i) other[i] -= factor * column[i];
      if (j < m) r[k * m + j] = other[k];
    }
    r[k * m + k] = alpha;
  }
  return r;
}

// (RᵀR)⁻¹·b: one forward and one back substitution.
void SolveNormal(const std::vector<double>& r, std::size_t m, std::vector<double>& b) {
  for (std::size_t i = 0; i < m; ++i) {
    double sum = b[i];
    for (std::size_t l = 0; l < i; ++l) sum -= r[l * m + i] * b[l];
    b[i] = sum / r[i * m + i];
  }
  for (std::size_t i = m; i-- > 0;) {
    double sum = b[i];
    for (std::size_t l = i + 1; l < m; ++l) sum -= r[i * m + l] * b[l];
    b[i] = sum / r[i * m + i];
  }
}

}  // namespace

double CoefficientChangeFromInputRounding(const std::vector<double>& typedX,
                                          const std::vector<double>& y,
                                          const std::vector<double>& coefficients) {
  const std::size_t n = typedX.size(), m = coefficients.size();
  // In units of a power of two near the largest |x|, so that its powers stay
  // in range; the relative changes are the same in any units.
  double largestX = 0;
  for (double v : typedX) largestX = std::max(largestX, std::fabs(v));
  const int unit = largestX > 0 ? std::ilogb(largestX) : 0;
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = std::ldexp(typedX[i], -unit);
  const Abscissa abscissa = CentreAndScale(x);
  const double centre = abscissa.centre;
  const double scale = std::ldexp(1.0, abscissa.scaleExponent);

  std::vector<double> t(n), columns(n * (m + 1));
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = (x[i] - centre) / scale;
    double power = 1;
    for (std::size_t k = 0; k < m; ++k, power *= t[i]) columns[k * n + i] = power;
    columns[m * n + i] = y[i];
  }
  const std::vector<double> r = TriangularFactor(columns, n, m);
  // The coefficients d of the powers of t.
  std::vector<double> d(m);
  for (std::size_t i = m; i-- > 0;) {
    double sum = columns[m * n + i];
    for (std::size_t l = i + 1; l < m; ++l) sum -= r[i * m + l] * d[l];
    d[i] = sum / r[i * m + i];
  }

  // map[k][j]: the part of c_k that d_j makes, binomial(j, k)·(−centre)^(j−k)/scale^j.
  std::vector<double> map(m * m, 0.0);
  for (std::size_t j = 0; j < m; ++j) {
    double binomial = 1;
    for (std::size_t k = j + 1; k-- > 0;) {
      map[k * m + j] = binomial * std::pow(-centre, static_cast<double>(j - k)) /
                       std::pow(scale, static_cast<double>(j));
      binomial = binomial * static_cast<double>(k) / static_cast<double>(j - k + 1);
    }
  }

  // The change of c = map·d is map·(BᵀB)⁻¹ times the change of Bᵀ(y − B·d):
  // row k of map·(BᵀB)⁻¹ is (BᵀB)⁻¹ times row k of map (BᵀB is symmetric).
  std::vector<double> weights(m * m);
  for (std::size_t k = 0; k < m; ++k) {
    std::vector<double> row(map.begin() + static_cast<std::ptrdiff_t>(k * m),
                            map.begin() + static_cast<std::ptrdiff_t>((k + 1) * m));
    SolveNormal(r, m, row);
    std::copy(row.begin(), row.end(), weights.begin() + static_cast<std::ptrdiff_t>(k * m));
  }

  std::vector<double> change(m, 0.0), powers(m), slopes(m);
  for (std::size_t i = 0; i < n; ++i) {
    // ∂d/∂y_i = (BᵀB)⁻¹·b_i; ∂d/∂x_i = ((y_i − ŷ_i)·(BᵀB)⁻¹·b'_i − p'(t_i)·(BᵀB)⁻¹·b_i) / scale.
    double power = 1, estimate = 0, slope = 0, previous = 0;
    for (std::size_t k = 0; k < m; ++k) {
      powers[k] = power;
      slopes[k] = static_cast<double>(k) * previous;
      estimate += d[k] * power;
      slope += d[k] * slopes[k];
      previous = power;
      power *= t[i];
    }
    const double residual = y[i] - estimate;
    for (std::size_t k = 0; k < m; ++k) {
      const double* w = &weights[k * m];
      double byY = 0, bySlope = 0;
      for (std::size_t j = 0; j < m; ++j) {
        byY += w[j] * powers[j];
        bySlope += w[j] * slopes[j];
      }
      const double byX = (residual * bySlope - slope * byY) / scale;
      change[k] += std::fabs(byY * y[i]) + std::fabs(byX * x[i]);
    }
  }

  // Each change of c_k·X^k against the largest |c_j|·X^j, in logarithms:
  // the terms themselves may lie beyond the double range. In the units of
  // x, c_k is c_k·2^(k·unit) and X is X·2^(−unit).
  const double logLargestX = std::log2(largestX);
  double logLargestTerm = -std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < m; ++k)
    if (coefficients[k] != 0)
      logLargestTerm = std::max(logLargestTerm, std::log2(std::fabs(coefficients[k])) +
                                                    static_cast<double>(k) * logLargestX);
  double worst = 0;
  for (std::size_t k = 0; k < m; ++k) {
    if (std::isnan(change[k])) return std::numeric_limits<double>::infinity();
    if (change[k] == 0) continue;
    const double logChange = std::log2(kInputRounding * change[k]) +
                             static_cast<double>(k) * (logLargestX - unit);
    worst = std::max(worst, std::exp2(logChange - logLargestTerm));
  }
  return worst;
}

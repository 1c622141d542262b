#include "exact_polynomial_fit.h"

#include "double_double.h"
#include "exact_rounding.h"

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A double as mantissa · 2^exponent with an odd mantissa (0 for 0).
struct Binary {
  std::int64_t mantissa = 0;
  long exponent = 0;
};

Binary Decompose(double value) {
  if (value == 0) return {};
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  const int zeros = std::countr_zero(static_cast<std::uint64_t>(mantissa < 0 ? -mantissa : mantissa));
  return {mantissa >> zeros, static_cast<long>(exponent) - 53 + zeros};
}

// The values as integers · 2^exponent, one exponent for all.
struct Integers {
  std::vector<mpz_class> values;
  long exponent = 0;
};

Integers AsIntegers(const std::vector<double>& values) {
  std::vector<Binary> parts;
  long lowest = std::numeric_limits<long>::max();
  for (double value : values) {
    parts.push_back(Decompose(value));
    if (parts.back().mantissa != 0) lowest = std::min(lowest, parts.back().exponent);
  }
  Integers integers;
  integers.exponent = lowest == std::numeric_limits<long>::max() ? 0 : lowest;
  for (const Binary& part : parts) {
    mpz_class value = static_cast<long>(part.mantissa);
    if (part.mantissa != 0) value <<= static_cast<mp_bitcnt_t>(part.exponent - integers.exponent);
    integers.values.push_back(std::move(value));
  }
  return integers;
}

// The work of the exact solution grows with m² times the size of the
// largest entry of the normal equations (in bits); past this it takes some
// 300 ms, as for x that span 600 decades at degree 10.
constexpr double kMostExactCost = 5e6;

double BitLength(const std::vector<mpz_class>& values) {
  std::size_t most = 0;
  for (const mpz_class& value : values) most = std::max(most, mpz_sizeinbase(value.get_mpz_t(), 2));
  return static_cast<double>(most);
}

double ExactCost(const Integers& xs, const Integers& ys, std::size_t m) {
  const auto coefficients = static_cast<double>(m);
  return coefficients * coefficients *
         (2 * (coefficients - 1) * BitLength(xs.values) + BitLength(ys.values));
}

// Relative error of one double-double operation, with room to spare
// (they keep about 2⁻¹⁰⁴), and an absolute error that covers the loss of
// the low parts near the bottom of the double range.
constexpr double kOperationError = 0x1p-100;
constexpr double kUnderflowError = 0x1p-960;

// The double nearest to value · 2^exponent when that is certain although
// value may be off by up to bound: the interval around value lies within
// the rounding interval of its high part, and scaling it stays a normal
// double. False when it is not certain.
bool SurelyRounded(DoubleDouble value, double bound, int exponent, double& rounded) {
  if (!(std::fabs(value.hi) > 0x1p-900) || !std::isfinite(value.hi)) return false;
  int binaryExponent = 0;
  const double fraction = std::frexp(value.hi, &binaryExponent);
  double half = std::ldexp(1.0, binaryExponent - 54);  // half a unit in the last place
  if (std::fabs(fraction) == 0.5) half /= 2;           // the cell below a power of two is narrower
  if (!((std::fabs(value.lo) + bound) * (1 + 0x1p-40) < half)) return false;
  rounded = std::ldexp(value.hi, exponent);
  return std::isfinite(rounded) && std::fabs(rounded) >= 0x1p-1022;
}

// The estimates and residuals of the fit Σ (D·b_k / D)·X^k · 2^ey: first in
// double-double arithmetic with an error bound, and exactly for the points
// whose rounding that leaves in doubt.
class EstimateRounding {
 public:
  EstimateRounding(const std::vector<mpz_class>& numerators, const mpz_class& determinant,
                   long ex, long ey, const std::vector<double>& x, const std::vector<double>& y) {
    const auto largest = [](const std::vector<double>& v) {
      double most = 0;
      for (double value : v) most = std::max(most, std::fabs(value));
      return most;
    };
    // Powers of two that bring |x| and |y| below 1.
    xExponent_ = std::ilogb(std::max(largest(x), 0x1p-1000)) + 1;
    yExponent_ = largest(y) > 0 ? std::ilogb(largest(y)) + 1 : 0;
    // γ_k = b_k · 2^(ey − k·ex + k·xExponent − yExponent), the coefficients
    // of the powers of u = x·2^(−xExponent), in units of 2^yExponent.
    for (std::size_t k = 0; k < numerators.size(); ++k) {
      const long exponent =
          ey + static_cast<long>(k) * (xExponent_ - ex) - yExponent_;
      const mpq_class value = TimesPowerOfTwo(mpq_class(numerators[k], determinant), exponent);
      const double high = RoundRational(value);
      const double low = std::isfinite(high) ? RoundRational(value - mpq_class(high)) : 0;
      usable_ = usable_ && std::isfinite(high);
      coefficients_.push_back({high, low});
    }
  }

  // False when the point needs the exact evaluation.
  bool Round(double x, double y, double& estimate, double& residual) const {
    if (!usable_) return false;
    const double u = std::ldexp(x, -xExponent_), scaledY = std::ldexp(y, -yExponent_);
    if (std::ldexp(u, xExponent_) != x || std::ldexp(scaledY, yExponent_) != y) return false;
    const std::size_t m = coefficients_.size();
    DoubleDouble value = coefficients_[m - 1];
    double size = std::fabs(coefficients_[m - 1].hi);
    for (std::size_t k = m - 1; k-- > 0;) {
      value = value * DoubleDouble(u) + coefficients_[k];
      size = size * std::fabs(u) + std::fabs(coefficients_[k].hi);
    }
    const double operations = static_cast<double>(2 * m + 4);
    const double bound = operations * (kOperationError * size + kUnderflowError);
    const DoubleDouble difference = value - DoubleDouble(scaledY);
    const double differenceBound = bound + kOperationError * std::fabs(difference.hi);
    return SurelyRounded(value, bound, yExponent_, estimate) &&
           SurelyRounded(difference, differenceBound, yExponent_, residual);
  }

 private:
  int xExponent_ = 0, yExponent_ = 0;
  bool usable_ = true;
  std::vector<DoubleDouble> coefficients_;
};

}  // namespace

std::optional<PolynomialFit> FitPolynomialExactly(const std::vector<double>& x,
                                                  const std::vector<double>& y, std::size_t m) {
  const std::size_t n = x.size();
  if (m == 0 || m > kMostExactCoefficients || y.size() != n || n <= m) return std::nullopt;
  const auto finite = [](double v) { return std::isfinite(v); };
  if (!std::all_of(x.begin(), x.end(), finite) || !std::all_of(y.begin(), y.end(), finite))
    return std::nullopt;

  const Integers xs = AsIntegers(x), ys = AsIntegers(y);
  const long ex = xs.exponent, ey = ys.exponent;
  if (ExactCost(xs, ys, m) > kMostExactCost) return std::nullopt;

  // The normal equations of the integers: Σ X^(j+k) and Σ X^j·Y, with Σ Y
  // and Σ Y² for the statistics.
  std::vector<mpz_class> powerSums(2 * m - 1), rightSide(m);
  mpz_class sumY, sumY2;
  mpz_class power;
  for (std::size_t i = 0; i < n; ++i) {
    const mpz_class& xi = xs.values[i];
    const mpz_class& yi = ys.values[i];
    power = 1;
    for (std::size_t k = 0; k < 2 * m - 1; ++k) {
      if (k > 0) power *= xi;
      powerSums[k] += power;
      if (k < m) mpz_addmul(rightSide[k].get_mpz_t(), power.get_mpz_t(), yi.get_mpz_t());
    }
    sumY += yi;
    mpz_addmul(sumY2.get_mpz_t(), yi.get_mpz_t(), yi.get_mpz_t());
  }

  // [A | g | I], m rows. Fraction-free elimination (Bareiss) below the
  // diagonal leaves row k multiplied by the leading minor of order k, and
  // the pivot a_kk equal to the minor of order k + 1; the last, D = det A.
  // A is positive definite when there are at least m distinct x, so every
  // pivot is positive.
  const std::size_t width = 2 * m + 1;
  std::vector<mpz_class> a(m * width);
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t k = 0; k < m; ++k) a[j * width + k] = powerSums[j + k];
    a[j * width + m] = rightSide[j];
    a[j * width + m + 1 + j] = 1;
  }
  mpz_class previous = 1;
  for (std::size_t k = 0; k < m; ++k) {
    const mpz_class& pivot = a[k * width + k];
    if (sgn(pivot) <= 0) return std::nullopt;  // fewer distinct x than coefficients
    for (std::size_t i = k + 1; i < m; ++i) {
      const mpz_class& factor = a[i * width + k];
      for (std::size_t j = k + 1; j < width; ++j) {
        mpz_class& entry = a[i * width + j];
        if (sgn(a[k * width + j]) == 0) {
          // The unit columns right of the diagonal are still 0 but for one row.
          if (sgn(entry) != 0) {
            entry *= pivot;
            mpz_divexact(entry.get_mpz_t(), entry.get_mpz_t(), previous.get_mpz_t());
          }
          continue;
        }
        entry *= pivot;
        mpz_submul(entry.get_mpz_t(), factor.get_mpz_t(), a[k * width + j].get_mpz_t());
        mpz_divexact(entry.get_mpz_t(), entry.get_mpz_t(), previous.get_mpz_t());
      }
    }
    previous = pivot;
  }
  const mpz_class determinant = previous;

  // Back substitution in the triangle for D·A⁻¹ times column `column`,
  // rows first … m − 1 (the rows above need not be known): each such value
  // is an integer (an entry of the adjugate), so each division is exact.
  const auto backSubstitute = [&](std::size_t column, std::size_t first) {
    std::vector<mpz_class> solution(m);
    for (std::size_t j = m; j-- > first;) {
      mpz_class& value = solution[j];
      value = determinant * a[j * width + column];
      for (std::size_t l = j + 1; l < m; ++l)
        mpz_submul(value.get_mpz_t(), a[j * width + l].get_mpz_t(), solution[l].get_mpz_t());
      mpz_divexact(value.get_mpz_t(), value.get_mpz_t(), a[j * width + j].get_mpz_t());
    }
    return solution;
  };
  const std::vector<mpz_class> numerators = backSubstitute(m, 0);  // D·b
  std::vector<mpz_class> inverseDiagonal(m);  // D·(A⁻¹)_kk
  for (std::size_t k = 0; k < m; ++k) inverseDiagonal[k] = backSubstitute(m + 1 + k, k)[k];

  PolynomialFit fit;
  // y = Σ b_k X^k · 2^ey with X = x·2^(−ex): c_k = b_k · 2^(ey − k·ex).
  for (std::size_t k = 0; k < m; ++k)
    fit.coefficients.push_back(RoundQuotient(numerators[k], determinant, ey - static_cast<long>(k) * ex));

  // SSE = ΣY² − gᵀb = (D·ΣY² − Σ g_j·(D·b_j)) / D, in units of 2^(2·ey).
  mpz_class squaredErrors = determinant * sumY2;
  for (std::size_t j = 0; j < m; ++j)
    mpz_submul(squaredErrors.get_mpz_t(), rightSide[j].get_mpz_t(), numerators[j].get_mpz_t());

  fit.estimates.resize(n);
  fit.residuals.resize(n);
  const EstimateRounding rounding(numerators, determinant, ex, ey, x, y);
  mpz_class estimate, residual;
  for (std::size_t i = 0; i < n; ++i) {
    if (sgn(squaredErrors) == 0) {  // the polynomial goes through every point
      fit.estimates[i] = y[i];
      fit.residuals[i] = 0;
      continue;
    }
    if (rounding.Round(x[i], y[i], fit.estimates[i], fit.residuals[i])) continue;
    estimate = numerators[m - 1];
    for (std::size_t k = m - 1; k-- > 0;) {
      estimate *= xs.values[i];
      estimate += numerators[k];
    }
    fit.estimates[i] = RoundQuotient(estimate, determinant, ey);
    residual = estimate - determinant * ys.values[i];
    fit.residuals[i] = RoundQuotient(residual, determinant, ey);
  }

  const mpz_class freedom = static_cast<unsigned long>(n - m);
  fit.standardError = RoundSquareRoot(squaredErrors, determinant * freedom, 2 * ey);
  // The variance of c_k: s²·(A⁻¹)_kk·2^(−2k·ex).
  for (std::size_t k = 0; k < m; ++k)
    fit.coefficientErrors.push_back(
        RoundSquareRoot(squaredErrors * inverseDiagonal[k],
                        determinant * determinant * freedom, 2 * ey - 2 * static_cast<long>(k) * ex));

  // r² = 1 − SSE / SST, SST = (n·ΣY² − (ΣY)²) / n.
  const mpz_class count = static_cast<unsigned long>(n);
  const mpz_class totalSquares = count * sumY2 - sumY * sumY;
  if (sgn(totalSquares) == 0) {
    fit.rSquared = fit.r = 1;
  } else {
    const mpz_class denominator = determinant * totalSquares;
    const mpz_class explained = denominator - count * squaredErrors;
    fit.rSquared = RoundQuotient(explained, denominator);
    fit.r = RoundSquareRoot(explained, denominator);
  }
  return fit;
}

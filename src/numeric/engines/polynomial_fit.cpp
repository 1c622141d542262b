#include "polynomial_fit.h"

#include "double_double.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>

Abscissa CentreAndScale(const std::vector<double>& x) {
  const auto [low, high] = std::minmax_element(x.begin(), x.end());
  const double halfRange = *high / 2 - *low / 2;  // cannot overflow
  Abscissa abscissa;
  abscissa.centre = *low / 2 + *high / 2;
  if (halfRange > 0) {
    int exponent = 0;
    const double fraction = std::frexp(halfRange, &exponent);  // in [0.5, 1)
    abscissa.scaleExponent = fraction == 0.5 ? exponent - 1 : exponent;
  }
  return abscissa;
}

namespace {

// Sets the precision of new GMP floats for the lifetime of the object.
class FloatPrecision {
 public:
  explicit FloatPrecision(mp_bitcnt_t bits) : saved_(mpf_get_default_prec()) {
    mpf_set_default_prec(bits);
  }
  ~FloatPrecision() { mpf_set_default_prec(saved_); }
  FloatPrecision(const FloatPrecision&) = delete;
  FloatPrecision& operator=(const FloatPrecision&) = delete;

 private:
  mp_bitcnt_t saved_;
};

mpf_class ToFloat(DoubleDouble value) {
  mpf_class result(value.hi);
  result += value.lo;
  return result;
}
const mpf_class& ToFloat(const mpf_class& value) { return value; }

// The double nearest to the value (get_d alone truncates).
double ToDouble(DoubleDouble value) { return value.Value(); }
double ToDouble(const mpf_class& value) {
  const double high = value.get_d();
  if (!std::isfinite(high)) return high;
  const mpf_class rest = value - high;
  return high + rest.get_d();
}

template <typename Scalar>
Scalar FromDoubleDouble(DoubleDouble value);
template <>
DoubleDouble FromDoubleDouble<DoubleDouble>(DoubleDouble value) {
  return value;
}
template <>
mpf_class FromDoubleDouble<mpf_class>(DoubleDouble value) {
  return ToFloat(value);
}

// t for each x: the difference is exact in double-double, and the division
// by a power of two is exact too.
std::vector<DoubleDouble> Transformed(const std::vector<double>& x, Abscissa abscissa) {
  std::vector<DoubleDouble> t(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const DoubleDouble difference = TwoSum(x[i], -abscissa.centre);
    t[i] = {std::ldexp(difference.hi, -abscissa.scaleExponent),
            std::ldexp(difference.lo, -abscissa.scaleExponent)};
  }
  return t;
}

// The least-squares solution in the powers of t, with what the statistics
// need of it.
template <typename Scalar>
struct Solution {
  std::vector<Scalar> coefficients;  // of t⁰ … t^(m−1)
  std::vector<Scalar> r;             // the triangular factor, m × m, row by row
  std::vector<Scalar> rInverse;      // its inverse, m × m, row by row
  std::vector<Scalar> estimates;
  Scalar squaredErrors;
};

// Householder QR of the design matrix [1 t t² …] with the observations as
// one more column, all in Scalar arithmetic. False when a column is a
// combination of the ones before it.
template <typename Scalar>
bool SolveByQr(const std::vector<DoubleDouble>& t, const std::vector<double>& y, std::size_t m,
               Solution<Scalar>& solution) {
  const std::size_t n = t.size();
  std::vector<Scalar> tValues(n);
  for (std::size_t i = 0; i < n; ++i) tValues[i] = FromDoubleDouble<Scalar>(t[i]);

  // Column by column: the powers of t, then y.
  std::vector<Scalar> a(n * (m + 1));
  for (std::size_t i = 0; i < n; ++i) {
    Scalar power(1.0);
    for (std::size_t k = 0; k < m; ++k) {
      a[k * n + i] = power;
      power *= tValues[i];
    }
    a[m * n + i] = Scalar(y[i]);
  }

  std::vector<Scalar> diagonal(m);
  for (std::size_t k = 0; k < m; ++k) {
    Scalar* column = &a[k * n];
    Scalar norm2(0.0);
    for (std::size_t i = k; i < n; ++i) norm2 += column[i] * column[i];
    if (!(norm2 > Scalar(0.0))) return false;
    const Scalar norm = sqrt(norm2);
    const Scalar alpha = column[k] < Scalar(0.0) ? Scalar(norm) : Scalar(-norm);
    // The reflector v = column − alpha·e_k, with vᵀv = 2(norm² − alpha·column_k).
    const Scalar vtv = Scalar(2.0) * (norm2 - alpha * column[k]);
    column[k] -= alpha;
    for (std::size_t j = k + 1; j <= m; ++j) {
      Scalar* other = &a[j * n];
      Scalar dot(0.0);
      for (std::size_t i = k; i < n; ++i) dot += column[i] * other[i];
      const Scalar factor = Scalar(2.0) * dot / vtv;
      for (std::size_t i = k; i < n; ++i) other[i] -= factor * column[i];
    }
    diagonal[k] = alpha;
  }

  std::vector<Scalar>& r = solution.r;
  r.assign(m * m, Scalar(0.0));
  for (std::size_t k = 0; k < m; ++k) {
    r[k * m + k] = diagonal[k];
    for (std::size_t j = k + 1; j < m; ++j) r[k * m + j] = a[j * n + k];
  }

  std::vector<Scalar>& c = solution.coefficients;
  c.assign(m, Scalar(0.0));
  for (std::size_t k = m; k-- > 0;) {
    Scalar sum = a[m * n + k];
    for (std::size_t j = k + 1; j < m; ++j) sum -= r[k * m + j] * c[j];
    c[k] = sum / r[k * m + k];
  }

  std::vector<Scalar>& inverse = solution.rInverse;
  inverse.assign(m * m, Scalar(0.0));
  for (std::size_t j = 0; j < m; ++j) {
    inverse[j * m + j] = Scalar(1.0) / r[j * m + j];
    for (std::size_t i = j; i-- > 0;) {
      Scalar sum(0.0);
      for (std::size_t l = i + 1; l <= j; ++l) sum += r[i * m + l] * inverse[l * m + j];
      inverse[i * m + j] = -sum / r[i * m + i];
    }
  }

  solution.estimates.assign(n, Scalar(0.0));
  solution.squaredErrors = Scalar(0.0);
  for (std::size_t i = 0; i < n; ++i) {
    Scalar estimate = c[m - 1];
    for (std::size_t k = m - 1; k-- > 0;) estimate = estimate * tValues[i] + c[k];
    const Scalar residual = estimate - Scalar(y[i]);
    solution.estimates[i] = estimate;
    solution.squaredErrors += residual * residual;
  }
  return true;
}

// The condition number of the design matrix with unit columns, from its
// triangular factor: ‖R·D⁻¹‖_F · ‖D·R⁻¹‖_F, D the column lengths.
double Condition(const Solution<DoubleDouble>& solution, std::size_t m) {
  double inverseNorm2 = 0;
  std::vector<double> lengths(m, 0);
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t i = 0; i <= j; ++i) lengths[j] += std::pow(solution.r[i * m + j].hi, 2);
    lengths[j] = std::sqrt(lengths[j]);
  }
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = i; j < m; ++j)
      inverseNorm2 += std::pow(lengths[i] * solution.rInverse[i * m + j].hi, 2);
  return std::sqrt(static_cast<double>(m) * inverseNorm2);
}

// Maps the coefficients of the powers of t to those of the powers of x:
// division by the powers of the scale, then a Taylor shift by the centre.
// With absolute set, every term is taken by its magnitude: the result is the
// size of the terms whose sum is the coefficient.
std::vector<mpf_class> ToPowersOfX(std::vector<mpf_class> c, Abscissa abscissa,
                                   bool absolute = false) {
  const std::size_t m = c.size();
  for (std::size_t l = 0; l < m; ++l) {
    if (absolute) c[l] = abs(c[l]);
    const long exponent = static_cast<long>(abscissa.scaleExponent) * static_cast<long>(l);
    if (exponent > 0) mpf_div_2exp(c[l].get_mpf_t(), c[l].get_mpf_t(), exponent);
    if (exponent < 0) mpf_mul_2exp(c[l].get_mpf_t(), c[l].get_mpf_t(), -exponent);
  }
  const mpf_class shift(absolute ? std::fabs(abscissa.centre) : -abscissa.centre);
  for (std::size_t i = 0; i + 1 < m; ++i)
    for (std::size_t j = m - 1; j-- > i;) c[j] += shift * c[j + 1];
  return c;
}

// Bits lost to cancellation when the value is the sum of terms of total
// magnitude size; at most 64 more than the working precision keeps for a
// value that cancels to 0.
double CancelledBits(const mpf_class& value, const mpf_class& size) {
  if (sgn(size) == 0) return 0;
  const mpf_class ratio = abs(value) / size;
  if (ratio >= 1) return 0;
  long exponent = 0;
  mpf_get_d_2exp(&exponent, ratio.get_mpf_t());
  return std::min(static_cast<double>(-exponent), 64.0 + 53.0);
}

// The coefficients of the powers of x and the diagonal of (XᵀX)⁻¹, from a
// solution in the powers of t, with the bits the mapping cancels.
struct Mapped {
  std::vector<mpf_class> coefficients;
  std::vector<mpf_class> inverseDiagonal;
  double cancelledBits = 0;
};

template <typename Scalar>
Mapped MapToPowersOfX(const Solution<Scalar>& solution, Abscissa abscissa, std::size_t m) {
  Mapped mapped;
  std::vector<mpf_class> c(m);
  for (std::size_t k = 0; k < m; ++k) c[k] = ToFloat(solution.coefficients[k]);
  mapped.coefficients = ToPowersOfX(c, abscissa);
  const std::vector<mpf_class> sizes = ToPowersOfX(c, abscissa, true);
  for (std::size_t k = 0; k < m; ++k)
    mapped.cancelledBits =
        std::max(mapped.cancelledBits, CancelledBits(mapped.coefficients[k], sizes[k]));

  // (XᵀX)⁻¹ = T·R⁻¹·R⁻ᵀ·Tᵀ, T the map above: its diagonal is the squared
  // length of each row of T·R⁻¹, whose columns are the columns of R⁻¹ mapped.
  mapped.inverseDiagonal.assign(m, mpf_class(0.0));
  std::vector<mpf_class> sizeDiagonal(m, mpf_class(0.0));
  for (std::size_t j = 0; j < m; ++j) {
    std::vector<mpf_class> column(m);
    for (std::size_t i = 0; i < m; ++i) column[i] = ToFloat(solution.rInverse[i * m + j]);
    const std::vector<mpf_class> image = ToPowersOfX(column, abscissa);
    const std::vector<mpf_class> imageSizes = ToPowersOfX(column, abscissa, true);
    for (std::size_t k = 0; k < m; ++k) {
      mapped.inverseDiagonal[k] += image[k] * image[k];
      sizeDiagonal[k] += imageSizes[k] * imageSizes[k];
    }
  }
  for (std::size_t k = 0; k < m; ++k)
    mapped.cancelledBits = std::max(
        mapped.cancelledBits,
        CancelledBits(sqrt(mapped.inverseDiagonal[k]), sqrt(sizeDiagonal[k])));
  return mapped;
}

// Σ (y − ȳ)², each deviation from the mean exact (double-double) or
// nearly so.
template <typename Scalar>
Scalar TotalSquares(const std::vector<double>& y) {
  Scalar sum(0.0);
  for (double value : y) sum += Scalar(value);
  const Scalar mean = sum / Scalar(static_cast<double>(y.size()));
  Scalar total(0.0);
  for (double value : y) {
    const Scalar deviation = Scalar(value) - mean;
    total += deviation * deviation;
  }
  return total;
}

template <typename Scalar>
PolynomialFit Results(const Solution<Scalar>& solution, const Mapped& mapped,
                      const std::vector<double>& y, double condition) {
  const std::size_t n = y.size(), m = solution.coefficients.size();
  PolynomialFit fit;
  fit.condition = condition;
  for (const mpf_class& c : mapped.coefficients) fit.coefficients.push_back(ToDouble(c));
  for (std::size_t i = 0; i < n; ++i) {
    fit.estimates.push_back(ToDouble(solution.estimates[i]));
    fit.residuals.push_back(ToDouble(Scalar(solution.estimates[i] - Scalar(y[i]))));
  }
  const Scalar variance = solution.squaredErrors / Scalar(static_cast<double>(n - m));
  const Scalar s = sqrt(variance);
  fit.standardError = ToDouble(s);
  const mpf_class floatVariance = ToFloat(variance);
  for (std::size_t k = 0; k < m; ++k)
    fit.coefficientErrors.push_back(ToDouble(mpf_class(sqrt(floatVariance * mapped.inverseDiagonal[k]))));

  const Scalar totalSquares = TotalSquares<Scalar>(y);
  if (!(totalSquares > Scalar(0.0))) {
    fit.rSquared = fit.r = 1;
  } else {
    fit.rSquared = ToDouble(Scalar((totalSquares - solution.squaredErrors) / totalSquares));
    fit.r = std::sqrt(fit.rSquared);
  }
  return fit;
}

bool IsFinite(const Solution<DoubleDouble>& solution) {
  const auto finite = [](DoubleDouble v) { return std::isfinite(v.hi) && std::isfinite(v.lo); };
  return std::all_of(solution.coefficients.begin(), solution.coefficients.end(), finite) &&
         std::all_of(solution.rInverse.begin(), solution.rInverse.end(), finite) &&
         std::all_of(solution.estimates.begin(), solution.estimates.end(), finite) &&
         finite(solution.squaredErrors);
}

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::size_t DistinctCount(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return static_cast<std::size_t>(std::unique(values.begin(), values.end()) - values.begin());
}

// The growth of rounding errors into the solution of a least-squares
// problem of this condition and this residual.
double SolutionErrorGrowth(const Solution<DoubleDouble>& solution, double condition,
                           std::size_t m) {
  // ‖D·d‖ with D the column lengths: the length of the solution when the
  // design has unit columns (whose norm is then √m).
  double scaledLength = 0;
  for (std::size_t j = 0; j < m; ++j) {
    double length = 0;
    for (std::size_t i = 0; i <= j; ++i) length += std::pow(solution.r[i * m + j].hi, 2);
    scaledLength += length * std::pow(solution.coefficients[j].hi, 2);
  }
  const double residualLength = std::sqrt(solution.squaredErrors.hi);
  const double ratio = scaledLength > 0 ? residualLength / std::sqrt(static_cast<double>(m) * scaledLength) : 0;
  return std::max(condition, 1.0) * (1 + condition * ratio);
}

// The bits that double-double arithmetic keeps of the solution, with room
// for the growth of rounding errors over n points.
double DoubleDoubleBits(std::size_t n) { return 104 - std::log2(static_cast<double>(n)) / 2; }

}  // namespace

std::optional<PolynomialFit> FitPolynomial(const std::vector<double>& x,
                                           const std::vector<double>& y, std::size_t m) {
  const std::size_t n = x.size();
  if (m == 0 || y.size() != n || n <= m) return std::nullopt;
  if (!AllFinite(x) || !AllFinite(y)) return std::nullopt;
  if (DistinctCount(x) < m) return std::nullopt;

  const Abscissa abscissa = CentreAndScale(x);
  const std::vector<DoubleDouble> t = Transformed(x, abscissa);

  // Mapping to the powers of x works in GMP floats with room for the
  // cancellation that a centre far from 0 brings.
  const double centreBits =
      abscissa.centre == 0
          ? 0
          : std::max(0, std::ilogb(abscissa.centre) - abscissa.scaleExponent + 2);
  const auto mappingBits = static_cast<mp_bitcnt_t>(256 + static_cast<double>(m) * centreBits);
  const FloatPrecision mappingPrecision(mappingBits);

  Solution<DoubleDouble> fast;
  if (!SolveByQr(t, y, m, fast)) return std::nullopt;
  const double condition = Condition(fast, m);
  const DoubleDouble totalSquares = TotalSquares<DoubleDouble>(y);
  if (!IsFinite(fast) || !std::isfinite(totalSquares.hi) || !std::isfinite(totalSquares.lo)) {
    // Values near the end of the double range overflowed: GMP floats have
    // no such end.
    const FloatPrecision precision(mappingBits + 256);
    Solution<mpf_class> precise;
    if (!SolveByQr(t, y, m, precise)) return std::nullopt;
    return Results(precise, MapToPowersOfX(precise, abscissa, m), y, condition);
  }
  Mapped mapped = MapToPowersOfX(fast, abscissa, m);

  // Bits needed: 53 for the result, 10 to spare, the cancelled bits, and
  // what the condition costs the solution: κ·(1 + κ·‖r‖ / (‖B‖·‖d‖)) in
  // units of the working precision, B and d taken with unit columns.
  const double neededBits =
      53 + 10 + mapped.cancelledBits + std::log2(SolutionErrorGrowth(fast, condition, m));
  if (neededBits <= DoubleDoubleBits(n) && std::isfinite(condition))
    return Results(fast, mapped, y, condition);

  // Infinite for an infinite condition. A fit too ill-conditioned to trust
  // gets fewer bits, which bounds its time.
  const double mostBits = condition < kUntrustworthyCondition ? 16384 : 2048;
  const double bits = neededBits + 64 < mostBits ? 64 * std::ceil((neededBits + 64) / 64) : mostBits;
  const auto preciseBits = static_cast<mp_bitcnt_t>(bits);
  const FloatPrecision precision(std::max<mp_bitcnt_t>(preciseBits, mappingBits));
  Solution<mpf_class> precise;
  if (!SolveByQr(t, y, m, precise)) return std::nullopt;
  mapped = MapToPowersOfX(precise, abscissa, m);
  return Results(precise, mapped, y, condition);
}

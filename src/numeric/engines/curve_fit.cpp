/*
 * Fits polynomials by least squares and builds and evaluates cubic splines. The fit first tries an
 * exact solve for small coefficient counts and falls back to doubles. It then marks the result
 * singular when rounding the inputs could move the coefficients too far. Spline building sorts the
 * knots, carries each y along with its x, and rejects repeated or non-finite knots. SplineValue
 * sorts x the same way, so it must be given the x the table was built from. It evaluates the row's
 * cubic in exact rationals and rounds the result once.
 */
#include "curve_fit.h"

#include "exact_polynomial_fit.h"
#include "exact_rounding.h"
#include "fit_condition.h"
#include "polynomial_fit.h"
#include "spline_table.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool IsVectorOf(const RealArray& array, std::size_t size) {
  return array.DimensionCount() == 1 && array.Dimension(0) == size;
}

}  // namespace

bool CurveFit::LeastSquaresFit(const RealArray& x, const RealArray& y, RealArray& coefficients,
                               RealArray& estimates, RealArray& residuals,
                               double& standardError, RealArray& coefficientErrors,
                               double& rSquared, double& r, bool& singular) {
  if (!x.IsVector()) return false;
  const std::size_t n = x.Dimension(0);
  if (!IsVectorOf(y, n) || !IsVectorOf(estimates, n) || !IsVectorOf(residuals, n)) return false;
  if (!coefficients.IsVector()) return false;
  const std::size_t m = coefficients.Dimension(0);
  if (!IsVectorOf(coefficientErrors, m)) return false;

  // With no more points than coefficients there are no degrees of freedom: the call reports
  // success but sets only singular, and every output array keeps its old contents.
  if (m >= n) {
    singular = true;
    return true;
  }

  std::optional<PolynomialFit> fit;
  // FitPolynomialExactly returning no fit is not final: the double fit below still gets a chance
  // when m is within its own limit.
  if (m <= kMostExactCoefficients) fit = FitPolynomialExactly(x.Values(), y.Values(), m);
  if (!fit && m <= kMaxLeastSquaresCoefficients) fit = FitPolynomial(x.Values(), y.Values(), m);
  // Neither fit was possible, so singular is set and false is returned before any output is
  // written.
  if (!fit) {
    singular = true;
    return false;
  }

  coefficients.Values() = std::move(fit->coefficients);
  estimates.Values() = std::move(fit->estimates);
  residuals.Values() = std::move(fit->residuals);
  standardError = fit->standardError;
  coefficientErrors.Values() = std::move(fit->coefficientErrors);
  rSquared = fit->rSquared;
  r = fit->r;
  // The !(… <=) form also marks the fit singular when the change comes out as not-a-number, which
  // a plain > test would let through.
  singular = !(CoefficientChangeFromInputRounding(x.Values(), y.Values(), coefficients.Values()) <=
               kLargestTrustedChange);
  return true;
}

namespace {

// The knots in ascending order, each with the index of its point.
std::vector<std::pair<double, std::size_t>> SortedKnots(const RealArray& x) {
  std::vector<std::pair<double, std::size_t>> knots;
  for (std::size_t i = 0; i < x.Size(); ++i) knots.emplace_back(x[i], i);
  // Ascending by x, with each original index carried along, so ys[i] below is the y of the knot at
  // xs[i].
  std::stable_sort(knots.begin(), knots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return knots;
}

// Whether two of the knots, in ascending order, are equal.
bool HasEqualNeighbours(const std::vector<std::pair<double, std::size_t>>& sortedKnots) {
  // After sorting, equal knots are neighbours, so comparing adjacent pairs finds every repeat: x =
  // {3, 1, 3} sorts to 1, 3, 3 and is rejected.
  return std::adjacent_find(sortedKnots.begin(), sortedKnots.end(), [](const auto& a, const auto& b) {
           return a.first == b.first;
         }) != sortedKnots.end();
}

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Up to this many knots every coefficient is the nearest double; that takes
// about 10 µs a knot, so a larger spline is solved in doubles.
constexpr std::size_t kMostNearestKnots = 10000;

}  // namespace

bool CurveFit::SplineCoefficients(const RealArray& x, const RealArray& y, RealArray& table) {
  if (!x.IsVector()) return false;
  const std::size_t n = x.Dimension(0);
  if (!IsVectorOf(y, n)) return false;
  if (table.DimensionCount() != 2 || table.Dimension(0) != n || table.Dimension(1) != 4)
    return false;
  // This runs before sorting: a not-a-number would break the ordering that the sort and the repeat
  // check rely on.
  if (!AllFinite(x.Values()) || !AllFinite(y.Values())) return false;

  const std::vector<std::pair<double, std::size_t>> knots = SortedKnots(x);
  if (HasEqualNeighbours(knots)) return false;
  std::vector<double> xs(n), ys(n);
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = knots[i].first;
    ys[i] = y[knots[i].second];
  }
  // Both fillers write table rows in ascending knot order, not in the caller's order of x.
  if (n <= kMostNearestKnots)
    FillNearestSplineTable(xs, ys, table);
  else
    FillDoubleSplineTable(xs, ys, table);
  return true;
}

bool CurveFit::RepeatsAKnot(const RealArray& x) { return HasEqualNeighbours(SortedKnots(x)); }

bool CurveFit::SplineValue(const RealArray& x, const RealArray& table, double point,
                           double& value) {
  if (!x.IsVector()) return false;
  const std::size_t n = x.Dimension(0);
  if (table.DimensionCount() != 2 || table.Dimension(0) != n || table.Dimension(1) != 4)
    return false;

  // The table's rows are in sorted-knot order, so x is sorted again here to find the row. This
  // holds only if x is the one given to SplineCoefficients.
  std::vector<double> knots = x.Values();
  std::sort(knots.begin(), knots.end());
  // A not-a-number point fails both comparisons and is rejected. For knots 0, 1, 2 the point 1
  // picks row 1 with t = 0, and the point 2 picks the last row.
  if (!(knots.front() <= point && point <= knots.back())) return false;
  // The last knot at or below the point.
  const auto row = static_cast<std::size_t>(
      std::upper_bound(knots.begin(), knots.end(), point) - knots.begin() - 1);

  const double coefficients[4] = {table.At(row, 0), table.At(row, 1), table.At(row, 2),
                                  table.At(row, 3)};
  // mpq_class cannot hold an infinity or a not-a-number, so a row with one is evaluated in doubles
  // by Horner's rule instead.
  if (!std::all_of(std::begin(coefficients), std::end(coefficients),
                   [](double v) { return std::isfinite(v); })) {
    const double t = point - knots[row];
    value = ((coefficients[3] * t + coefficients[2]) * t + coefficients[1]) * t + coefficients[0];
    return true;
  }
  // The cubic of the row evaluated exactly, and rounded once.
  const mpq_class t = mpq_class(point) - mpq_class(knots[row]);
  // The coefficients and t are exact rationals, so the Horner steps below lose nothing until
  // RoundRational.
  mpq_class exact = coefficients[3];
  for (int k = 2; k >= 0; --k) exact = exact * t + coefficients[k];
  value = RoundRational(exact);
  return true;
}

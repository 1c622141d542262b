#pragma once

#include <cstddef>

#include "real_array.h"

// Curve fitting over data points: a least-squares polynomial with its
// statistics, and the natural cubic spline through a set of points.
//
// Every operation returns false and writes nothing when an array argument
// lacks its number of dimensions, has a dimension below 1, or does not agree
// in size with the others.
class CurveFit {
 public:
  // The most coefficients LeastSquaresFit takes: a polynomial of degree 49.
  static constexpr std::size_t kMaxLeastSquaresCoefficients = 50;

  // The least-squares polynomial of degree m − 1 through the n points (x, y),
  // m being the length of coefficients. x, y, estimates and residuals have n
  // values; coefficients and coefficientErrors have m values.
  //
  // Writes the coefficients (constant term first), the estimates ŷ, the
  // residuals ŷ − y (estimate minus observation), the standard error
  // s = √(SSE / (n − m)), the estimated standard error of each coefficient
  // (s times the root of the diagonal of (XᵀX)⁻¹), r² = 1 − SSE / Σ(y − ȳ)²
  // (1 when all y are equal), r = √r² (not a number for a negative r²) and
  // singular; all of them are written also when singular is true. With up
  // to 20 coefficients every value is the double nearest to the exact
  // least-squares answer for the double data (exact_polynomial_fit.h), so
  // exact data give exact zeros; with more, every value is as accurate as
  // the double data allow (polynomial_fit.h).
  //
  // singular is true when fewer than six significant digits of the
  // coefficients survive a relative change of 2⁻⁵³ in each x and y (the
  // componentwise condition estimate of fit_condition.h): x = 1e9 + a small
  // spread is singular, and so are y known to fewer digits than the fit
  // needs. Scaling x or y by a power of two leaves it as it is.
  //
  // When m ≥ n no fit can be made: singular becomes true, nothing else is
  // written, and the result is true. When the design is rank-deficient
  // (fewer distinct x values than coefficients, for example two coefficients
  // fitted to points that all share one x value), a value is infinite or not
  // a number, or m is above kMaxLeastSquaresCoefficients, singular becomes true, nothing else is
  // written and the result is false, so that no caller shows coefficients
  // that were never computed.
  static bool LeastSquaresFit(const RealArray& x, const RealArray& y, RealArray& coefficients,
                              RealArray& estimates, RealArray& residuals, double& standardError,
                              RealArray& coefficientErrors, double& rSquared, double& r,
                              bool& singular);

  // The natural cubic spline (second derivative 0 at both ends) through the n
  // points (x, y), taken in ascending order of x, each y with its x. table
  // is an n × 4 matrix; row i holds (a, b, c, d) of the cubic
  // a + b·t + c·t² + d·t³, t = X − x_(i), that starts at the i-th smallest
  // knot x_(i). The last row continues the spline as the straight line with
  // the end slope (c = d = 0); a single point gives the constant row
  // (y, 0, 0, 0). Up to 10,000 points each coefficient is the double
  // nearest to its exact value; more points are solved in doubles. Returns
  // false, writing nothing, also when two x are equal or a value is not
  // finite.
  static bool SplineCoefficients(const RealArray& x, const RealArray& y, RealArray& table);
  // Whether two of the knots x are equal, for which SplineCoefficients
  // makes no spline.
  static bool RepeatsAKnot(const RealArray& x);

  // The spline of table (n × 4, from SplineCoefficients over the n knots x,
  // in any order) at the point: the cubic of the row of the largest knot at
  // or below the point, evaluated exactly and rounded once (for finite
  // coefficients). Returns false, writing nothing, when the point lies
  // outside the knots.
  static bool SplineValue(const RealArray& x, const RealArray& table, double point,
                          double& value);
};

#pragma once

#include "polynomial_fit.h"

#include <cstddef>
#include <optional>
#include <vector>

// The largest number of coefficients that FitPolynomialExactly takes.
inline constexpr std::size_t kMostExactCoefficients = 20;

// The least-squares polynomial with m coefficients through n points (x, y)
// in exact rational arithmetic: every coefficient, estimate, residual,
// standard error, s, r² and r is the double nearest to the exact answer for
// the double data (ties to even), so exact data give exact zeros.
//
// Every x is an integer multiple of one power of two, and so is every y: the
// normal equations of those integers are formed exactly and reduced to a
// triangle by fraction-free elimination (Bareiss), so that back substitution
// gives det(XᵀX) times the coefficients and times the diagonal of (XᵀX)⁻¹ in
// integers. The estimates and residuals are evaluated in double-double
// arithmetic with an error bound, and exactly where that leaves the rounding
// in doubt. The condition field is left 0.
//
// Nothing, under the conditions of FitPolynomial, when m is above
// kMostExactCoefficients, or when the integers would be too long to solve in
// a fraction of a second (x or y that span hundreds of decades at a high
// degree).
std::optional<PolynomialFit> FitPolynomialExactly(const std::vector<double>& x,
                                                  const std::vector<double>& y, std::size_t m);

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The least-squares polynomial with m coefficients through n points (x, y),
// to the last digits that the double data allow.
//
// The fit never forms the normal equations, which square the condition of
// the problem. It works in the variable t = (x − centre) / scale, centre the
// middle of the x values and scale the power of two at or just above half
// their range (so that t lies in [−1, 1], exactly, and shifting x or scaling
// it by a power of two leaves t as it is). The design matrix of the powers
// of t is factored by Householder QR in double-double arithmetic; when
// mapping the coefficients back to the powers of x would cancel more digits
// than that leaves, the factorization is repeated in GMP floating point with
// as many bits as the cancellation needs. The coefficients of the powers of
// x and their covariance s²·(XᵀX)⁻¹ are mapped back by a Taylor shift in GMP
// floating point with room for that cancellation; the estimates, residuals,
// s and r² come from the accurate coefficients of the powers of t.
struct PolynomialFit {
  std::vector<double> coefficients;  // of x⁰ … x^(m−1)
  std::vector<double> estimates;
  std::vector<double> residuals;  // estimate minus observation
  double standardError = 0;       // √(SSE / (n − m))
  std::vector<double> coefficientErrors;
  double rSquared = 0;  // 1 − SSE / Σ(y − ȳ)², 1 when all y are equal
  double r = 0;         // √r², not a number when r² < 0
  // The condition number of the design matrix of the powers of t, its
  // columns scaled to unit length (the Frobenius-norm estimate
  // ‖R‖·‖R⁻¹‖, at most m times the 2-norm condition).
  double condition = 0;
};

// The condition at and above which a fit keeps fewer than about six
// trustworthy digits of its own working precision: 1e-6 / 2⁻⁵³, about 9e9.
// Such a fit is given fewer bits, which bounds its time. (Whether a fit is
// flagged singular is the componentwise estimate of fit_condition.h.)
inline constexpr double kUntrustworthyCondition = 1e-6 / 0x1p-53;

// The variable t = (x − centre) / 2^scaleExponent in which a fit is made:
// centre the middle of the x values, 2^scaleExponent the power of two at or
// just above half their range (0 when all x are equal).
struct Abscissa {
  double centre = 0;
  int scaleExponent = 0;
};
Abscissa CentreAndScale(const std::vector<double>& x);

// The fit, or nothing when it cannot be made: fewer than m + 1 points, fewer
// distinct x values than coefficients (the design is rank-deficient), an
// infinite or not-a-number value, or m = 0.
std::optional<PolynomialFit> FitPolynomial(const std::vector<double>& x,
                                           const std::vector<double>& y, std::size_t m);

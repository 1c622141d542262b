#include "spline_table.h"

#include "exact_rounding.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// c, half the second derivative at each knot (c_0 = c_{n−1} = 0), from the
// widths h and the secants of the n − 1 intervals: the interior knots give a
// tridiagonal system (diagonal 2(h_{i−1} + h_i), off-diagonals h, right side
// 3(s_i − s_{i−1})), diagonally dominant, solved without pivoting.
template <typename Scalar>
std::vector<Scalar> SolvedHalfSecondDerivatives(const std::vector<Scalar>& h,
                                                const std::vector<Scalar>& secants) {
  const std::size_t n = h.size() + 1;
  std::vector<Scalar> c(n, Scalar(0)), diagonal(n, Scalar(0)), rightSide(n, Scalar(0));
  for (std::size_t i = 1; i + 1 < n; ++i) {
    diagonal[i] = 2 * (h[i - 1] + h[i]);
    rightSide[i] = 3 * (secants[i] - secants[i - 1]);
  }
  for (std::size_t i = 2; i + 1 < n; ++i) {
    const Scalar multiplier = h[i - 1] / diagonal[i - 1];
    diagonal[i] -= multiplier * h[i - 1];
    rightSide[i] -= multiplier * rightSide[i - 1];
  }
  for (std::size_t i = n - 1; i-- > 1;) c[i] = (rightSide[i] - h[i] * c[i + 1]) / diagonal[i];
  return c;
}

// Up to this many knots a spline whose refinement cannot settle every
// coefficient is solved in exact rationals, whose numbers grow with every
// knot.
constexpr std::size_t kMostExactKnots = 100;
// Each refinement gains about 50 bits where the knots are evenly spread.
constexpr int kMostRefinements = 10;

// log2 |value| to within one, for a nonzero value.
long Magnitude(const mpq_class& value) {
  return static_cast<long>(mpz_sizeinbase(value.get_num_mpz_t(), 2)) -
         static_cast<long>(mpz_sizeinbase(value.get_den_mpz_t(), 2));
}

// The spline's system for the halves c of the second derivatives, in exact
// rationals: for the interior knots i,
//   h_{i−1}·c_{i−1} + 2(h_{i−1} + h_i)·c_i + h_i·c_{i+1} = 3(s_i − s_{i−1}),
// with c_0 = c_{n−1} = 0, h the widths and s the secants.
class SplineSystem {
 public:
  SplineSystem(const std::vector<double>& xs, const std::vector<double>& ys)
      : widths_(xs.size() - 1), secants_(xs.size() - 1) {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      widths_[i] = mpq_class(xs[i + 1]) - xs[i];
      secants_[i] = (mpq_class(ys[i + 1]) - ys[i]) / widths_[i];
    }
  }

  std::size_t KnotCount() const { return widths_.size() + 1; }
  std::vector<mpq_class> ExactSolution() const {
    return SolvedHalfSecondDerivatives(widths_, secants_);
  }
  const mpq_class& Width(std::size_t i) const { return widths_[i]; }
  const mpq_class& Secant(std::size_t i) const { return secants_[i]; }

  // Right side minus the left side for c, an entry per knot (0 at the ends).
  std::vector<mpq_class> Residual(const std::vector<mpq_class>& c) const {
    std::vector<mpq_class> residual(KnotCount());
    for (std::size_t i = 1; i + 1 < KnotCount(); ++i) {
      const mpq_class& before = widths_[i - 1];
      const mpq_class& after = widths_[i];
      residual[i] = 3 * (secants_[i] - secants_[i - 1]) - before * c[i - 1] -
                    2 * (before + after) * c[i] - after * c[i + 1];
    }
    return residual;
  }

  // A bound on |c − exact c| in every entry, from the residual of c. Each row
  // divided by its diagonal has off-diagonals summing to at most 1/2, so the
  // inverse of the scaled matrix has row sums at most 2.
  mpq_class ErrorBound(const std::vector<mpq_class>& residual) const {
    mpq_class bound = 0;
    for (std::size_t i = 1; i + 1 < KnotCount(); ++i) {
      if (sgn(residual[i]) == 0) continue;
      const mpq_class row = abs(residual[i]) / (widths_[i - 1] + widths_[i]);
      if (row > bound) bound = row;
    }
    return bound;
  }

 private:
  std::vector<mpq_class> widths_, secants_;
};

// The same interior system in doubles, its widths scaled by one power of
// two, eliminated once: it solves for the correction of a refinement.
class DoubleCorrection {
 public:
  explicit DoubleCorrection(const std::vector<double>& xs) : widths_(xs.size() - 1) {
    // Halved before the subtraction, so that no width overflows.
    double widest = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      widths_[i] = std::ldexp(xs[i + 1], -1) - std::ldexp(xs[i], -1);
      widest = std::max(widest, widths_[i]);
    }
    const int scale = std::ilogb(widest);
    for (double& width : widths_) width = std::ldexp(width, -scale);
    scale_ = scale + 1;

    const std::size_t n = xs.size();
    diagonal_.assign(n, 0);
    multipliers_.assign(n, 0);
    for (std::size_t i = 1; i + 1 < n; ++i) diagonal_[i] = 2 * (widths_[i - 1] + widths_[i]);
    for (std::size_t i = 2; i + 1 < n; ++i) {
      multipliers_[i] = widths_[i - 1] / diagonal_[i - 1];
      diagonal_[i] -= multipliers_[i] * widths_[i - 1];
    }
  }

  // The correction for the residual, or nothing when a number on the way is
  // not finite or a pivot is 0.
  std::optional<std::vector<mpq_class>> Solve(const std::vector<mpq_class>& residual) const {
    const std::size_t n = residual.size();
    long largest = 0;
    bool any = false;
    for (const mpq_class& value : residual) {
      if (sgn(value) == 0) continue;
      largest = any ? std::max(largest, Magnitude(value)) : Magnitude(value);
      any = true;
    }
    std::vector<double> scaled(n, 0);
    for (std::size_t i = 1; i + 1 < n; ++i)
      scaled[i] = TimesPowerOfTwo(residual[i], -largest).get_d();
    for (std::size_t i = 2; i + 1 < n; ++i) scaled[i] -= multipliers_[i] * scaled[i - 1];
    std::vector<double> solved(n, 0);
    for (std::size_t i = n - 1; i-- > 1;) {
      solved[i] = (scaled[i] - widths_[i] * solved[i + 1]) / diagonal_[i];
      if (!std::isfinite(solved[i])) return std::nullopt;
    }
    std::vector<mpq_class> correction(n);
    for (std::size_t i = 1; i + 1 < n; ++i)
      correction[i] = TimesPowerOfTwo(mpq_class(solved[i]), largest - scale_);
    return correction;
  }

 private:
  std::vector<double> widths_, diagonal_, multipliers_;
  long scale_ = 0;  // the system's widths are 2^scale_ times widths_
};

// The double nearest to every value within the error of the value, or
// nothing when they do not all round to the same double.
std::optional<double> CertainlyNearest(const mpq_class& value, const mpq_class& error) {
  if (sgn(error) == 0) return RoundRational(value);
  const double low = RoundRational(value - error);
  const double high = RoundRational(value + error);
  if (low != high || std::signbit(low) != std::signbit(high)) return std::nullopt;
  return low;
}

// The table from c, each coefficient settled within the error of c; false,
// with part of the table written, when one is not.
bool FillTableFrom(const SplineSystem& system, const std::vector<double>& ys,
                   const std::vector<mpq_class>& c, const mpq_class& error, RealArray& table) {
  const std::size_t n = system.KnotCount();
  const auto fill = [&](std::size_t row, std::size_t column, const mpq_class& value,
                        const mpq_class& valueError) {
    const std::optional<double> nearest = CertainlyNearest(value, valueError);
    if (nearest) table.At(row, column) = *nearest;
    return nearest.has_value();
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const mpq_class& h = system.Width(i);
    const mpq_class cError = i == 0 ? mpq_class(0) : error;
    table.At(i, 0) = ys[i];
    if (!fill(i, 1, system.Secant(i) - h * (2 * c[i] + c[i + 1]) / 3, h * error) ||
        !fill(i, 2, c[i], cError) ||
        !fill(i, 3, (c[i + 1] - c[i]) / (3 * h), 2 * error / (3 * h)))
      return false;
  }
  const mpq_class& lastWidth = system.Width(n - 2);
  table.At(n - 1, 0) = ys[n - 1];
  table.At(n - 1, 2) = 0;
  table.At(n - 1, 3) = 0;
  return fill(n - 1, 1, system.Secant(n - 2) + lastWidth * c[n - 2] / 3, lastWidth * error / 3);
}

// The doubles that c approaches within its error: each entry the nearest
// double, or 0 where 0 lies within the error.
std::vector<mpq_class> Settled(const std::vector<mpq_class>& c, const mpq_class& error) {
  std::vector<mpq_class> settled;
  settled.reserve(c.size());
  for (const mpq_class& value : c)
    settled.emplace_back(abs(value) <= error ? 0.0 : RoundRational(value));
  return settled;
}

bool IsZero(const std::vector<mpq_class>& values) {
  return std::all_of(values.begin(), values.end(), [](const mpq_class& v) { return sgn(v) == 0; });
}

}  // namespace

void FillNearestSplineTable(const std::vector<double>& xs, const std::vector<double>& ys,
                            RealArray& table) {
  const std::size_t n = xs.size();
  if (n == 1) return FillDoubleSplineTable(xs, ys, table);  // the constant row, exact

  const SplineSystem system(xs, ys);
  const DoubleCorrection correction(xs);
  std::vector<mpq_class> c(n, 0);
  bool refined = false;
  for (int refinement = 0; refinement <= kMostRefinements; ++refinement) {
    const std::vector<mpq_class> residual = system.Residual(c);
    const mpq_class error = system.ErrorBound(residual);
    if (sgn(error) == 0) return (void)FillTableFrom(system, ys, c, 0, table);
    if (refined && FillTableFrom(system, ys, c, error, table)) return;
    // A coefficient that is itself a double (0 among them) is never settled
    // by an error bound; the exact c may be such doubles, which the second
    // refinement comes close enough to.
    if (refinement >= 2) {
      const std::vector<mpq_class> settled = Settled(c, error);
      if (IsZero(system.Residual(settled))) return (void)FillTableFrom(system, ys, settled, 0, table);
    }
    const std::optional<std::vector<mpq_class>> step = correction.Solve(residual);
    if (!step) break;
    for (std::size_t i = 1; i + 1 < n; ++i) c[i] += (*step)[i];
    refined = true;
  }
  if (n <= kMostExactKnots) return (void)FillTableFrom(system, ys, system.ExactSolution(), 0, table);
  // Past that, each coefficient is rounded from the refined solution, within
  // many orders of magnitude of the exact one; knots too uneven for the
  // refinement's doubles are solved in doubles.
  if (refined) FillTableFrom(system, ys, c, 0, table);
  else FillDoubleSplineTable(xs, ys, table);
}

void FillDoubleSplineTable(const std::vector<double>& xs, const std::vector<double>& ys,
                           RealArray& table) {
  const std::size_t n = xs.size();
  std::vector<double> h(n - 1), secants(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    h[i] = xs[i + 1] - xs[i];
    secants[i] = (ys[i + 1] - ys[i]) / h[i];
  }
  const std::vector<double> c = SolvedHalfSecondDerivatives(h, secants);
  double endSlope = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double b = secants[i] - h[i] * (2 * c[i] + c[i + 1]) / 3;
    const double d = (c[i + 1] - c[i]) / (3 * h[i]);
    table.At(i, 0) = ys[i];
    table.At(i, 1) = b;
    table.At(i, 2) = c[i];
    table.At(i, 3) = d;
    endSlope = b + h[i] * (2 * c[i] + 3 * d * h[i]);
  }
  table.At(n - 1, 0) = ys[n - 1];
  table.At(n - 1, 1) = endSlope;
  table.At(n - 1, 2) = 0;
  table.At(n - 1, 3) = 0;
}

/*
 * Tests CurveFit: LeastSquaresFit fits a polynomial with m coefficients, constant term first, to n
 * points and reports estimates, residuals, standard error, coefficient errors, r², r and a
 * singular flag. SplineCoefficients fills an n × 4 natural cubic spline table that SplineValue
 * evaluates, and RepeatsAKnot detects equal x. Results are checked against closed forms, exact
 * rationals (mpq_class) through exact::IsNearest, and an independent long double spline. Refused
 * inputs must leave every preset output unchanged.
 */
#include "curve_fit.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "correctly_rounded.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

// The outputs of one LeastSquaresFit call, each filled with a marker value so
// that a test can tell what was written.
struct FitOutputs {
  // Sizes the outputs for n points and m coefficients: coefficients and errors get m entries,
  // estimates and residuals n.
  FitOutputs(std::size_t n, std::size_t m)
      : coefficients(Marked(RealArray::Vector(m))),
        estimates(Marked(RealArray::Vector(n))),
        residuals(Marked(RealArray::Vector(n))),
        errors(Marked(RealArray::Vector(m))) {}

  // Takes the array by value, sets every element to kMarker and returns it, so a marked array of
  // any shape can be built for comparison.
  static RealArray Marked(RealArray array) {
    for (double& v : array.Values()) v = kMarker;
    return array;
  }

  // Passes every output by reference in the order LeastSquaresFit takes them, the standard error
  // before the per-coefficient errors.
  bool Fit(const RealArray& x, const RealArray& y) {
    return CurveFit::LeastSquaresFit(x, y, coefficients, estimates, residuals, standardError,
                                     errors, rSquared, r, singular);
  }

  // Compares each output with a freshly marked one of the same shape; singular is left out because
  // the tests using this expect it to be set.
  bool NothingButSingularWritten(std::size_t n, std::size_t m) const {
    return coefficients == Marked(RealArray::Vector(m)) &&
           estimates == Marked(RealArray::Vector(n)) &&
           residuals == Marked(RealArray::Vector(n)) && errors == Marked(RealArray::Vector(m)) &&
           standardError == kMarker && rSquared == kMarker && r == kMarker;
  }

  static constexpr double kMarker = 777;
  RealArray coefficients, estimates, residuals, errors;
  double standardError = kMarker, rSquared = kMarker, r = kMarker;
  // Starts false so a test can see that the fit set it.
  bool singular = false;
};

TEST(LeastSquaresFit, ExactStraightLine) {
  // Points on y = 2x: the normal matrix is [[3, 6], [6, 14]], determinant 42 − 36 = 6, and every
  // residual and error is 0.
  const RealArray x = RealArray::FromValues({1, 2, 3});
  const RealArray y = RealArray::FromValues({2, 4, 6});
  FitOutputs out(3, 2);
  ASSERT_TRUE(out.Fit(x, y));
  EXPECT_NEAR(out.coefficients[0], 0, 1e-13);
  EXPECT_NEAR(out.coefficients[1], 2, 1e-13);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(out.estimates[i], y[i], 1e-13);
    EXPECT_NEAR(out.residuals[i], 0, 1e-13);
  }
  EXPECT_NEAR(out.standardError, 0, 1e-13);
  EXPECT_NEAR(out.errors[0], 0, 1e-12);
  EXPECT_NEAR(out.errors[1], 0, 1e-12);
  EXPECT_NEAR(out.rSquared, 1, 1e-13);
  EXPECT_NEAR(out.r, 1, 1e-13);
  EXPECT_FALSE(out.singular);  // det(A) = 6
}

TEST(LeastSquaresFit, ConstantThroughTwoPointsIsTheirMean) {
  const RealArray x = RealArray::FromValues({1, 2});
  const RealArray y = RealArray::FromValues({3, 8});
  FitOutputs out(2, 1);
  ASSERT_TRUE(out.Fit(x, y));
  EXPECT_DOUBLE_EQ(out.coefficients[0], 5.5);
  EXPECT_DOUBLE_EQ(out.estimates[0], 5.5);
  EXPECT_DOUBLE_EQ(out.estimates[1], 5.5);
  // Residuals are estimate minus observation: 5.5 − 3 = 2.5 and 5.5 − 8 = −2.5.
  EXPECT_DOUBLE_EQ(out.residuals[0], 2.5);
  EXPECT_DOUBLE_EQ(out.residuals[1], -2.5);
  // One degree of freedom: s = √(2 × 2.5²); the inverse of A = (2) is 1/2.
  EXPECT_DOUBLE_EQ(out.standardError, std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(out.errors[0], std::sqrt(0.5) * std::sqrt(12.5));
  // A constant model explains none of the spread, so r² is 0.
  EXPECT_NEAR(out.rSquared, 0, 1e-15);
  EXPECT_FALSE(out.singular);  // det(A) = 2
}

TEST(LeastSquaresFit, ResidualIsEstimateMinusObservation) {
  const RealArray x = RealArray::FromValues({1, 2, 3});
  const RealArray y = RealArray::FromValues({0, 0, 3});
  FitOutputs out(3, 2);
  ASSERT_TRUE(out.Fit(x, y));
  // The line is -2 + 1.5x: estimates -0.5, 1, 2.5.
  EXPECT_NEAR(out.coefficients[0], -2, 1e-14);
  EXPECT_NEAR(out.coefficients[1], 1.5, 1e-14);
  EXPECT_NEAR(out.residuals[0], -0.5, 1e-14);
  EXPECT_NEAR(out.residuals[1], 1, 1e-14);
  EXPECT_NEAR(out.residuals[2], -0.5, 1e-14);
}

TEST(LeastSquaresFit, StatisticsOfANoisyLineAgreeWithClosedForms) {
  const std::vector<double> xs = {1, 2, 3, 4, 5}, ys = {1, 3, 2, 5, 4};
  FitOutputs out(5, 2);
  ASSERT_TRUE(out.Fit(RealArray::FromValues(xs), RealArray::FromValues(ys)));

  // Simple linear regression by its textbook formulas.
  const double n = 5, meanX = 3, meanY = 3;
  double sxx = 0, sxy = 0, syy = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    sxx += (xs[i] - meanX) * (xs[i] - meanX);
    sxy += (xs[i] - meanX) * (ys[i] - meanY);
    syy += (ys[i] - meanY) * (ys[i] - meanY);
  }
  const double slope = sxy / sxx, intercept = meanY - slope * meanX;
  const double sse = syy - slope * sxy;
  const double s = std::sqrt(sse / (n - 2));
  EXPECT_NEAR(out.coefficients[0], intercept, 1e-13);
  EXPECT_NEAR(out.coefficients[1], slope, 1e-13);
  EXPECT_NEAR(out.standardError, s, 1e-13);
  EXPECT_NEAR(out.errors[0], s * std::sqrt(1 / n + meanX * meanX / sxx), 1e-13);
  EXPECT_NEAR(out.errors[1], s / std::sqrt(sxx), 1e-13);
  EXPECT_NEAR(out.rSquared, sxy * sxy / (sxx * syy), 1e-13);
  EXPECT_NEAR(out.r, std::sqrt(sxy * sxy / (sxx * syy)), 1e-13);
  EXPECT_FALSE(out.singular);
}

TEST(LeastSquaresFit, FitsAnExactQuadratic) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 10; ++i) {
    xs.push_back(i);
    // Exact points on 1 − 2x + 0.5x² for x = 0 to 9, so residuals vanish and r² is 1.
    ys.push_back(1 - 2 * i + 0.5 * i * i);
  }
  FitOutputs out(10, 3);
  ASSERT_TRUE(out.Fit(RealArray::FromValues(xs), RealArray::FromValues(ys)));
  EXPECT_NEAR(out.coefficients[0], 1, 1e-10);
  EXPECT_NEAR(out.coefficients[1], -2, 1e-10);
  EXPECT_NEAR(out.coefficients[2], 0.5, 1e-11);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(out.residuals[i], 0, 1e-10);
  EXPECT_NEAR(out.rSquared, 1, 1e-12);
  EXPECT_FALSE(out.singular);
}

// With every y equal there is no spread to explain: r² and r are 1, not
// 1 − 0/0 or a rounding accident above 1.
TEST(LeastSquaresFit, ConstantDataHaveUnitDetermination) {
  // Every m from 1 to 3 and several constants, including 0 and a large negative one; the constant
  // coefficient must reproduce the value.
  for (std::size_t m : {1u, 2u, 3u}) {
    for (double value : {0.0, 3.0, 0.1, -1e6}) {
      const RealArray x = RealArray::FromValues({-2, 0.5, 1, 3, 7});
      const RealArray y = RealArray::FromValues(std::vector<double>(5, value));
      FitOutputs out(5, m);
      ASSERT_TRUE(out.Fit(x, y));
      EXPECT_EQ(out.rSquared, 1) << "m = " << m << ", y = " << value;
      EXPECT_EQ(out.r, 1) << "m = " << m << ", y = " << value;
      EXPECT_NEAR(out.coefficients[0], value, 1e-12 * (1 + std::fabs(value)));
    }
  }
}

// The determinant of the normal matrix, 6e-8 here, measures the units of x,
// not the conditioning of the fit: x values 1e-4 apart make a line as well
// posed as x values 1 apart.
TEST(LeastSquaresFit, SmallUnitsOfXAreNotSingular) {
  const RealArray x = RealArray::FromValues({0, 1e-4, 2e-4});
  const RealArray y = RealArray::FromValues({1, 2, 3});
  FitOutputs out(3, 2);
  ASSERT_TRUE(out.Fit(x, y));
  EXPECT_FALSE(out.singular);
  EXPECT_NEAR(out.coefficients[0], 1, 1e-14);
  EXPECT_NEAR(out.coefficients[1], 1e4, 1e-10);
  EXPECT_NEAR(out.rSquared, 1, 1e-15);
}

TEST(LeastSquaresFit, AsManyCoefficientsAsPointsIsSingularAndWritesNothingElse) {
  const RealArray x = RealArray::FromValues({1, 2, 3});
  const RealArray y = RealArray::FromValues({5, 1, 4});
  // m = 3 equals the number of points and m = 4 exceeds it: the call returns true, sets singular
  // and writes no other output.
  for (std::size_t m : {3u, 4u}) {
    FitOutputs out(3, m);
    EXPECT_TRUE(out.Fit(x, y)) << "m = " << m;
    EXPECT_TRUE(out.singular);
    EXPECT_TRUE(out.NothingButSingularWritten(3, m));
  }
}

TEST(LeastSquaresFit, RefusedNormalMatrixFailsAndWritesNothingElse) {
  // All points share one x value: the normal matrix of a line is singular.
  const RealArray x = RealArray::FromValues({2, 2, 2});
  const RealArray y = RealArray::FromValues({1, 2, 3});
  FitOutputs out(3, 2);
  EXPECT_FALSE(out.Fit(x, y));
  EXPECT_TRUE(out.singular);
  EXPECT_TRUE(out.NothingButSingularWritten(3, 2));
}

TEST(LeastSquaresFit, MoreCoefficientsThanTheSolverTakesFails) {
  std::vector<double> xs(60);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i) / 60;
  // Sixty distinct x values against 51 coefficients: the call fails with singular set and no other
  // output written.
  FitOutputs out(60, 51);
  EXPECT_FALSE(out.Fit(RealArray::FromValues(xs), RealArray::FromValues(xs)));
  EXPECT_TRUE(out.singular);
  EXPECT_TRUE(out.NothingButSingularWritten(60, 51));
}

struct FitShapeCase {
  const char* name;
  RealArray x, y, coefficients, estimates, residuals, errors;
};

class LeastSquaresFitRefuses : public testing::TestWithParam<FitShapeCase> {};

TEST_P(LeastSquaresFitRefuses, WritesNothing) {
  const FitShapeCase& c = GetParam();
  RealArray coefficients = c.coefficients, estimates = c.estimates, residuals = c.residuals,
            errors = c.errors;
  // Sentinels and a false flag: shape refusals must leave all of them, unlike the singular-matrix
  // failures, which set the flag.
  double s = 7, rSquared = 7, r = 7;
  bool singular = false;
  EXPECT_FALSE(CurveFit::LeastSquaresFit(c.x, c.y, coefficients, estimates, residuals, s, errors,
                                         rSquared, r, singular));
  EXPECT_EQ(coefficients, c.coefficients);
  EXPECT_EQ(estimates, c.estimates);
  EXPECT_EQ(residuals, c.residuals);
  EXPECT_EQ(errors, c.errors);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(rSquared, 7);
  EXPECT_EQ(r, 7);
  EXPECT_FALSE(singular);
}

// A vector of n copies of 1.5; V(0) is empty.
RealArray V(std::size_t n) { return RealArray::FromValues(std::vector<double>(n, 1.5)); }

// Each row breaks one rule for three points: y, estimates and residuals must match x in length,
// errors must match coefficients, both counts must be nonzero, and inputs must be one-dimensional,
// since a 3 × 1 matrix is refused though it holds three values.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeastSquaresFitRefuses,
    testing::Values(
        FitShapeCase{"no_points", V(0), V(0), V(1), V(0), V(0), V(1)},
        FitShapeCase{"no_coefficients", V(3), V(3), V(0), V(3), V(3), V(0)},
        FitShapeCase{"x_is_a_matrix", RealArray::Matrix(3, 1), V(3), V(2), V(3), V(3), V(2)},
        FitShapeCase{"y_too_short", V(3), V(2), V(2), V(3), V(3), V(2)},
        FitShapeCase{"estimates_too_long", V(3), V(3), V(2), V(4), V(3), V(2)},
        FitShapeCase{"residuals_too_short", V(3), V(3), V(2), V(3), V(2), V(2)},
        FitShapeCase{"errors_differ_from_coefficients", V(3), V(3), V(2), V(3), V(3), V(1)},
        FitShapeCase{"coefficients_are_a_matrix", V(3), V(3), RealArray::Matrix(2, 1), V(3),
                     V(3), V(2)}),
    kCaseName);

// Solves a small system exactly by Gauss-Jordan elimination over rationals.
std::vector<mpq_class> SolveExactly(std::vector<std::vector<mpq_class>> a,
                                    std::vector<mpq_class> b) {
  // Takes the first nonzero entry of each column as pivot, which exact arithmetic allows; the
  // matrix must be nonsingular, or the search runs past the last row.
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivotRow = col;
    while (a[pivotRow][col] == 0) ++pivotRow;
    std::swap(a[pivotRow], a[col]);
    std::swap(b[pivotRow], b[col]);
    // Clears the column in every other row, above and below, so only the diagonal remains and one
    // division per row finishes the solve.
    for (std::size_t i = 0; i < n; ++i) {
      if (i == col) continue;
      const mpq_class factor = a[i][col] / a[col][col];
      for (std::size_t k = 0; k < n; ++k) a[i][k] -= factor * a[col][k];
      b[i] -= factor * b[col];
    }
  }
  for (std::size_t i = 0; i < n; ++i) b[i] /= a[i][i];
  return b;
}

// Random data, fitted with up to five coefficients, against the exact
// least-squares solution of the same double data.
TEST(LeastSquaresFit, AgreesWithExactSolutionOnRandomData) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int trial = 0; trial < 40; ++trial) {
    // m runs from 1 to 5 and n from m + 1 to m + 23, so every fit has at least one degree of
    // freedom for the standard error.
    const std::size_t m = 1 + trial % 5;
    const std::size_t n = m + 1 + trial % 23;
    std::vector<double> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) {
      xs[i] = unit(random);
      // Noisy values around 10x².
      ys[i] = 3 * unit(random) + 10 * xs[i] * xs[i];
    }

    std::vector<std::vector<mpq_class>> a(m, std::vector<mpq_class>(m));
    std::vector<mpq_class> g(m);
    for (std::size_t i = 0; i < n; ++i) {
      // powers[k] = x^k as an exact rational; the normal matrix needs exponents up to 2m − 2 and
      // its right side x^j·y.
      std::vector<mpq_class> powers(2 * m, mpq_class(1));
      for (std::size_t k = 1; k < 2 * m; ++k) powers[k] = powers[k - 1] * mpq_class(xs[i]);
      for (std::size_t j = 0; j < m; ++j) {
        for (std::size_t k = 0; k < m; ++k) a[j][k] += powers[j + k];
        g[j] += powers[j] * mpq_class(ys[i]);
      }
    }
    // Doubles convert to rationals exactly, so this is the true least-squares solution of the very
    // data given to the fit.
    const std::vector<mpq_class> exact = SolveExactly(a, g);

    FitOutputs out(n, m);
    ASSERT_TRUE(out.Fit(RealArray::FromValues(xs), RealArray::FromValues(ys)));
    double sse = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double estimate = 0, power = 1;
      // Estimates are rebuilt in doubles from the rounded exact coefficients, so agreement is
      // required to 1e-9, not exactly.
      for (std::size_t k = 0; k < m; ++k, power *= xs[i]) estimate += exact[k].get_d() * power;
      EXPECT_NEAR(out.estimates[i], estimate, 1e-9) << "trial " << trial << ", point " << i;
      EXPECT_NEAR(out.residuals[i], estimate - ys[i], 1e-9);
      sse += (estimate - ys[i]) * (estimate - ys[i]);
    }
    for (std::size_t k = 0; k < m; ++k)
      EXPECT_NEAR(out.coefficients[k], exact[k].get_d(), 1e-8 * (1 + std::fabs(exact[k].get_d())))
          << "trial " << trial << ", coefficient " << k;
    EXPECT_NEAR(out.standardError, std::sqrt(sse / static_cast<double>(n - m)), 1e-9);
  }
}

// One row per knot and four columns.
RealArray Table(std::size_t rows) { return RealArray::Matrix(rows, 4); }

// Checks one table row to 1e-15 absolute.
void ExpectRow(const RealArray& table, std::size_t row, double a, double b, double c, double d) {
  EXPECT_NEAR(table.At(row, 0), a, 1e-15) << "row " << row;
  EXPECT_NEAR(table.At(row, 1), b, 1e-15) << "row " << row;
  EXPECT_NEAR(table.At(row, 2), c, 1e-15) << "row " << row;
  EXPECT_NEAR(table.At(row, 3), d, 1e-15) << "row " << row;
}

TEST(SplineCoefficients, ThreePoints) {
  RealArray table = Table(3);
  ASSERT_TRUE(CurveFit::SplineCoefficients(RealArray::FromValues({0, 1, 2}),
                                           RealArray::FromValues({0, 1, 0}), table));
  // Each row holds a, b, c, d of a + bt + ct² + dt³ with t = X − x_i: row 0 reaches 0 + 1.5 − 0.5
  // = 1 at t = 1, row 1 reaches 1 − 1.5 + 0.5 = 0, and the last row holds the last value and the
  // end slope 0 − 3 + 1.5 = −1.5.
  ExpectRow(table, 0, 0, 1.5, 0, -0.5);
  ExpectRow(table, 1, 1, 0, -1.5, 0.5);
  ExpectRow(table, 2, 0, -1.5, 0, 0);
}

TEST(SplineCoefficients, TwoPointsGiveAStraightLine) {
  RealArray table = Table(2);
  // The slope is (10 − 2)/4 = 2; both rows hold their y and that slope, with no curvature.
  ASSERT_TRUE(CurveFit::SplineCoefficients(RealArray::FromValues({1, 5}),
                                           RealArray::FromValues({2, 10}), table));
  ExpectRow(table, 0, 2, 2, 0, 0);
  ExpectRow(table, 1, 10, 2, 0, 0);
}

TEST(SplineCoefficients, OnePointGivesAConstant) {
  RealArray table = Table(1);
  // Preset to 9 so the test sees the whole row written.
  for (double& v : table.Values()) v = 9;
  ASSERT_TRUE(CurveFit::SplineCoefficients(RealArray::FromValues({3}),
                                           RealArray::FromValues({-4}), table));
  ExpectRow(table, 0, -4, 0, 0, 0);
}

TEST(SplineCoefficients, RepeatedXIsRefused) {
  RealArray table = Table(3);
  for (double& v : table.Values()) v = 9;
  EXPECT_FALSE(CurveFit::SplineCoefficients(RealArray::FromValues({1, 0, 1}),
                                            RealArray::FromValues({0, 1, 2}), table));
  // A refused call leaves every preset 9.
  for (double v : table.Values()) EXPECT_EQ(v, 9);
}

TEST(RepeatsAKnot, FindsEqualXInAnyOrder) {
  EXPECT_TRUE(CurveFit::RepeatsAKnot(RealArray::FromValues({1, 0, 1})));
  // 0.0 and −0.0 compare equal, so they count as a repeat.
  EXPECT_TRUE(CurveFit::RepeatsAKnot(RealArray::FromValues({0.0, 2, -0.0})));
  EXPECT_FALSE(CurveFit::RepeatsAKnot(RealArray::FromValues({2, 0, 1})));
  // One knot or none cannot repeat.
  EXPECT_FALSE(CurveFit::RepeatsAKnot(RealArray::FromValues({5})));
  EXPECT_FALSE(CurveFit::RepeatsAKnot(RealArray()));
}

// The points are taken in ascending order of x, each y with its x: the
// table, its values and the refusals outside the knots follow the sorted
// points.
TEST(SplineCoefficients, PointsOutOfOrderAreSortedWithTheirY) {
  const RealArray x = RealArray::FromValues({2, 0, 1});
  RealArray table = Table(3);
  // Sorted, these are (0, 0), (1, 1), (2, 0), the ThreePoints data, hence the same table;
  // SplineValue still receives the unsorted x.
  ASSERT_TRUE(CurveFit::SplineCoefficients(x, RealArray::FromValues({0, 0, 1}), table));
  ExpectRow(table, 0, 0, 1.5, 0, -0.5);
  ExpectRow(table, 1, 1, 0, -1.5, 0.5);
  ExpectRow(table, 2, 0, -1.5, 0, 0);
  double value = 0;
  ASSERT_TRUE(CurveFit::SplineValue(x, table, 1.5, value));
  // 1.5 falls in row 1 with t = 0.5: 1 − 1.5·0.25 + 0.5·0.125 = 0.6875.
  EXPECT_EQ(value, 0.6875);
  ASSERT_TRUE(CurveFit::SplineValue(x, table, 2, value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(CurveFit::SplineValue(x, table, -0.5, value));
  EXPECT_FALSE(CurveFit::SplineValue(x, table, 2.5, value));
}

// The natural spline in exact rationals from the system of the second
// derivatives M_i (M_0 = M_{n−1} = 0, eliminated downward, then solved
// upward), as the coefficients of each piece: a = y_i,
// b = secant − h(2M_i + M_{i+1})/6, c = M_i/2, d = (M_{i+1} − M_i)/(6h).
std::vector<std::vector<mpq_class>> ExactSplineTable(const std::vector<double>& x,
                                                     const std::vector<double>& y) {
  const std::size_t n = x.size();
  // End rows keep diagonal 1 and a zero right side, so M_0 and M_{n−1} stay 0; interior row i
  // reads h0·M_{i−1}/6 + (h0 + h1)·M_i/3 + h1·M_{i+1}/6 = difference of the secants.
  std::vector<mpq_class> below(n), diagonal(n, 1), above(n), rightSide(n), second(n);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const mpq_class h0 = mpq_class(x[i]) - x[i - 1], h1 = mpq_class(x[i + 1]) - x[i];
    below[i] = h0 / 6;
    diagonal[i] = (h0 + h1) / 3;
    above[i] = h1 / 6;
    rightSide[i] = (mpq_class(y[i + 1]) - y[i]) / h1 - (mpq_class(y[i]) - y[i - 1]) / h0;
  }
  // Starts at row 2: row 1's term in M_0 multiplies a zero and needs no removal.
  for (std::size_t i = 2; i + 1 < n; ++i) {
    const mpq_class factor = below[i] / diagonal[i - 1];
    diagonal[i] -= factor * above[i - 1];
    rightSide[i] -= factor * rightSide[i - 1];
  }
  // Runs i from n − 2 down to 1, using second[n − 1] = 0 on the first pass.
  for (std::size_t i = n - 1; i-- > 1;)
    second[i] = (rightSide[i] - above[i] * second[i + 1]) / diagonal[i];
  std::vector<std::vector<mpq_class>> table;
  // n − 1 rows, one per piece; the last knot's row is checked separately where needed.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const mpq_class h = mpq_class(x[i + 1]) - x[i];
    const mpq_class secant = (mpq_class(y[i + 1]) - y[i]) / h;
    table.push_back({mpq_class(y[i]), secant - h * (2 * second[i] + second[i + 1]) / 6,
                     second[i] / 2, (second[i + 1] - second[i]) / (6 * h)});
  }
  return table;
}

TEST(SplineCoefficients, EveryCoefficientAndValueIsTheNearestDouble) {
  std::mt19937 random(78);
  std::uniform_real_distribution<double> step(0.1, 2), value(-10, 10), unit(0, 1);
  for (std::size_t n : {3u, 4u, 7u, 20u}) {
    std::vector<double> xs(n), ys(n);
    xs[0] = value(random);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) xs[i] = xs[i - 1] + step(random);
      ys[i] = value(random) * (i % 2 ? 1e-150 : 1e-149);
    }
    RealArray table = Table(n);
    const RealArray x = RealArray::FromValues(xs);
    ASSERT_TRUE(CurveFit::SplineCoefficients(x, RealArray::FromValues(ys), table));
    const std::vector<std::vector<mpq_class>> exact = ExactSplineTable(xs, ys);
    // Each stored coefficient must be the double nearest its exact rational.
    for (std::size_t i = 0; i + 1 < n; ++i)
      for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(exact::IsNearest(table.At(i, k), exact[i][k]))
            << "n = " << n << ", row " << i << ", coefficient " << k;
    for (int trial = 0; trial < 50; ++trial) {
      const double point = xs[0] + unit(random) * (xs[n - 1] - xs[0]);
      // Finds the piece as the reference does: the last piece also takes the last knot.
      std::size_t row = 0;
      while (row + 2 < n && point >= xs[row + 1]) ++row;
      const mpq_class t = mpq_class(point) - xs[row];
      mpq_class expected = 0;
      // Horner evaluation in rationals of the table's own doubles, so the check is that
      // SplineValue rounds its own polynomial correctly.
      for (std::size_t k = 4; k-- > 0;) expected = expected * t + mpq_class(table.At(row, k));
      double result = 0;
      ASSERT_TRUE(CurveFit::SplineValue(x, table, point, result));
      EXPECT_TRUE(exact::IsNearest(result, expected)) << "n = " << n << ", X = " << point;
    }
  }
}

// Knots and values that the spline's refinement finds hard, beyond the
// hundred knots that exact elimination handles alone: widths over many
// decades, values near the ends of the double range, knots far from 0.
struct HardSplineCase {
  const char* name;
  std::size_t n;
  double start;
  // Generators for the width after knot i − 1 and the value at knot i, given the shared engine and
  // the index.
  double (*width)(std::mt19937&, std::size_t);
  double (*value)(std::mt19937&, std::size_t);
};

// A fresh distribution for each draw, all from the case's one engine.
double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

class SplineOnHardData : public testing::TestWithParam<HardSplineCase> {};

TEST_P(SplineOnHardData, EveryCoefficientIsTheNearestDouble) {
  const HardSplineCase& shape = GetParam();
  // The same seed for every case, so each case's data repeat from run to run.
  std::mt19937 random(79);
  std::vector<double> xs(shape.n), ys(shape.n);
  xs[0] = shape.start;
  for (std::size_t i = 0; i < shape.n; ++i) {
    if (i > 0) xs[i] = xs[i - 1] + shape.width(random, i);
    ys[i] = shape.value(random, i);
  }
  RealArray table = Table(shape.n);
  ASSERT_TRUE(CurveFit::SplineCoefficients(RealArray::FromValues(xs), RealArray::FromValues(ys),
                                           table));
  const std::vector<std::vector<mpq_class>> exact = ExactSplineTable(xs, ys);
  for (std::size_t i = 0; i + 1 < shape.n; ++i)
    for (std::size_t k = 0; k < 4; ++k)
      ASSERT_TRUE(exact::IsNearest(table.At(i, k), exact[i][k])) << "row " << i << ", coefficient " << k;
  // The end slope: the last piece's derivative at the last knot.
  const std::vector<mpq_class>& last = exact[shape.n - 2];
  const mpq_class h = mpq_class(xs[shape.n - 1]) - xs[shape.n - 2];
  // Written as b + h(2c + 3dh), the derivative b + 2ct + 3dt² at t = h.
  EXPECT_TRUE(exact::IsNearest(table.At(shape.n - 1, 1), last[1] + h * (2 * last[2] + 3 * last[3] * h)));
}

// clustered_pairs alternates widths of 1 and about 1e-9; far_from_origin starts the knots at 1e9
// with widths of 1e-3 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineOnHardData,
    testing::Values(
        HardSplineCase{"evenly_spread", 150, 0, [](std::mt19937&, std::size_t) { return 1.0; },
                       [](std::mt19937& r, std::size_t) { return Uniform(r, -10, 10); }},
        HardSplineCase{"widths_over_twelve_decades", 200, -3,
                       [](std::mt19937& r, std::size_t) { return std::pow(10.0, Uniform(r, -6, 6)); },
                       [](std::mt19937& r, std::size_t) { return Uniform(r, -10, 10); }},
        HardSplineCase{"clustered_pairs", 150, 0,
                       [](std::mt19937& r, std::size_t i) { return i % 2 ? Uniform(r, 1, 2) * 1e-9 : 1.0; },
                       [](std::mt19937& r, std::size_t) { return Uniform(r, -1, 1); }},
        HardSplineCase{"tiny_alternating_values", 150, 0,
                       [](std::mt19937& r, std::size_t) { return Uniform(r, 0.1, 2); },
                       [](std::mt19937& r, std::size_t i) { return (i % 2 ? -1e-290 : 1e-290) * Uniform(r, 1, 2); }},
        HardSplineCase{"huge_values", 150, 0, [](std::mt19937& r, std::size_t) { return Uniform(r, 0.1, 2); },
                       [](std::mt19937& r, std::size_t) { return Uniform(r, -1e290, 1e290); }},
        HardSplineCase{"far_from_origin", 150, 1e9,
                       [](std::mt19937& r, std::size_t) { return Uniform(r, 1e-3, 1); },
                       [](std::mt19937& r, std::size_t) { return Uniform(r, -10, 10); }}),
    kCaseName);

// Second derivatives that are whole numbers, chosen first: the refinement
// only approaches them, and the spline must still give them exactly.
TEST(SplineCoefficients, WholeSecondDerivativesComeOutExactly) {
  const std::size_t n = 150;
  std::mt19937 random(80);
  std::uniform_int_distribution<int> third(-5, 5);
  std::vector<double> c(n, 0);  // halves of the second derivatives, multiples of 3
  // Interior values are multiples of 3 from −15 to 15; the ends stay 0, the natural condition.
  for (std::size_t i = 1; i + 1 < n; ++i) c[i] = 3 * third(random);
  // With unit widths the system reads c_{i−1} + 4c_i + c_{i+1} = 3(s_i − s_{i−1}).
  std::vector<double> xs(n), ys(n, 0), secants(n - 1, 0);
  for (std::size_t i = 0; i < n; ++i) xs[i] = static_cast<double>(i);
  // Chooses each secant so row i of the system holds; with c a multiple of 3 the division is
  // exact, so secants and y are whole numbers.
  for (std::size_t i = 1; i + 1 < n; ++i) secants[i] = secants[i - 1] + (c[i - 1] + 4 * c[i] + c[i + 1]) / 3;
  // y accumulates the secants over unit widths.
  for (std::size_t i = 1; i < n; ++i) ys[i] = ys[i - 1] + secants[i - 1];

  RealArray table = Table(n);
  ASSERT_TRUE(CurveFit::SplineCoefficients(RealArray::FromValues(xs), RealArray::FromValues(ys), table));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // With h = 1, b = s_i − (2M_i + M_{i+1})/6 = s_i − (2c_i + c_{i+1})/3 and d = (c_{i+1} −
    // c_i)/3, all whole numbers, hence exact equality.
    EXPECT_EQ(table.At(i, 1), secants[i] - (2 * c[i] + c[i + 1]) / 3) << "row " << i;
    EXPECT_EQ(table.At(i, 2), c[i]) << "row " << i;
    EXPECT_EQ(table.At(i, 3), (c[i + 1] - c[i]) / 3) << "row " << i;
  }
  // The last piece's slope b + 2c + 3d with c_{n−1} = 0: s − 2c/3 + 2c − c = s + c/3.
  EXPECT_EQ(table.At(n - 1, 1), secants[n - 2] + c[n - 2] / 3);
}

// An independent natural cubic spline: the second derivatives M_i from the
// full linear system (dense elimination in extended precision), evaluated in
// the symmetric textbook form.
class ReferenceSpline {
 public:
  ReferenceSpline(std::vector<double> x, std::vector<double> y)
      : x_(std::move(x)), y_(std::move(y)), m_(x_.size(), 0) {
    const std::size_t n = x_.size();
    // An augmented n × (n + 1) matrix whose rows 0 and n − 1 say M = 0, the natural ends.
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n + 1, 0));
    a[0][0] = 1;
    a[n - 1][n - 1] = 1;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const long double h0 = x_[i] - x_[i - 1], h1 = x_[i + 1] - x_[i];
      a[i][i - 1] = h0 / 6;
      a[i][i] = (h0 + h1) / 3;
      a[i][i + 1] = h1 / 6;
      a[i][n] = (y_[i + 1] - y_[i]) / h1 - (y_[i] - y_[i - 1]) / h0;
    }
    // Partial pivoting on the largest magnitude in each column, then forward elimination and back
    // substitution into m_.
    for (std::size_t col = 0; col < n; ++col) {
      std::size_t best = col;
      for (std::size_t i = col; i < n; ++i)
        if (std::fabs(a[i][col]) > std::fabs(a[best][col])) best = i;
      std::swap(a[best], a[col]);
      for (std::size_t i = col + 1; i < n; ++i) {
        const long double factor = a[i][col] / a[col][col];
        for (std::size_t k = col; k <= n; ++k) a[i][k] -= factor * a[col][k];
      }
    }
    for (std::size_t i = n; i-- > 0;) {
      long double sum = a[i][n];
      for (std::size_t k = i + 1; k < n; ++k) sum -= a[i][k] * m_[k];
      m_[i] = sum / a[i][i];
    }
  }

  double operator()(double point) const {
    // Advances while the point is at or past the next knot, never beyond the last piece, so the
    // last knot uses the final piece.
    std::size_t i = 0;
    while (i + 2 < x_.size() && point >= x_[i + 1]) ++i;
    // left and right are the distances to the two knots; the form meets y_i and y_{i+1} there with
    // second derivatives M_i and M_{i+1}.
    const long double h = x_[i + 1] - x_[i], left = x_[i + 1] - point, right = point - x_[i];
    return static_cast<double>(m_[i] * left * left * left / (6 * h) +
                               m_[i + 1] * right * right * right / (6 * h) +
                               (y_[i] / h - m_[i] * h / 6) * left +
                               (y_[i + 1] / h - m_[i + 1] * h / 6) * right);
  }

 private:
  std::vector<double> x_, y_;
  std::vector<long double> m_;
};

TEST(SplineCoefficients, AgreesWithAnIndependentNaturalSplineOnRandomData) {
  std::mt19937 random(77);
  std::uniform_real_distribution<double> step(0.1, 2), value(-10, 10), unit(0, 1);
  for (std::size_t n : {3u, 4u, 5u, 8u, 20u, 60u, 150u}) {
    std::vector<double> xs(n), ys(n);
    xs[0] = value(random);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) xs[i] = xs[i - 1] + step(random);
      ys[i] = value(random);
    }
    RealArray table = Table(n);
    const RealArray x = RealArray::FromValues(xs);
    ASSERT_TRUE(CurveFit::SplineCoefficients(x, RealArray::FromValues(ys), table));
    // Column 2 holds c = M/2, so natural ends give 0 in the first and last rows.
    EXPECT_EQ(table.At(0, 2), 0) << "natural end";
    EXPECT_EQ(table.At(n - 1, 2), 0) << "natural end";

    const ReferenceSpline reference(xs, ys);
    for (int k = 0; k < 200; ++k) {
      const double point = xs[0] + unit(random) * (xs[n - 1] - xs[0]);
      double result = 0;
      ASSERT_TRUE(CurveFit::SplineValue(x, table, point, result));
      // An absolute tolerance of 1e-10 against the long double reference.
      EXPECT_NEAR(result, reference(point), 1e-10) << "n = " << n << ", X = " << point;
    }
  }
}

struct SplineShapeCase {
  const char* name;
  RealArray x, y, table;
};

class SplineCoefficientsRefuses : public testing::TestWithParam<SplineShapeCase> {};

TEST_P(SplineCoefficientsRefuses, WritesNothing) {
  RealArray table = GetParam().table;
  // Filling with 5 makes any write visible whatever the table held before.
  for (double& v : table.Values()) v = 5;
  const RealArray before = table;
  EXPECT_FALSE(CurveFit::SplineCoefficients(GetParam().x, GetParam().y, table));
  EXPECT_EQ(table, before);
}

// The table must be an n × 4 matrix: a 12-element vector is refused though it holds as many values
// as 3 × 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineCoefficientsRefuses,
    testing::Values(SplineShapeCase{"no_points", V(0), V(0), RealArray::Matrix(0, 4)},
                    SplineShapeCase{"y_too_short", V(3), V(2), Table(3)},
                    SplineShapeCase{"x_is_a_matrix", RealArray::Matrix(3, 1), V(3), Table(3)},
                    SplineShapeCase{"table_three_columns", V(3), V(3), RealArray::Matrix(3, 3)},
                    SplineShapeCase{"table_five_columns", V(3), V(3), RealArray::Matrix(3, 5)},
                    SplineShapeCase{"table_too_few_rows", V(3), V(3), Table(2)},
                    SplineShapeCase{"table_as_vector", V(3), V(3), V(12)}),
    kCaseName);

struct SplineValueCase {
  const char* name;
  double point;
  // When accepted is false, value must keep its preset 123.
  bool accepted;
  double value;
};

class SplineValueAt : public testing::TestWithParam<SplineValueCase> {};

// The spline through (0, 0), (1, 1), (2, 0).
TEST_P(SplineValueAt, ThreePointSpline) {
  const RealArray x = RealArray::FromValues({0, 1, 2});
  RealArray table = Table(3);
  ASSERT_TRUE(CurveFit::SplineCoefficients(x, RealArray::FromValues({0, 1, 0}), table));
  double value = 123;
  EXPECT_EQ(CurveFit::SplineValue(x, table, GetParam().point, value), GetParam().accepted);
  EXPECT_NEAR(value, GetParam().value, 1e-15);
}

// 1.5 gives the same 0.6875 as 0.5 because the points are symmetric about x = 1; points outside
// [0, 2], even by 0.001, are refused, not extrapolated.
INSTANTIATE_TEST_SUITE_P(
    Points, SplineValueAt,
    testing::Values(SplineValueCase{"first_knot", 0, true, 0},
                    SplineValueCase{"middle_knot", 1, true, 1},
                    SplineValueCase{"last_knot", 2, true, 0},
                    // 1.5 × 0.5 − 0.5 × 0.125
                    SplineValueCase{"inside_first_piece", 0.5, true, 0.6875},
                    SplineValueCase{"inside_second_piece", 1.5, true, 0.6875},
                    SplineValueCase{"below_the_knots", -0.001, false, 123},
                    SplineValueCase{"above_the_knots", 2.001, false, 123},
                    SplineValueCase{"far_below", -1e300, false, 123}),
    kCaseName);

TEST(SplineValue, SingleKnotAcceptsOnlyThatPoint) {
  const RealArray x = RealArray::FromValues({3});
  RealArray table = Table(1);
  ASSERT_TRUE(CurveFit::SplineCoefficients(x, RealArray::FromValues({7}), table));
  double value = 0;
  ASSERT_TRUE(CurveFit::SplineValue(x, table, 3, value));
  EXPECT_EQ(value, 7);
  // With one knot the range is that single point, so 3.5 is refused.
  EXPECT_FALSE(CurveFit::SplineValue(x, table, 3.5, value));
}

TEST(SplineValue, RefusesTablesOfTheWrongShape) {
  const RealArray x = RealArray::FromValues({0, 1, 2});
  double value = 5;
  // Too few rows, three columns, no knots and a matrix x are each refused, leaving value at 5.
  EXPECT_FALSE(CurveFit::SplineValue(x, Table(2), 1, value));
  EXPECT_FALSE(CurveFit::SplineValue(x, RealArray::Matrix(3, 3), 1, value));
  EXPECT_FALSE(CurveFit::SplineValue(V(0), RealArray::Matrix(0, 4), 0, value));
  EXPECT_FALSE(CurveFit::SplineValue(RealArray::Matrix(3, 1), Table(3), 1, value));
  EXPECT_EQ(value, 5);
}

}  // namespace

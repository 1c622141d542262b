// The digits that the statistics and the least-squares fit reach on hard
// data, against the exact answers for the same double data (GMP rationals).
// A correctly rounded result has an LRE of at least 15.65; the tests ask for
// 15, within about one unit in the last place.

#include "curve_fit.h"
#include "summary_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "exact_least_squares.h"

namespace {

constexpr double kDigits = 15;

// ---- Summary statistics ----------------------------------------------------

struct SpreadCase {
  const char* name;
  std::vector<double> values;
};

void PrintTo(const SpreadCase& row, std::ostream* out) { *out << row.name; }

// 1001 values: first, then second and third alternating.
std::vector<double> Alternating(double first, double second, double third) {
  std::vector<double> values = {first};
  for (int i = 0; i < 500; ++i) {
    values.push_back(second);
    values.push_back(third);
  }
  return values;
}

std::vector<double> Shifted(std::vector<double> values, double shift) {
  for (double& v : values) v += shift;
  return values;
}

// Values with a spread of about 1 and a wide range of sizes.
std::vector<double> RandomMeasurements(std::size_t count, double centre, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> value(centre, 1);
  std::vector<double> values(count);
  for (double& v : values) v = value(random);
  return values;
}

class SummaryAccuracy : public testing::TestWithParam<SpreadCase> {};

TEST_P(SummaryAccuracy, MeanAndDeviationToTheLastDigit) {
  const std::vector<double>& values = GetParam().values;
  RealArray data = RealArray::Matrix(1, values.size());
  data.Values() = values;
  std::vector<RealArray> out(9, RealArray::Vector(1));
  ASSERT_TRUE(SummaryStats::Summarize(data, out[0], out[1], out[2], out[3], out[4], out[5],
                                      out[6], out[7], out[8]));
  const exact::Summary reference = exact::Summarize(values);
  const mpf_class count(static_cast<double>(values.size()), exact::kRootBits);
  EXPECT_GE(exact::Lre(out[3][0], mpf_class(reference.mean * static_cast<long>(values.size()),
                                            exact::kRootBits)),
            kDigits)
      << "sum";
  EXPECT_GE(exact::Lre(out[4][0], reference.mean), kDigits) << "mean";
  EXPECT_GE(exact::Lre(out[5][0], mpf_class(reference.deviation * reference.deviation)), kDigits)
      << "variance";
  EXPECT_GE(exact::Lre(out[6][0], reference.deviation), kDigits) << "deviation";
  // The standard error divides the deviation by √q once more: one more
  // rounding.
  EXPECT_GE(exact::Lre(out[7][0], mpf_class(reference.deviation / sqrt(count))), kDigits - 0.4)
      << "error";
}

INSTANTIATE_TEST_SUITE_P(
    HardData, SummaryAccuracy,
    testing::Values(
        SpreadCase{"near_one", Alternating(1.2, 1.1, 1.3)},
        SpreadCase{"near_1e6", Alternating(1000000.2, 1000000.1, 1000000.3)},
        SpreadCase{"near_1e7", Alternating(10000000.2, 10000000.1, 10000000.3)},
        SpreadCase{"near_1e12", Alternating(1e12 + 0.25, 1e12 + 0.125, 1e12 + 0.375)},
        SpreadCase{"measurements", RandomMeasurements(100, 3, 1)},
        SpreadCase{"measurements_shifted_by_1e9", Shifted(RandomMeasurements(100, 3, 1), 1e9)},
        SpreadCase{"mixed_signs_cancelling", Shifted(RandomMeasurements(1000, 0, 2), -1e-3)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Least-squares fits ----------------------------------------------------

// The outputs of one LeastSquaresFit call.
struct Fit {
  Fit(const std::vector<double>& x, const std::vector<double>& y, std::size_t m)
      : coefficients(RealArray::Vector(m)),
        estimates(RealArray::Vector(x.size())),
        residuals(RealArray::Vector(x.size())),
        errors(RealArray::Vector(m)) {
    made = CurveFit::LeastSquaresFit(RealArray::FromValues(x), RealArray::FromValues(y),
                                     coefficients, estimates, residuals, standardError, errors,
                                     rSquared, r, singular);
  }

  bool made = false;
  RealArray coefficients, estimates, residuals, errors;
  double standardError = 0, rSquared = 0, r = 0;
  bool singular = false;
};

struct FitCase {
  const char* name;
  std::vector<double> x, y;
  std::size_t m;
  bool singular;
};

void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }

double Polynomial(const std::vector<double>& coefficients, double x) {
  double value = 0;
  for (std::size_t k = coefficients.size(); k-- > 0;) value = value * x + coefficients[k];
  return value;
}

// Points of a polynomial, with noise of the given size (0: exact values).
FitCase PolynomialCase(const char* name, std::vector<double> x,
                       const std::vector<double>& coefficients, double noise, std::size_t m,
                       bool singular = false) {
  std::mt19937 random(7);
  std::normal_distribution<double> error(0, 1);
  std::vector<double> y;
  for (double xi : x) y.push_back(Polynomial(coefficients, xi) + noise * error(random));
  return {name, std::move(x), std::move(y), m, singular};
}

std::vector<double> Range(double first, double last, std::size_t count) {
  std::vector<double> x;
  for (std::size_t i = 0; i < count; ++i)
    x.push_back(first + (last - first) * static_cast<double>(i) / static_cast<double>(count - 1));
  return x;
}

std::vector<double> Uniform(double low, double high, std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(low, high);
  std::vector<double> x(count);
  for (double& v : x) v = value(random);
  return x;
}

class FitAccuracy : public testing::TestWithParam<FitCase> {};

TEST_P(FitAccuracy, EveryOutputToTheLastDigit) {
  const FitCase& c = GetParam();
  const Fit fit(c.x, c.y, c.m);
  ASSERT_TRUE(fit.made);
  EXPECT_EQ(fit.singular, c.singular);
  const exact::Fit reference = exact::LeastSquares(c.x, c.y, c.m);
  for (std::size_t k = 0; k < c.m; ++k) {
    EXPECT_GE(exact::Lre(fit.coefficients[k], reference.coefficients[k]), kDigits)
        << "coefficient " << k << " = " << fit.coefficients[k];
    EXPECT_GE(exact::Lre(fit.errors[k], reference.coefficientErrors[k]), kDigits)
        << "standard error " << k << " = " << fit.errors[k];
  }
  EXPECT_GE(exact::Lre(fit.standardError, reference.standardError), kDigits) << "s";
  EXPECT_GE(exact::Lre(fit.rSquared, reference.rSquared), kDigits) << "r²";
}

INSTANTIATE_TEST_SUITE_P(
    HardData, FitAccuracy,
    testing::Values(
        // Integer coefficients at integer x: the data are exact, and so must
        // the coefficients be.
        PolynomialCase("degree_5_exact", Range(0, 20, 21), {1, 1, 1, 1, 1, 1}, 0, 6),
        PolynomialCase("degree_5_noisy", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5},
                       100, 6),
        PolynomialCase("degree_5_large_noise", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5},
                       1e5, 6),
        // Far from 0 and narrow: the powers of x are nearly dependent.
        PolynomialCase("degree_10_far_from_zero", Uniform(-8.8, -3.1, 82, 3),
                       {-1467.5, -2772.2, -2316.4, -1127.97, -354.48, -75.12, -10.88, -1.062,
                        -0.0670, -2.468e-3, -4.030e-5},
                       3e-4, 11),
        PolynomialCase("quadratic_over_large_x", Range(1.5e5, 3e6, 40), {0.673, 7.32e-7, -3.16e-15},
                       2e-4, 3),
        PolynomialCase("line_with_large_common_part", Range(1, 30, 30), {1e8, 3}, 0.5, 2),
        PolynomialCase("degree_10_symmetric", Range(-1, 1, 30), {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1},
                       1e-3, 11),
        PolynomialCase("degree_7_clustered", Uniform(0.999, 1.001, 60, 4),
                       {1, 2, 3, 4, 5, 6, 7, 8}, 1e-9, 8),
        PolynomialCase("many_points_degree_5", Uniform(0, 10, 3000, 5), {1, -1, 0.5, 0.1, -0.01, 1e-3},
                       1, 6),
        PolynomialCase("constant_fit", Range(0, 1, 5), {2}, 0.1, 1),
        // Degree 29 through 40 points: the coefficients are computed (and
        // right) but cannot be trusted to six digits.
        PolynomialCase("degree_29_flagged", Range(0, 39, 40), {1, 1}, 1, 30, true)),
    [](const auto& info) { return std::string(info.param.name); });

// The same data with x shifted or scaled by a power of two, and y scaled:
// the fit is the same curve, so the singular flag is the same and every
// output transforms as the exact answer does.
struct Transform {
  const char* name;
  std::function<double(double)> x;  // applied to each x value
  double yScale;
};

void PrintTo(const Transform& row, std::ostream* out) { *out << row.name; }

class FitUnderTransform : public testing::TestWithParam<Transform> {};

TEST_P(FitUnderTransform, KeepsItsFlagAndItsDigits) {
  const Transform& transform = GetParam();
  for (const FitCase& base :
       {PolynomialCase("degree_5", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6),
        PolynomialCase("degree_20", Range(0, 20, 21), {1, 1}, 1, 20),
        PolynomialCase("degree_29", Range(0, 39, 40), {1, 1}, 1, 30)}) {
    std::vector<double> x = base.x, y = base.y;
    for (double& v : x) v = transform.x(v);
    for (double& v : y) v *= transform.yScale;
    const Fit original(base.x, base.y, base.m), moved(x, y, base.m);
    ASSERT_TRUE(original.made && moved.made) << base.name;
    EXPECT_EQ(moved.singular, original.singular) << base.name;
    if (original.singular) continue;  // the digits of such a fit are not promised

    const exact::Fit reference = exact::LeastSquares(x, y, base.m);
    for (std::size_t k = 0; k < base.m; ++k) {
      EXPECT_GE(exact::Lre(moved.coefficients[k], reference.coefficients[k]), kDigits)
          << base.name << ", coefficient " << k;
      EXPECT_GE(exact::Lre(moved.errors[k], reference.coefficientErrors[k]), kDigits)
          << base.name << ", standard error " << k;
    }
    EXPECT_GE(exact::Lre(moved.standardError, reference.standardError), kDigits) << base.name;
    EXPECT_EQ(moved.standardError, original.standardError * transform.yScale) << base.name;
    EXPECT_EQ(moved.rSquared, original.rSquared) << base.name;
    for (std::size_t i = 0; i < x.size(); ++i)
      EXPECT_EQ(moved.estimates[i], original.estimates[i] * transform.yScale)
          << base.name << ", point " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, FitUnderTransform,
    testing::Values(Transform{"shifted_by_1e6", [](double v) { return v + 1e6; }, 1},
                    Transform{"shifted_by_minus_1e6", [](double v) { return v - 1e6; }, 1},
                    Transform{"x_times_2_to_20", [](double v) { return std::ldexp(v, 20); }, 1},
                    Transform{"x_times_2_to_minus_20", [](double v) { return std::ldexp(v, -20); }, 1},
                    Transform{"y_times_2_to_20", [](double v) { return v; }, 0x1p20},
                    Transform{"y_times_2_to_minus_20", [](double v) { return v; }, 0x1p-20},
                    Transform{"all_at_once", [](double v) { return std::ldexp(v + 1e6, -20); }, 0x1p20}),
    [](const auto& info) { return std::string(info.param.name); });

// Scaling x by 2^k scales the coefficient of x^j by 2^(−jk) exactly.
TEST(FitUnderTransform, ScaledCoefficientsAreExactlyRescaled) {
  const FitCase base =
      PolynomialCase("degree_5", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6);
  std::vector<double> x = base.x;
  for (double& v : x) v = std::ldexp(v, 20);
  const Fit original(base.x, base.y, 6), scaled(x, base.y, 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(scaled.coefficients[k], std::ldexp(original.coefficients[k], -20 * k)) << k;
    EXPECT_EQ(scaled.errors[k], std::ldexp(original.errors[k], -20 * k)) << k;
  }
}

// An integer polynomial at integer x, shifted: the exact coefficients of the
// shifted data are integers too, and come out exactly.
TEST(FitUnderTransform, ShiftedExactPolynomialHasExactCoefficients) {
  // p(x) = (x − 1e6)² + 3(x − 1e6) + 5 = x² − 1999997x + 999997000005.
  std::vector<double> x, y;
  for (int i = 0; i < 10; ++i) {
    const double u = i;
    x.push_back(u + 1e6);
    y.push_back(u * u + 3 * u + 5);
  }
  const Fit fit(x, y, 3);
  ASSERT_TRUE(fit.made);
  EXPECT_FALSE(fit.singular);
  EXPECT_EQ(fit.coefficients[0], 999997000005.0);
  EXPECT_EQ(fit.coefficients[1], -1999997.0);
  EXPECT_EQ(fit.coefficients[2], 1.0);
  // The residuals are 0 to some 30 digits of y, not exactly.
  EXPECT_LT(fit.standardError, 1e-25);
  EXPECT_EQ(fit.rSquared, 1);
}

// A well-posed degree-10 fit over [−1, 1]: its normal matrix has a
// determinant of about 1e-10, yet nothing about it is singular.
TEST(LeastSquaresFitFlag, SmallDeterminantOfAWellPosedFitIsNotSingular) {
  const FitCase c = PolynomialCase("degree_10", Range(-1, 1, 41), {1, 2, 3}, 0.1, 11);
  const Fit fit(c.x, c.y, c.m);
  ASSERT_TRUE(fit.made);
  EXPECT_FALSE(fit.singular);
}

// Fewer distinct x values than coefficients: the design is rank-deficient
// however many points there are, and the fit is refused.
TEST(LeastSquaresFitFlag, FewerDistinctXThanCoefficientsIsRefused) {
  const std::vector<double> x = {1, 2, 3, 1, 2, 3, 1, 2, 3, 3};
  const std::vector<double> y = {1, 4, 9, 1, 4, 9, 2, 5, 8, 9};
  EXPECT_TRUE(Fit(x, y, 3).made);
  const Fit refused(x, y, 4);
  EXPECT_FALSE(refused.made);
  EXPECT_TRUE(refused.singular);
}

TEST(LeastSquaresFitFlag, InfiniteOrNotANumberDataAreRefused) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(Fit({1, 2, infinity}, {1, 2, 3}, 2).made);
  EXPECT_FALSE(Fit({1, 2, 3}, {1, nan, 3}, 2).made);
  EXPECT_TRUE(Fit({1, 2, 3}, {1, 1e300, 3}, 2).made);
}

}  // namespace

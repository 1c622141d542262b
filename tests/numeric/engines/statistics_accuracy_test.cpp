// The digits that the statistics and the least-squares fit reach on hard
// data, against the exact answers for the same double data (GMP rationals).
// A correctly rounded result has an LRE of at least 15.65; the tests ask for
// 15, within about one unit in the last place.

#include "case_name.h"
#include "curve_fit.h"
#include "summary_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "correctly_rounded.h"
#include "exact_least_squares.h"
#include "hard_statistics_data.h"

namespace hard_data {
void PrintTo(const SpreadData& row, std::ostream* out) { *out << row.name; }
void PrintTo(const FitData& row, std::ostream* out) { *out << row.name; }
}  // namespace hard_data

namespace {

using hard_data::FitData;
using hard_data::PolynomialPoints;
using hard_data::Range;
using hard_data::SpreadData;

constexpr double kDigits = 15;

// ---- Summary statistics ----------------------------------------------------

// The nine statistics of one row: minimum … median, as Summarize lists them.
std::vector<double> Summarized(const std::vector<double>& values) {
  RealArray data = RealArray::Matrix(1, values.size());
  data.Values() = values;
  std::vector<RealArray> out(9, RealArray::Vector(1));
  EXPECT_TRUE(SummaryStats::Summarize(data, out[0], out[1], out[2], out[3], out[4], out[5],
                                      out[6], out[7], out[8]));
  std::vector<double> statistics;
  for (const RealArray& output : out) statistics.push_back(output[0]);
  return statistics;
}

class SummaryAccuracy : public testing::TestWithParam<SpreadData> {};

TEST_P(SummaryAccuracy, MeanAndDeviationToTheLastDigit) {
  const std::vector<double>& values = GetParam().values;
  const std::vector<double> out = Summarized(values);
  const exact::Summary reference = exact::Summarize(values);
  const mpf_class count(static_cast<double>(values.size()), exact::kRootBits);
  EXPECT_GE(exact::Lre(out[3], mpf_class(reference.mean * static_cast<long>(values.size()),
                                            exact::kRootBits)),
            kDigits)
      << "sum";
  EXPECT_GE(exact::Lre(out[4], reference.mean), kDigits) << "mean";
  EXPECT_GE(exact::Lre(out[5], mpf_class(reference.deviation * reference.deviation)), kDigits)
      << "variance";
  EXPECT_GE(exact::Lre(out[6], reference.deviation), kDigits) << "deviation";
  // The standard error divides the deviation by √q once more: one more
  // rounding.
  EXPECT_GE(exact::Lre(out[7], mpf_class(reference.deviation / sqrt(count))), kDigits - 0.4)
      << "error";
}

INSTANTIATE_TEST_SUITE_P(HardData, SummaryAccuracy, testing::ValuesIn(hard_data::HardSpreads()),
                         kCaseName);

// Every statistic of a row of finite values is the double nearest to the
// exact value for the given doubles, whatever their sizes: nothing overflows
// or underflows on the way, and only a result beyond the double range is
// infinite.
class SummaryRounding : public testing::TestWithParam<SpreadData> {};

TEST_P(SummaryRounding, EveryStatisticIsTheNearestDouble) {
  const std::vector<double>& values = GetParam().values;
  const std::vector<double> out = Summarized(values);
  const exact::Statistics exact = exact::ExactStatistics(values);
  EXPECT_EQ(out[0], exact.minimum);
  EXPECT_EQ(out[1], exact.maximum);
  EXPECT_TRUE(exact::IsNearest(out[2], mpq_class(exact.maximum) - mpq_class(exact.minimum)))
      << "range " << out[2];
  EXPECT_TRUE(exact::IsNearest(out[3], exact.sum)) << "sum " << out[3];
  EXPECT_TRUE(exact::IsNearest(out[4], exact.mean)) << "mean " << out[4];
  EXPECT_TRUE(exact::IsNearest(out[5], exact.variance)) << "variance " << out[5];
  EXPECT_TRUE(exact::IsNearestRoot(out[6], exact.variance)) << "deviation " << out[6];
  EXPECT_TRUE(exact::IsNearestRoot(out[7], exact.variance / static_cast<long>(values.size())))
      << "error " << out[7];
  EXPECT_TRUE(exact::IsNearest(out[8], exact.median)) << "median " << out[8];
}

INSTANTIATE_TEST_SUITE_P(EdgesOfTheDoubleRange, SummaryRounding,
                         testing::ValuesIn(hard_data::RangeEdgeSpreads()), kCaseName);
INSTANTIATE_TEST_SUITE_P(HardData, SummaryRounding, testing::ValuesIn(hard_data::HardSpreads()),
                         kCaseName);

// The sum, mean and deviation of edge rows, as figures.
TEST(SummaryRounding, FiguresOfTheEdges) {
  const auto deviation = [](const std::vector<double>& values) {
    const std::vector<double> out = Summarized(values);
    return std::vector<double>{out[3], out[4], out[6]};
  };
  EXPECT_DOUBLE_EQ(deviation(hard_data::Repeated({1e300, -1e300}, 1000))[2], 1e300 * std::sqrt(1000.0 / 999));
  std::vector<double> tiny;
  for (int i = 1; i <= 1000; ++i) tiny.push_back(i * 1e-200);
  EXPECT_NEAR(deviation(tiny)[2], 2.888e-198, 1e-201);
  const std::vector<double> twice = deviation({1e308, 1e308});
  EXPECT_EQ(twice[0], std::numeric_limits<double>::infinity());
  EXPECT_EQ(twice[1], 1e308);
  EXPECT_EQ(twice[2], 0);
}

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

class FitAccuracy : public testing::TestWithParam<FitData> {};

TEST_P(FitAccuracy, EveryOutputToTheLastDigit) {
  const FitData& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(HardData, FitAccuracy, testing::ValuesIn(hard_data::HardFits()),
                         kCaseName);

// The same data with x shifted or scaled by a power of two, and y scaled:
// the fit is the same curve, and every output transforms as the exact
// answer does. Scaling leaves the singular flag as it is; so does the shift
// for these fits, whose x keep digits enough of their spread at 1e6.
struct Transform {
  const char* name;
  std::function<double(double)> x;  // applied to each x value
  double yScale;
};

void PrintTo(const Transform& row, std::ostream* out) { *out << row.name; }

class FitUnderTransform : public testing::TestWithParam<Transform> {};

TEST_P(FitUnderTransform, KeepsItsFlagAndItsDigits) {
  const Transform& transform = GetParam();
  for (const FitData& base :
       {PolynomialPoints("degree_5", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6),
        PolynomialPoints("degree_20", Range(0, 20, 21), {1, 1}, 1, 20),
        PolynomialPoints("degree_29", Range(0, 39, 40), {1, 1}, 1, 30)}) {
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
    kCaseName);

// Scaling x by 2^k scales the coefficient of x^j by 2^(−jk) exactly.
TEST(FitUnderTransform, ScaledCoefficientsAreExactlyRescaled) {
  const FitData base =
      PolynomialPoints("degree_5", Range(0, 20, 21), {1, 0.1, 0.01, 1e-3, 1e-4, 1e-5}, 100, 6);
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
  const FitData c = PolynomialPoints("degree_10", Range(-1, 1, 41), {1, 2, 3}, 0.1, 11);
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
}

// Squares of such data overflow doubles (and double-double); the fit is
// still made, and right.
TEST(LeastSquaresFitFlag, DataNearTheEndOfTheDoubleRange) {
  // The slope, 1, is 300 digits below the data: only the rest is promised.
  const Fit outlier({1, 2, 3}, {1, 1e300, 3}, 2);
  ASSERT_TRUE(outlier.made);
  EXPECT_DOUBLE_EQ(outlier.coefficients[0], 1e300 / 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(outlier.estimates[i], 1e300 / 3) << i;
  EXPECT_DOUBLE_EQ(outlier.standardError, std::sqrt(2.0 / 3) * 1e300);
  const Fit line({1, 2, 3}, {0, 1e200, 2e200}, 2);
  ASSERT_TRUE(line.made);
  EXPECT_DOUBLE_EQ(line.coefficients[1], 1e200);
  EXPECT_EQ(line.rSquared, 1);
  EXPECT_EQ(line.r, 1);
}

}  // namespace

namespace {

// ---- Correctly rounded fits ------------------------------------------------

// Every output of a fit of up to 20 coefficients is the double nearest to
// the exact least-squares answer for the double data.
void ExpectCorrectlyRounded(const FitData& c) {
  const Fit fit(c.x, c.y, c.m);
  ASSERT_TRUE(fit.made);
  const exact::Fit reference = exact::LeastSquares(c.x, c.y, c.m);
  for (std::size_t k = 0; k < c.m; ++k) {
    EXPECT_TRUE(exact::IsNearest(fit.coefficients[k], reference.coefficients[k]))
        << "coefficient " << k << " = " << fit.coefficients[k];
    EXPECT_TRUE(exact::IsNearestRoot(fit.errors[k], reference.coefficientVariances[k]))
        << "standard error " << k << " = " << fit.errors[k];
  }
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    EXPECT_TRUE(exact::IsNearest(fit.estimates[i], reference.estimates[i]))
        << "estimate " << i << " = " << fit.estimates[i];
    EXPECT_TRUE(exact::IsNearest(fit.residuals[i], reference.estimates[i] - mpq_class(c.y[i])))
        << "residual " << i << " = " << fit.residuals[i];
  }
  EXPECT_TRUE(exact::IsNearestRoot(fit.standardError, reference.variance)) << "s " << fit.standardError;
  EXPECT_TRUE(exact::IsNearest(fit.rSquared, reference.rSquared)) << "r² " << fit.rSquared;
  EXPECT_TRUE(exact::IsNearestRoot(fit.r, reference.rSquared)) << "r " << fit.r;
}

// Hard data for every degree 1 … 10: x shifted far from 0, scaled far from
// 1, clustered, and y tiny or huge.
std::vector<FitData> RoundingCases() {
  struct Kind {
    const char* name;
    std::function<double(double)> x;  // of u in [0, 1]
    double yScale;
  };
  const std::vector<Kind> kinds = {
      {"plain", [](double u) { return 10 * u; }, 1},
      {"shifted_by_1e6", [](double u) { return 1e6 + 20 * u; }, 1},
      {"scaled_by_1e20", [](double u) { return 1e20 * u; }, 1},
      {"scaled_by_1e_minus_20", [](double u) { return 1e-20 * u; }, 1},
      {"clustered_at_one", [](double u) { return 1 + 1e-4 * u; }, 1},
      {"y_near_1e_minus_170", [](double u) { return 3 * u; }, 1e-170},
      {"y_near_1e280", [](double u) { return 3 * u; }, 1e280},
  };
  static std::vector<std::string> names;  // the rows keep pointers to their names
  names.clear();
  names.reserve(kinds.size() * 10);
  std::vector<FitData> rows;
  for (const Kind& kind : kinds) {
    for (std::size_t degree = 1; degree <= 10; ++degree) {
      names.push_back(std::string(kind.name) + "_degree_" + std::to_string(degree));
      std::vector<double> x;
      for (double u : hard_data::Uniform(0, 1, 2 * degree + 6, static_cast<unsigned>(degree)))
        x.push_back(kind.x(u));
      FitData row = PolynomialPoints(names.back().c_str(), x, {0.5, -1, 0.25}, 0.1, degree + 1);
      for (double& v : row.y) v *= kind.yScale;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

class FitRounding : public testing::TestWithParam<FitData> {};

TEST_P(FitRounding, EveryOutputIsTheNearestDouble) { ExpectCorrectlyRounded(GetParam()); }

INSTANTIATE_TEST_SUITE_P(HardData, FitRounding, testing::ValuesIn(RoundingCases()), kCaseName);

// The accuracy report's own cases, all of them with at most 20 coefficients.
class HardFitRounding : public testing::TestWithParam<FitData> {};

TEST_P(HardFitRounding, EveryOutputIsTheNearestDouble) { ExpectCorrectlyRounded(GetParam()); }

std::vector<FitData> ExactlyFittedHardFits() {
  std::vector<FitData> rows;
  for (FitData& row : hard_data::HardFits())
    if (row.m <= 20 && row.x.size() <= 100) rows.push_back(std::move(row));
  return rows;
}

INSTANTIATE_TEST_SUITE_P(HardData, HardFitRounding, testing::ValuesIn(ExactlyFittedHardFits()),
                         kCaseName);

// Data that a polynomial meets exactly give exact zeros.
TEST(FitRounding, ExactDataGiveExactZeros) {
  const Fit line({1, 2, 3}, {2, 4, 6}, 2);
  ASSERT_TRUE(line.made);
  EXPECT_EQ(line.coefficients[0], 0);
  EXPECT_EQ(line.coefficients[1], 2);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(line.residuals[i], 0) << i;
    EXPECT_EQ(line.estimates[i], 2.0 * static_cast<double>(i + 1)) << i;
  }
  EXPECT_EQ(line.standardError, 0);
  EXPECT_EQ(line.errors[0], 0);
  EXPECT_EQ(line.errors[1], 0);
  EXPECT_EQ(line.rSquared, 1);
  EXPECT_EQ(line.r, 1);

  // A cubic over x = 1e6 + i: every coefficient an integer, every residual 0.
  std::vector<double> x, y;
  for (int i = 0; i < 12; ++i) {
    const double u = i;
    x.push_back(u + 1e6);
    y.push_back(u * u * u - 4 * u + 7);
  }
  const Fit cubic(x, y, 4);
  ASSERT_TRUE(cubic.made);
  EXPECT_EQ(cubic.coefficients[3], 1);
  EXPECT_EQ(cubic.coefficients[2], -3e6);
  EXPECT_EQ(cubic.standardError, 0);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(cubic.residuals[i], 0) << i;
}

// y below 1e-154, whose squares are below the double range, lose nothing.
TEST(FitRounding, TinyYKeepTheirStatistics) {
  std::vector<double> x, y;
  for (int i = 1; i <= 12; ++i) {
    x.push_back(i);
    y.push_back((i % 3 + 0.1 * i) * 1e-170);
  }
  const Fit fit(x, y, 2);
  ASSERT_TRUE(fit.made);
  const exact::Fit reference = exact::LeastSquares(x, y, 2);
  EXPECT_GT(fit.standardError, 1e-171);
  EXPECT_LT(fit.rSquared, 1);
  EXPECT_TRUE(exact::IsNearestRoot(fit.standardError, reference.variance));
  EXPECT_TRUE(exact::IsNearest(fit.rSquared, reference.rSquared));
}

// ---- The singular flag -----------------------------------------------------

// The componentwise condition, computed here exactly: the first-order change
// of each coefficient when each x and y changes by a relative 2⁻⁵³, its term
// c_k·X^k measured against the largest term (X the largest |x|).
double ExactCoefficientChange(const std::vector<double>& x, const std::vector<double>& y,
                              std::size_t m) {
  const exact::Fit fit = exact::LeastSquares(x, y, m);
  const std::size_t n = x.size();
  std::vector<mpq_class> change(m);
  for (std::size_t i = 0; i < n; ++i) {
    const mpq_class xi(x[i]);
    std::vector<mpq_class> powers(m), slopes(m);  // X_i and dX_i/dx
    mpq_class power = 1;
    for (std::size_t k = 0; k < m; ++k) {
      powers[k] = power;
      slopes[k] = k == 0 ? mpq_class(0) : mpq_class(static_cast<long>(k)) * powers[k - 1];
      power *= xi;
    }
    mpq_class derivative = 0;  // p'(x_i)
    for (std::size_t k = 1; k < m; ++k) derivative += fit.coefficients[k] * slopes[k];
    const mpq_class residual = mpq_class(y[i]) - fit.estimates[i];
    for (std::size_t k = 0; k < m; ++k) {
      mpq_class byY = 0, byX = 0;
      for (std::size_t j = 0; j < m; ++j) {
        byY += fit.inverse[k * m + j] * powers[j];
        byX += fit.inverse[k * m + j] * (residual * slopes[j] - derivative * powers[j]);
      }
      change[k] += abs(byY * mpq_class(y[i])) + abs(byX * xi);
    }
  }
  double largestX = 0;
  for (double v : x) largestX = std::max(largestX, std::fabs(v));
  mpq_class largestTerm = 0, worst = 0;
  const mpq_class top(largestX);
  std::vector<mpq_class> terms(m);
  mpq_class power = 1;
  for (std::size_t k = 0; k < m; ++k, power *= top) {
    largestTerm = std::max(largestTerm, mpq_class(abs(fit.coefficients[k]) * power));
    terms[k] = change[k] * power;
  }
  for (const mpq_class& term : terms) worst = std::max(worst, term);
  if (worst == 0) return 0;
  return mpq_class(worst * exact::PowerOfTwo(-53) / largestTerm).get_d();
}

struct FlagCase {
  const char* name;
  std::vector<double> x, y;
  std::size_t m;
  bool singular;
};

void PrintTo(const FlagCase& row, std::ostream* out) { *out << row.name; }

FlagCase Line(const char* name, double start, double step, bool singular) {
  std::vector<double> x, y;
  for (int i = 0; i < 10; ++i) {
    x.push_back(start + step * i);
    y.push_back(3 + 0.5 * i + (i % 3) * 0.01);
  }
  return {name, x, y, 2, singular};
}

FlagCase FromHardData(const FitData& data) {
  return {data.name, data.x, data.y, data.m, data.singular};
}

class SingularFlag : public testing::TestWithParam<FlagCase> {};

// The flag is set exactly when fewer than six digits survive; the rows lie
// clearly on one side of that threshold or the other.
TEST_P(SingularFlag, FollowsTheComponentwiseCondition) {
  const FlagCase& c = GetParam();
  const double change = ExactCoefficientChange(c.x, c.y, c.m);
  ASSERT_EQ(change > 1e-6, c.singular) << "the row is labelled wrongly: change " << change;
  ASSERT_TRUE(change > 3e-6 || change < 3e-7) << "too near the threshold: " << change;
  const Fit fit(c.x, c.y, c.m);
  ASSERT_TRUE(fit.made);
  EXPECT_EQ(fit.singular, c.singular) << "change " << change;
}

std::vector<FlagCase> FlagCases() {
  const std::vector<FitData> hard = hard_data::HardFits();
  const auto named = [&](const std::string& name) {
    for (const FitData& data : hard)
      if (name == data.name) return FromHardData(data);
    return FlagCase{};
  };
  return {
      Line("line_near_0", 0, 1, false),
      Line("line_at_1e9_spread_10", 1e9, 1, false),
      Line("line_at_1e9_spread_1e_minus_2", 1e9, 1e-3, true),
      Line("line_at_1e9_spread_1e_minus_4", 1e9, 1e-5, true),
      named("degree_5_noisy"),
      named("degree_10_symmetric"),
      named("degree_7_clustered"),
      named("degree_5_shifted_by_1e6"),
      named("quadratic_over_large_x"),
      FromHardData(PolynomialPoints("degree_5_x_near_1e_minus_200", Range(1e-200, 2e-199, 20),
                                    {1, 2, 3}, 0.1, 6)),
      FromHardData(PolynomialPoints("degree_3_x_near_1e200", Range(1e200, 2e201, 20), {1}, 0.1,
                                    4)),
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, SingularFlag, testing::ValuesIn(FlagCases()), kCaseName);

}  // namespace

namespace {

// x spanning 300 decades: every x an integer times 2^-499, some of a
// thousand bits, and every output still the nearest double.
TEST(FitRounding, XSpanningHundredsOfDecades) {
  std::vector<double> x, y;
  for (int i = 0; i < 25; ++i) {
    x.push_back(std::pow(10.0, -150 + 12.5 * i));
    y.push_back(i % 4);
  }
  ExpectCorrectlyRounded({"x_spanning_300_decades", x, y, 7, true});
}

}  // namespace

/*
 * Tests the Calculous routines: IntegrateSamples on tables of k² and on random cubics,
 * IntegrateFunction on e^x, the optional cancel flag, and SolveFirstOrderEquation on y' = e^(2x) +
 * y against its closed form. Most checks are gtest parameter tables whose rows carry a name
 * (printed by PrintTo, passed to kCaseName), the inputs and the expected result. Refused inputs
 * expect 0, or a false return with the output left untouched.
 */
#include "calculous.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

// Builds a one-dimensional array of k² for k = 0 to count − 1, e.g. Squares(5) holds 0, 1, 4, 9,
// 16; with spacing 1 these are x² at x = k, so the exact integral from index l to u is (u³ −
// l³)/3.
RealArray Squares(int count) {
  std::vector<double> values;
  for (int k = 0; k < count; ++k) values.push_back(static_cast<double>(k) * k);
  return RealArray::FromValues(values);
}

// ---- Sampled values ---------------------------------------------------------

struct SamplesCase {
  const char* name;
  RealArray samples;
  double h;
  // lower and upper are sample indices, not x values; the range they span is (upper − lower)·h in
  // x.
  std::int32_t lower;
  std::int32_t upper;
  double integral;
};

// Makes gtest print only the row's name when a case fails, instead of the raw bytes of the struct.
void PrintTo(const SamplesCase& row, std::ostream* out) { *out << row.name; }

class IntegrateSamplesTable : public testing::TestWithParam<SamplesCase> {};

TEST_P(IntegrateSamplesTable, GivesTheIntegral) {
  const SamplesCase& c = GetParam();
  // Relative tolerance with a floor of 1e-13 absolute, so rows expecting 0 still allow rounding
  // noise.
  EXPECT_NEAR(Calculous::IntegrateSamples(c.samples, c.h, c.lower, c.upper), c.integral,
              1e-13 * std::max(1.0, std::fabs(c.integral)));
}

// Worked rows: ∫₀⁴ x² = 64/3; indices 1 to 4 give (64 − 1)/3 = 21; one interval is the trapezoid
// (4 + 9)/2 = 6.5; spacing 0.5 samples (2x)² on 0 to 2, giving 32/3; a negative spacing flips the
// sign.
INSTANTIATE_TEST_SUITE_P(
    Squares, IntegrateSamplesTable,
    testing::Values(
        // The number of intervals decides the rule, wherever the lower index is.
        SamplesCase{"from_zero_four_intervals", Squares(5), 1, 0, 4, 64.0 / 3},
        SamplesCase{"from_zero_five_intervals", Squares(6), 1, 0, 5, 125.0 / 3},
        SamplesCase{"from_zero_six_intervals", Squares(7), 1, 0, 6, 72},
        SamplesCase{"from_zero_three_intervals", Squares(4), 1, 0, 3, 9},
        SamplesCase{"from_one_two_intervals", Squares(5), 1, 1, 3, 26.0 / 3},
        SamplesCase{"from_one_three_intervals", Squares(5), 1, 1, 4, 21},
        SamplesCase{"from_one_four_intervals", Squares(7), 1, 1, 5, 124.0 / 3},
        SamplesCase{"from_one_five_intervals", Squares(7), 1, 1, 6, 215.0 / 3},
        SamplesCase{"from_two_three_intervals", Squares(7), 1, 2, 5, 117.0 / 3},
        SamplesCase{"no_interval", Squares(7), 1, 3, 3, 0},
        SamplesCase{"one_interval_is_trapezoid", Squares(7), 1, 2, 3, 6.5},
        SamplesCase{"spacing_scales", Squares(7), 0.5, 0, 4, 32.0 / 3},
        SamplesCase{"negative_spacing", Squares(7), -1, 0, 4, -64.0 / 3},
        SamplesCase{"zero_spacing", Squares(7), 0, 0, 5, 0},
        SamplesCase{"upper_is_last_sample", Squares(6), 1, 1, 5, 124.0 / 3}),
    kCaseName);

// Each row breaks one rule and expects 0: Squares(5) has indices 0 to 4, so upper 5 is out of
// range, and a 2 × 4 matrix is refused although it holds enough values.
INSTANTIATE_TEST_SUITE_P(
    Refusals, IntegrateSamplesTable,
    testing::Values(
        SamplesCase{"empty_samples", RealArray(), 1, 0, 0, 0},
        SamplesCase{"upper_beyond_samples", Squares(5), 1, 0, 5, 0},
        SamplesCase{"lower_above_upper", Squares(7), 1, 4, 2, 0},
        SamplesCase{"negative_lower", Squares(7), 1, -1, 4, 0},
        SamplesCase{"negative_upper", Squares(7), 1, -3, -1, 0},
        SamplesCase{"largest_upper", Squares(7), 1, 0, std::numeric_limits<std::int32_t>::max(), 0},
        SamplesCase{"two_dimensional_samples", RealArray::Matrix(2, 4), 1, 0, 3, 0}),
    kCaseName);

TEST(IntegrateSamples, IsExactForCubicsOnEveryRange) {
  // Simpson and three-eighths are exact for cubics; so is every combination.
  std::mt19937_64 random(91);
  std::uniform_real_distribution<double> coefficient(-3, 3);
  // Twenty cubics from a fixed seed, so a failure repeats identically.
  for (int trial = 0; trial < 20; ++trial) {
    const double c0 = coefficient(random), c1 = coefficient(random), c2 = coefficient(random),
                 c3 = coefficient(random);
    // The spacing lies between 0.25 and 1.25.
    const double x0 = coefficient(random), h = 0.25 + std::fabs(coefficient(random)) / 3;
    const auto antiderivative = [&](double x) {
      // Horner form of c3x⁴/4 + c2x³/3 + c1x²/2 + c0x, whose difference at the two ends is the
      // exact integral.
      return ((c3 / 4 * x + c2 / 3) * x + c1 / 2) * x * x + c0 * x;
    };
    constexpr int kCount = 14;
    std::vector<double> values;
    for (int k = 0; k < kCount; ++k) {
      const double x = x0 + k * h;
      values.push_back(((c3 * x + c2) * x + c1) * x + c0);
    }
    const RealArray samples = RealArray::FromValues(values);
    // upper starts at lower + 2 because one interval uses the trapezoid, which is not exact for
    // cubics.
    for (int lower = 0; lower < kCount; ++lower)
      for (int upper = lower + 2; upper < kCount; ++upper) {
        const double exact = antiderivative(x0 + upper * h) - antiderivative(x0 + lower * h);
        double magnitude = 1;  // the size of the terms, for the rounding error
        // The tolerance follows the size of the summed terms, not the result, which can cancel to
        // near 0.
        for (int k = lower; k <= upper; ++k) magnitude += std::fabs(values[k]) * h;
        ASSERT_NEAR(Calculous::IntegrateSamples(samples, h, lower, upper), exact, 1e-13 * magnitude)
            << "trial " << trial << ", lower " << lower << ", upper " << upper;
      }
  }
}

TEST(IntegrateSamples, DoesNotChangeTheSamples) {
  const RealArray samples = Squares(7);
  // Taken before the call, so the comparison catches any change the call makes to the samples.
  const RealArray copy = samples;
  Calculous::IntegrateSamples(samples, 1, 0, 6);
  EXPECT_EQ(samples, copy);
}

// ---- e^x ----------------------------------------------------------------------

struct FunctionCase {
  const char* name;
  std::int32_t intervals;
  double a;
  double b;
  double integral;
  double tolerance;
};

void PrintTo(const FunctionCase& row, std::ostream* out) { *out << row.name; }

class IntegrateFunctionTable : public testing::TestWithParam<FunctionCase> {};

TEST_P(IntegrateFunctionTable, GivesTheIntegralOfTheExponential) {
  const FunctionCase& c = GetParam();
  EXPECT_NEAR(Calculous::IntegrateFunction(c.intervals, c.a, c.b), c.integral, c.tolerance);
}

const double kE = std::exp(1.0);

// Two intervals are Simpson with h = 0.5: (f(0) + 4f(0.5) + f(1))·0.5/3. Zero or negative counts,
// equal or reversed limits and a NaN limit must give exactly 0, as the zero tolerance demands.
INSTANTIATE_TEST_SUITE_P(
    Examples, IntegrateFunctionTable,
    testing::Values(
        FunctionCase{"two_intervals", 2, 0, 1, (1 + 4 * std::exp(0.5) + kE) / 6, 1e-15},
        FunctionCase{"two_intervals_rounded", 2, 0, 1, 1.71886, 5e-6},
        FunctionCase{"three_intervals", 3, 0, 1, 1.71854, 5e-6},
        FunctionCase{"ten_intervals", 10, 0, 1, 1.718283, 5e-7},
        FunctionCase{"one_interval_is_trapezoid", 1, 0, 1, (1 + kE) / 2, 1e-15},
        FunctionCase{"five_intervals", 5, 0, 1, kE - 1, 1e-4},
        FunctionCase{"many_even", 1000, 0, 1, kE - 1, 1e-13},
        FunctionCase{"many_odd", 1001, 0, 1, kE - 1, 1e-13},
        FunctionCase{"shifted_limits", 100, -2, 3, std::exp(3.0) - std::exp(-2.0), 1e-6},
        FunctionCase{"no_intervals", 0, 0, 1, 0, 0},
        FunctionCase{"negative_intervals", -2, 0, 1, 0, 0},
        FunctionCase{"equal_limits", 4, 1, 1, 0, 0},
        FunctionCase{"reversed_limits", 4, 1, 0, 0, 0},
        FunctionCase{"not_a_number_limit", 4, std::nan(""), 1, 0, 0}),
    kCaseName);

TEST(IntegrateFunction, ErrorFallsWithTheFourthPowerOfTheStep) {
  const double exact = kE - 1;
  const double coarse = std::fabs(Calculous::IntegrateFunction(8, 0, 1) - exact);
  const double fine = std::fabs(Calculous::IntegrateFunction(16, 0, 1) - exact);
  // Doubling the intervals halves the step, so a fourth-order error shrinks by 2⁴ = 16.
  EXPECT_NEAR(coarse / fine, 16, 0.5);
}

// A raised cancel flag ends the longest loops at once; an unraised one changes nothing.
TEST(Calculous, LongWorkEndsWhenCancelled) {
  const std::atomic<bool> raised = true;
  const std::atomic<bool> lowered = false;
  // Over two billion intervals: the test ends promptly only if the raised flag stops the loop,
  // which then yields 0.
  EXPECT_EQ(Calculous::IntegrateFunction(2147483647, 0, 1, &raised), 0.0);
  // A lowered flag must give the same bits as no flag.
  EXPECT_EQ(Calculous::IntegrateFunction(16, 0, 1, &lowered), Calculous::IntegrateFunction(16, 0, 1));
  double y = -1;
  // A cancelled solve returns false and leaves y at its preset −1.
  EXPECT_FALSE(Calculous::SolveFirstOrderEquation(0, 1, 1, 1e-6, 0.1, 1e-6, y, &raised));
  EXPECT_EQ(y, -1);
  ASSERT_TRUE(Calculous::SolveFirstOrderEquation(0, 1, 1, 1e-6, 0.1, 1e-6, y, &lowered));
  double plain = 0;
  ASSERT_TRUE(Calculous::SolveFirstOrderEquation(0, 1, 1, 1e-6, 0.1, 1e-6, plain));
  // y came from the run with the lowered flag, which must match the run without a flag exactly.
  EXPECT_EQ(y, plain);
}

// ---- y' = e^(2x) + y ----------------------------------------------------------

// The solution through (x0, y0).
double ExactSolution(double x0, double y0, double x) {
  // The general solution is C·e^x + e^(2x), since its derivative Ce^x + 2e^(2x) equals e^(2x) + y;
  // passing through (x0, y0) fixes C = (y0 − e^(2x0))·e^(−x0).
  return (y0 - std::exp(2 * x0)) * std::exp(x - x0) + std::exp(2 * x);
}

TEST(SolveFirstOrderEquation, ReachesESquaredFromZeroToOne) {
  double y = 0;
  // From (0, 1) the constant is 0 and the solution is e^(2x), so y(1) = e² ≈ 7.389. Arguments:
  // start x and y, target x, tolerance, first step, minimal step, output y.
  ASSERT_TRUE(Calculous::SolveFirstOrderEquation(0, 1, 1, 1e-6, 0.1, 1e-6, y));
  EXPECT_NEAR(y, std::exp(2.0), 1e-6);
}

struct SolveCase {
  const char* name;
  double x0, y0, x, tolerance, initialStep, minimalStep;
  // Relative to the exact value, with a floor of 1 so small results get an absolute bound.
  double accuracy;
};

void PrintTo(const SolveCase& row, std::ostream* out) { *out << row.name; }

class SolveFirstOrderEquationTable : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveFirstOrderEquationTable, FollowsTheExactSolution) {
  const SolveCase& c = GetParam();
  double y = 0;
  ASSERT_TRUE(Calculous::SolveFirstOrderEquation(c.x0, c.y0, c.x, c.tolerance, c.initialStep,
                                                 c.minimalStep, y));
  const double exact = ExactSolution(c.x0, c.y0, c.x);
  EXPECT_NEAR(y, exact, c.accuracy * std::max(1.0, std::fabs(exact)));
}

// first_step_beyond_range tries a step of 5 over a range of 1; tiny_range spans 1e-9 with a
// minimal step of 1e-15.
INSTANTIATE_TEST_SUITE_P(
    Solutions, SolveFirstOrderEquationTable,
    testing::Values(
        SolveCase{"spec_start", 0, 1, 1, 1e-6, 0.1, 1e-6, 1e-6},
        SolveCase{"other_start", 0.5, 2, 1.5, 1e-7, 0.05, 1e-8, 1e-6},
        SolveCase{"negative_range", -2, 0, -1, 1e-8, 0.01, 1e-9, 1e-7},
        SolveCase{"tight_tolerance", 0, 1, 1, 1e-10, 0.1, 1e-12, 1e-9},
        SolveCase{"loose_tolerance", 0, 1, 1, 1e-3, 0.1, 1e-6, 1e-2},
        // A first step longer than the whole range still lands on the
        // requested x instead of overshooting it.
        SolveCase{"first_step_beyond_range", 0, 1, 1, 1e-6, 5, 1e-6, 1e-6},
        SolveCase{"first_step_is_range", 0, 1, 0.25, 1e-6, 0.25, 1e-6, 1e-6},
        SolveCase{"tiny_range", 1, 3, 1 + 1e-9, 1e-6, 0.1, 1e-15, 1e-12}),
    kCaseName);

class SolveFirstOrderEquationFailures : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveFirstOrderEquationFailures, ReportFailureAndLeaveYAlone) {
  const SolveCase& c = GetParam();
  // Preset so the test can tell that a failed solve wrote nothing.
  double y = -123;
  EXPECT_FALSE(Calculous::SolveFirstOrderEquation(c.x0, c.y0, c.x, c.tolerance, c.initialStep,
                                                  c.minimalStep, y));
  EXPECT_EQ(y, -123);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The accuracy field is unused here. Rows: a target at or before the start, a zero or negative
// minimal step or tolerance, and NaN or infinite inputs.
INSTANTIATE_TEST_SUITE_P(
    Examples, SolveFirstOrderEquationFailures,
    testing::Values(
        SolveCase{"requested_x_is_start", 0, 1, 0, 1e-6, 0.1, 1e-6, 0},
        SolveCase{"requested_x_before_start", 0, 1, -1, 1e-6, 0.1, 1e-6, 0},
        SolveCase{"zero_minimal_step", 0, 1, 1, 1e-6, 0.1, 0, 0},
        SolveCase{"negative_minimal_step", 0, 1, 1, 1e-6, 0.1, -1e-6, 0},
        SolveCase{"zero_tolerance", 0, 1, 1, 0, 0.1, 1e-6, 0},
        SolveCase{"negative_tolerance", 0, 1, 1, -1e-6, 0.1, 1e-6, 0},
        // The tolerance needs steps far below the minimal step.
        SolveCase{"step_halved_below_minimum", 0, 1, 1, 1e-14, 0.5, 0.1, 0},
        SolveCase{"not_a_number_start", kNaN, 1, 1, 1e-6, 0.1, 1e-6, 0},
        SolveCase{"not_a_number_value", 0, kNaN, 1, 1e-6, 0.1, 1e-6, 0},
        SolveCase{"not_a_number_target", 0, 1, kNaN, 1e-6, 0.1, 1e-6, 0},
        SolveCase{"infinite_target", 0, 1, kInfinity, 1e-6, 0.1, 1e-6, 0},
        SolveCase{"not_a_number_tolerance", 0, 1, 1, kNaN, 0.1, 1e-6, 0},
        SolveCase{"infinite_initial_step", 0, 1, 1, 1e-6, kInfinity, 1e-6, 0}),
    kCaseName);

}  // namespace

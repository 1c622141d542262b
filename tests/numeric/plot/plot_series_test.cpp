/*
 * Checks the plotting helpers that turn numbers into drawable series: even grids, padded and
 * spike-resistant ranges, cutting at poles, clamping, tick steps, curves from fitted polynomials
 * and splines, adaptively sampled functions, spectra and a colour-mapped magnitude heat map.
 * Several tests chain the helpers as a plot would, with sampled values going through RobustSpan
 * and that span then driving CutAtPoles. Fit or transform results come from CurveFit or
 * FourierTransform and are handed to PolynomialCurve, SplineCurve, the spectrum builders or
 * MagnitudeHeatMap. A series is a PlotRun of PlotPoints, and a vector of runs holds the pieces of
 * a curve with gaps. Each test builds its own inputs, so no state passes between tests.
 */
#include "plot_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "curve_fit.h"
#include "expression_parse.h"
#include "fourier_transform.h"

namespace {

// Non-finite inputs used in the tables to check that helpers leave them out rather than letting
// them stretch a range or a run.
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Totals the points across all runs, for tests where how a curve was split does not matter.
std::size_t PointCount(const std::vector<PlotRun>& runs) {
  std::size_t count = 0;
  for (const PlotRun& run : runs) count += run.size();
  return count;
}

// ------------------------------------------------------------ grids and ranges

TEST(EvenGrid, IncludesBothEndsExactly) {
  // 512 points over a width of 4 give 511 steps of 4/511; the ends must match exactly, not just to
  // rounding.
  const std::vector<double> grid = EvenGrid(-1.3, 2.7, 512);
  ASSERT_EQ(grid.size(), 512u);
  EXPECT_EQ(grid.front(), -1.3);
  EXPECT_EQ(grid.back(), 2.7);
  for (std::size_t i = 1; i < grid.size(); ++i) {
    EXPECT_GT(grid[i], grid[i - 1]);
    EXPECT_NEAR(grid[i] - grid[i - 1], 4.0 / 511, 1e-14);
  }
}

TEST(EvenGrid, SmallCountsAndDescendingEnds) {
  // Zero points give an empty grid and one point gives only the start. A descending pair of ends
  // still steps evenly, here by −0.5.
  EXPECT_TRUE(EvenGrid(0, 1, 0).empty());
  EXPECT_EQ(EvenGrid(3, 5, 1), std::vector<double>{3});
  EXPECT_EQ(EvenGrid(3, 5, 2), (std::vector<double>{3, 5}));
  EXPECT_EQ(EvenGrid(1, -1, 5), (std::vector<double>{1, 0.5, 0, -0.5, -1}));
}

struct RangeCase {
  const char* name;
  std::vector<double> values;
  std::optional<PlotRange> expected;
};

class RangeWithMarginTable : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeWithMarginTable, WidensTheFiniteSpan) {
  // 0.05 pads each side by 5% of the finite span.
  const std::optional<PlotRange> range = RangeWithMargin(GetParam().values, 0.05);
  ASSERT_EQ(range.has_value(), GetParam().expected.has_value());
  // Stop after the presence check, since an empty result has no bounds to compare.
  if (!range) return;
  EXPECT_DOUBLE_EQ(range->low, GetParam().expected->low);
  EXPECT_DOUBLE_EQ(range->high, GetParam().expected->high);
}

// −8 … 12 is 20 wide, so 1 is added each side, giving −9 … 13. A lone 40 gets 2 each side, a lone
// 0 gets 1, and with NaN and infinities dropped 0 … 10 gets 0.5 each side.
INSTANTIATE_TEST_SUITE_P(
    Values, RangeWithMarginTable,
    testing::Values(RangeCase{"span", {2, -8, 12}, PlotRange{-9, 13}},
                    RangeCase{"one_value", {40, 40}, PlotRange{38, 42}},
                    RangeCase{"one_negative_value", {-40}, PlotRange{-42, -38}},
                    RangeCase{"zero_alone", {0}, PlotRange{-1, 1}},
                    RangeCase{"non_finite_left_out", {kNan, 0, kInf, 10, -kInf}, PlotRange{-0.5, 10.5}},
                    RangeCase{"nothing_finite", {kNan, kInf}, std::nullopt},
                    RangeCase{"empty", {}, std::nullopt}),
    kCaseName);

// The span of a sampled curve leaves out spikes at poles, never the values of
// a curve that merely grows.
std::vector<double> Sampled(double (*f)(double), double from, double to, std::size_t count) {
  // Evaluates f at count evenly spaced points, both ends included.
  std::vector<double> values;
  for (const double x : EvenGrid(from, to, count)) values.push_back(f(x));
  return values;
}

struct SpanCase {
  const char* name;
  std::vector<double> values;
  std::optional<PlotRange> expected;
};

class RobustSpanTable : public testing::TestWithParam<SpanCase> {};

TEST_P(RobustSpanTable, LeavesOutOnlySpikes) {
  const std::optional<PlotRange> span = RobustSpan(GetParam().values);
  ASSERT_EQ(span.has_value(), GetParam().expected.has_value());
  if (!span) return;
  EXPECT_DOUBLE_EQ(span->low, GetParam().expected->low);
  EXPECT_DOUBLE_EQ(span->high, GetParam().expected->high);
}

// Values reached by steady growth, such as e^10 ≈ 22026 at the end of 101 samples of exp, must
// stay in the span. A lone 1e16 after 1 … 10 must be dropped. A single value gives a span of zero
// width.
INSTANTIATE_TEST_SUITE_P(
    Values, RobustSpanTable,
    testing::Values(
        SpanCase{"growth_is_kept", Sampled([](double x) { return std::exp(x); }, 0, 10, 101),
                 PlotRange{1, std::exp(10.0)}},
        SpanCase{"parabola_is_kept", Sampled([](double x) { return x * x; }, -1, 1, 101), PlotRange{0, 1}},
        SpanCase{"spike_is_left_out", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1e16}, PlotRange{1, 10}},
        SpanCase{"spikes_on_both_sides", {-1.8e16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1.8e16}, PlotRange{1, 10}},
        SpanCase{"non_finite_left_out", {kNan, 1, kInf, 2}, PlotRange{1, 2}},
        SpanCase{"one_value", {3}, PlotRange{3, 3}},
        SpanCase{"nothing_finite", {kNan}, std::nullopt}),
    kCaseName);

// 1/x over [−1, 1] at even points, one of them next to 0: the y span stays
// near the curve and the pole becomes a gap.
TEST(RobustSpan, ReciprocalAcrossItsPole) {
  // With 512 points over [−1, 1] the grid step is 2/511, so no grid point lands on 0. The nearest
  // points give y of about ±511, inside the ±1000 allowed below.
  std::vector<PlotRun> runs = SampleCurve(
      [](double x, double& y) {
        y = 1 / x;
        return true;
      },
      -1, 1, 512);
  std::vector<double> ys;
  for (const PlotRun& run : runs)
    for (const PlotPoint& point : run) ys.push_back(point.y);
  ys.push_back(-1.8e16);  // a sample that fell next to 0
  const std::optional<PlotRange> span = RobustSpan(ys);
  ASSERT_TRUE(span);
  EXPECT_LT(span->high, 1000);
  EXPECT_GT(span->low, -1000);
  EXPECT_GE(span->high, 1);
  EXPECT_LE(span->low, -1);

  // Measured against the spike-free span, the jump from large negative to large positive across 0
  // counts as a pole, so the curve splits into one run left of 0 and one right of it.
  const std::vector<PlotRun> cut = CutAtPoles(runs, *span);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_LT(cut[0].back().x, 0);
  EXPECT_GT(cut[1].front().x, 0);
}

TEST(CutAtPoles, CutsOnlySegmentsThatCrossTheWholeRange) {
  const PlotRange shown{-10, 10};
  const std::vector<PlotRun> runs = {{{0, -5}, {1, -20}, {2, 20}, {3, 5}, {4, 50}, {5, 60}, {6, -50}}};
  const std::vector<PlotRun> cut = CutAtPoles(runs, shown);
  // −20 to 20 and 60 to −50 each cross the whole shown range −10 … 10 and are cut. −5 to −20
  // leaves through one edge only and 5, 50, 60 stay joined, giving three runs.
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0], (PlotRun{{0, -5}, {1, -20}}));
  EXPECT_EQ(cut[1], (PlotRun{{2, 20}, {3, 5}, {4, 50}, {5, 60}}));
  EXPECT_EQ(cut[2], (PlotRun{{6, -50}}));
  EXPECT_TRUE(CutAtPoles({}, shown).empty());
}

TEST(HeldNearSpan, KeepsYWithinTenWidthsOfTheSpan) {
  // The span −2 … 8 is 10 wide, so y is held within 100 of it: 1e16 becomes 8 + 100 = 108 and
  // −1e16 becomes −2 − 100 = −102, while 5 is kept.
  EXPECT_EQ(HeldNearSpan({{0, 1e16}, {1, 5}, {2, -1e16}}, PlotRange{-2, 8}),
            (PlotRun{{0, 108}, {1, 5}, {2, -102}}));
  // A span narrower than 1 still reaches ten.
  EXPECT_EQ(HeldNearSpan({{0, 50}, {1, -50}}, PlotRange{0, 0}), (PlotRun{{0, 10}, {1, -10}}));
}

struct TickCase {
  const char* name;
  PlotRange range;
  double step;
};

class NiceTickStepTable : public testing::TestWithParam<TickCase> {};

TEST_P(NiceTickStepTable, IsOneTwoOrFiveTimesAPowerOfTen) {
  // Eight is the target number of ticks across the range.
  EXPECT_DOUBLE_EQ(NiceTickStep(GetParam().range, 8), GetParam().step);
}

// Each width is divided by 8 and raised to 1, 2 or 5 times a power of ten. 8/8 = 1 stays 1, 8.1/8
// and 8.47/8 go to 2, and 1722/8 ≈ 215 goes to 500. 3e-9/8 = 3.75e-10 goes to 5e-10 and 40/8 = 5
// stays 5. Empty, reversed and infinite ranges fall back to 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceTickStepTable,
    testing::Values(TickCase{"unit_steps", {-0.5, 7.5}, 1}, TickCase{"just_over_eight", {0, 8.1}, 2},
                    TickCase{"just_over_unit", {-0.735, 7.735}, 2}, TickCase{"hundreds", {-22, 1700}, 500},
                    TickCase{"tiny", {0, 3e-9}, 5e-10}, TickCase{"exact_multiple", {0, 40}, 5},
                    TickCase{"empty", {3, 3}, 1}, TickCase{"reversed", {3, 1}, 1},
                    TickCase{"infinite", {0, kInf}, 1}),
    kCaseName);

TEST(PairPoints, PairsUpToTheShorterList) {
  // Extra values of the longer list are ignored, and an empty list gives an empty run.
  EXPECT_EQ(PairPoints({1, 2, 3}, {4, 5}), (PlotRun{{1, 4}, {2, 5}}));
  EXPECT_TRUE(PairPoints({}, {1}).empty());
}

// ------------------------------------------------------------ fitted curves

// The fitted polynomial over its grid, compared with the sum of c_i·x^i of the
// coefficients that LeastSquaresFit wrote.
TEST(PolynomialCurve, FollowsTheFittedCoefficientsAtEveryGridPoint) {
  const RealArray x = RealArray::FromValues({-2, -1, 0, 1.5, 3, 4, 6});
  const RealArray y = RealArray::FromValues({9, 2, 1, 3, 12, 20, 35});
  RealArray coefficients = RealArray::Vector(4), errors = RealArray::Vector(4);
  RealArray estimates = RealArray::Vector(7), residuals = RealArray::Vector(7);
  double s = 0, r2 = 0, r = 0;
  bool singular = false;
  // Four coefficients make a cubic fitted through seven points. The other outputs are needed for
  // the call, and estimates is checked below.
  ASSERT_TRUE(CurveFit::LeastSquaresFit(x, y, coefficients, estimates, residuals, s, errors, r2, r, singular));

  // kPlotMargin widens the x range beyond −2 … 6, so the grid also covers where the curve runs
  // past the data.
  const PlotRange range = *RangeWithMargin(x.Values(), kPlotMargin);
  const std::vector<double> grid = EvenGrid(range.low, range.high, 512);
  const std::vector<PlotRun> runs = PolynomialCurve(coefficients.Values(), grid);
  ASSERT_EQ(runs.size(), 1u);
  const PlotRun& curve = runs[0];
  ASSERT_EQ(curve.size(), grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) {
    double expected = 0;
    for (std::size_t k = 0; k < 4; ++k) expected += coefficients[k] * std::pow(grid[i], static_cast<double>(k));
    EXPECT_EQ(curve[i].x, grid[i]);
    // The tolerance grows with |expected|, so large values near the grid ends are judged relative
    // to their size.
    EXPECT_NEAR(curve[i].y, expected, 1e-12 * (1 + std::fabs(expected))) << "at " << grid[i];
  }
  // The curve passes through the estimates at the data points.
  const PlotRun atData = PolynomialCurve(coefficients.Values(), x.Values()).at(0);
  // estimates holds the fit's values at the data x, so the polynomial evaluated there must
  // reproduce them.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(atData[i].y, estimates[i], 1e-11);
}

TEST(PolynomialCurve, NoCoefficientsGiveZero) {
  // An empty coefficient list acts as the zero polynomial and still gives one run with a point for
  // each x.
  EXPECT_EQ(PolynomialCurve({}, {1, 2}), (std::vector<PlotRun>{{{1, 0}, {2, 0}}}));
}

TEST(PolynomialCurve, OverflowEndsARun) {
  // x⁵⁰ overflows beyond about 1.4e6.
  std::vector<double> coefficients(51, 0.0);
  coefficients[50] = 1;
  const std::vector<PlotRun> runs = PolynomialCurve(coefficients, {-1e7, -1, 0, 1, 1e7});
  ASSERT_EQ(runs.size(), 1u);
  // At ±1e7, x⁵⁰ is 1e350, which overflows, and those points are dropped. Because they sit at both
  // ends, the three middle points stay one run.
  EXPECT_EQ(runs[0], (PlotRun{{-1, 1}, {0, 0}, {1, 1}}));
}

TEST(FinitePoints, DropsPointsWithAnInfiniteOrMissingCoordinate) {
  // Unlike curve sampling, the result is a single run; dropped points leave no split.
  EXPECT_EQ(FinitePoints({{1, 2}, {kNan, 1}, {3, kInf}, {4, 5}}), (PlotRun{{1, 2}, {4, 5}}));
}

class SplineCurveTest : public testing::Test {
 protected:
  // Each test gets a fresh table built from the four knots. EXPECT_TRUE reports a failed build but
  // lets the test go on.
  SplineCurveTest() { EXPECT_TRUE(CurveFit::SplineCoefficients(knots, values, table)); }

  RealArray knots = RealArray::FromValues({0, 1, 2.5, 4});
  RealArray values = RealArray::FromValues({1, 3, 0, 2});
  RealArray table = RealArray::Matrix(4, 4);
};

TEST_F(SplineCurveTest, IsSplineValueAtEveryGridPointInsideTheKnots) {
  const std::vector<double> grid = EvenGrid(0, 4, 512);
  const std::vector<PlotRun> runs = SplineCurve(knots, table, grid);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].size(), grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) {
    double expected = 0;
    ASSERT_TRUE(CurveFit::SplineValue(knots, table, grid[i], expected));
    // Every point must equal SplineValue exactly, so SplineCurve adds no points and no smoothing
    // of its own.
    EXPECT_EQ(runs[0][i], (PlotPoint{grid[i], expected}));
  }
  // The grid ends are the first and last knots, where the spline takes the knot values 1 and 2.
  EXPECT_DOUBLE_EQ(runs[0].front().y, 1);
  EXPECT_DOUBLE_EQ(runs[0].back().y, 2);
}

TEST_F(SplineCurveTest, LeavesOutThePointsSplineValueRefuses) {
  // EvenGrid(−1, 5, 7) gives the whole numbers −1 … 5. Points SplineValue refuses are dropped
  // without splitting the run.
  const std::vector<PlotRun> runs = SplineCurve(knots, table, EvenGrid(-1, 5, 7));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].size(), 5u);  // 0 … 4; -1 and 5 lie outside the knots
  EXPECT_EQ(runs[0].front().x, 0);
  EXPECT_EQ(runs[0].back().x, 4);
}

// ------------------------------------------------------------ sampled functions

TEST(SampleCurve, AStraightLineKeepsItsEvenGrid) {
  const std::vector<PlotRun> runs =
      SampleCurve([](double x, double& y) { return y = 2 * x + 1, true; }, 3, -1, 512);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].size(), 512u);
  EXPECT_EQ(runs[0].front(), (PlotPoint{-1, -1}));
  EXPECT_EQ(runs[0].back(), (PlotPoint{3, 7}));
}

TEST(SampleCurve, AddsPointsWhereTheCurveBendsInOrder) {
  const std::vector<PlotRun> runs =
      SampleCurve([](double x, double& y) { return y = std::sin(300 * x), true; }, 0, 10, 512);
  ASSERT_EQ(runs.size(), 1u);
  // sin(300x) turns many times between grid points 10/511 apart, so more than 512 points must be
  // added, but no more than 4096.
  EXPECT_GT(runs[0].size(), 1024u);
  EXPECT_LE(runs[0].size(), 512u + 4096u);
  // Added points must fall between their neighbours so x keeps rising.
  for (std::size_t i = 1; i < runs[0].size(); ++i) ASSERT_LT(runs[0][i - 1].x, runs[0][i].x);
  // Added points are true evaluations of the function, not interpolated values.
  for (const PlotPoint& p : runs[0]) ASSERT_DOUBLE_EQ(p.y, std::sin(300 * p.x));
}

// Failed evaluations split the curve instead of appearing as zeros.
TEST(SampleCurve, FailuresAndNonFiniteValuesLeaveGaps) {
  const auto function = [](double x, double& y) {
    // Refusals on (0.3, 0.4) and NaN on (0.7, 0.8) each cut the curve, so 0 … 1 falls into three
    // runs.
    if (x > 0.3 && x < 0.4) return false;
    y = x > 0.7 && x < 0.8 ? kNan : 5.0;
    return true;
  };
  const std::vector<PlotRun> runs = SampleCurve(function, 0, 1, 512);
  ASSERT_EQ(runs.size(), 3u);
  for (const PlotRun& run : runs)
    for (const PlotPoint& p : run) {
      EXPECT_EQ(p.y, 5.0);
      EXPECT_FALSE(p.x > 0.3 && p.x < 0.4);
      EXPECT_FALSE(p.x > 0.7 && p.x < 0.8);
    }
  // The runs reach close to the edges of the gaps.
  EXPECT_NEAR(runs[0].back().x, 0.3, 1.0 / 511 / 32);
  EXPECT_NEAR(runs[1].front().x, 0.4, 1.0 / 511 / 32);
}

TEST(SampleCurve, AnExpressionWithASquareRootStartsAtZero) {
  ExpressionParse parser;
  ASSERT_TRUE(parser.SetExpression("sqrt(x)"));
  const std::vector<PlotRun> runs = SampleCurve(
      [&](double x, double& y) { return parser.EvaluateAt(x, y) == ExpressionParse::kSuccess; }, -1, 1,
      512);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_GE(runs[0].front().x, 0);
  EXPECT_LT(runs[0].front().x, 1.0 / 511);
  EXPECT_EQ(runs[0].back(), (PlotPoint{1, 1}));
}

TEST(SampleCurve, NothingDefinedGivesNoRuns) {
  // A function that never succeeds gives no runs at all, not empty ones. Equal ends 2 … 2 still
  // give all 512 points at x = 2.
  EXPECT_TRUE(SampleCurve([](double, double&) { return false; }, 0, 1, 512).empty());
  EXPECT_EQ(PointCount(SampleCurve([](double, double& y) { return y = 1, true; }, 2, 2, 512)), 512u);
}

TEST(AxisBaseline, DropsEveryPointToTheAxis) {
  EXPECT_EQ(AxisBaseline({{1, 5}, {2, -3}}), (PlotRun{{1, 0}, {2, 0}}));
}

// ------------------------------------------------------------ spectra

TEST(MagnitudeSpectrum, IsTheLengthOfEachTransformedValue) {
  RealArray re = RealArray::FromValues({1, 2, 3, 4, 0, -1, 2, 5});
  RealArray im = RealArray::Vector(8);
  // FftForward overwrites re and im in place with the transform of the eight samples.
  ASSERT_TRUE(FourierTransform::FftForward(re, im, 8));
  const PlotRun spectrum = MagnitudeSpectrum(re.Values(), im.Values());
  ASSERT_EQ(spectrum.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(spectrum[k].x, static_cast<double>(k));
    EXPECT_DOUBLE_EQ(spectrum[k].y, std::sqrt(re[k] * re[k] + im[k] * im[k]));
  }
  // The zero-frequency term is the sum of the samples, 1 + 2 + 3 + 4 + 0 − 1 + 2 + 5 = 16, with
  // imaginary part 0.
  EXPECT_DOUBLE_EQ(spectrum[0].y, 16);
}

TEST(Magnitudes, NeitherOverflowNorUnderflow) {
  // Squaring 3e200 would overflow and squaring 3e-200 would underflow, yet the lengths come out as
  // 5e200 and 5e-200. The −5 has no partner and gives no result.
  const std::vector<double> magnitudes = Magnitudes({3e200, 3e-200, -5}, {4e200, 4e-200});
  ASSERT_EQ(magnitudes.size(), 2u);
  EXPECT_DOUBLE_EQ(magnitudes[0], 5e200);
  EXPECT_DOUBLE_EQ(magnitudes[1], 5e-200);
}

TEST(PeriodogramSpectrum, PowersAgainstTheEnginesFrequencies) {
  RealArray re = RealArray::FromValues({1, 0, -1, 0, 1, 0, -1, 0});
  RealArray im = RealArray::Vector(8);
  // PowerPeriodogram leaves powers in re and frequencies in im, which serve as the reference for
  // PeriodogramSpectrum.
  ASSERT_TRUE(FourierTransform::PowerPeriodogram(re, im, 0.25));
  const PlotRun spectrum = PeriodogramSpectrum(re.Values(), 0.25);
  ASSERT_EQ(spectrum.size(), 5u);  // k = 0 … n/2
  for (std::size_t k = 0; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(spectrum[k].x, im[k]);
    // For eight values and dt = 0.25, frequency k/(8·0.25) is k/2 for k = 0 … 4.
    EXPECT_DOUBLE_EQ(spectrum[k].x, static_cast<double>(k) / (8 * 0.25));
    EXPECT_EQ(spectrum[k].y, re[k]);
  }
  EXPECT_NEAR(spectrum[2].y, 0.5, 1e-15);  // the whole power at 1/(4·dt)
}

TEST(PeriodogramSpectrum, DegenerateInputs) {
  // One value keeps its power at frequency 0. No values, a zero dt or a NaN dt give nothing.
  EXPECT_EQ(PeriodogramSpectrum({7}, 1), (PlotRun{{0, 7}}));
  EXPECT_TRUE(PeriodogramSpectrum({}, 1).empty());
  EXPECT_TRUE(PeriodogramSpectrum({1, 2}, 0).empty());
  EXPECT_TRUE(PeriodogramSpectrum({1, 2}, kNan).empty());
}

// ------------------------------------------------------------ heat map

TEST(MagnitudeHeatMap, LevelsFollowTheTransformedMagnitudes) {
  RealArray re = RealArray::Matrix(2, 4);
  RealArray im = RealArray::Matrix(2, 4);
  // Row 0 holds 1, 2, 3, 4 and row 1 holds 0, 1, 0, 1, transformed row by row in place.
  re.Values() = {1, 2, 3, 4, 0, 1, 0, 1};
  ASSERT_TRUE(FourierTransform::FftRows(re, im, false));
  const std::optional<HeatMap> map = MagnitudeHeatMap(re, im);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->rows, 2u);
  EXPECT_EQ(map->columns, 4u);
  // Counted from 1, as the lists count: column 1 spans 0.5 … 1.5.
  EXPECT_EQ(map->columnRange, (PlotRange{0.5, 4.5}));
  EXPECT_EQ(map->rowRange, (PlotRange{0.5, 2.5}));
  EXPECT_EQ(map->columnStep, 1);
  EXPECT_EQ(map->rowStep, 1);
  ASSERT_EQ(map->levels.size(), 8u);
  // Row 0: 10, |−2+2i|, 2, |−2−2i|; row 1: 2, 0, −2, 0.
  EXPECT_DOUBLE_EQ(map->highest, 10);
  EXPECT_DOUBLE_EQ(map->lowest, 0);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(map->magnitudes[i], std::hypot(re.Values()[i], im.Values()[i]));
    // Levels map lowest … highest linearly onto 0 … 255. With 0 … 10 each unit of magnitude is
    // 25.5 levels, so 10 gives 255 and the zero at index 5 gives 0.
    EXPECT_EQ(map->levels[i], static_cast<int>(std::lround(25.5 * map->magnitudes[i])));
  }
  EXPECT_EQ(map->levels[0], 255);
  EXPECT_EQ(map->levels[5], 0);
}

TEST(MagnitudeHeatMap, EqualMagnitudesAndRefusedShapes) {
  const std::optional<HeatMap> flat = MagnitudeHeatMap(RealArray::Matrix(2, 2), RealArray::Matrix(2, 2));
  ASSERT_TRUE(flat);
  // All-zero input makes highest equal lowest, and every level is then 0.
  EXPECT_EQ(flat->levels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // Shapes that differ, vectors rather than matrices, and matrices with no rows are all refused.
  EXPECT_FALSE(MagnitudeHeatMap(RealArray::Matrix(2, 2), RealArray::Matrix(2, 4)));
  EXPECT_FALSE(MagnitudeHeatMap(RealArray::Vector(4), RealArray::Vector(4)));
  EXPECT_FALSE(MagnitudeHeatMap(RealArray::Matrix(0, 2), RealArray::Matrix(0, 2)));
}

TEST(MagnitudeHeatMap, LabelsAtMostEightColumnsAndRows) {
  const std::optional<HeatMap> map = MagnitudeHeatMap(RealArray::Matrix(8, 1024), RealArray::Matrix(8, 1024));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->rowStep, 1);
  // 1024 columns over at most eight labels gives a step of 128. Nine rows need a step of 2 to stay
  // within eight labels.
  EXPECT_EQ(map->columnStep, 128);
  const std::optional<HeatMap> nine = MagnitudeHeatMap(RealArray::Matrix(9, 2), RealArray::Matrix(9, 2));
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->rowStep, 2);
}

TEST(HeatColourOf, RunsFromBlueToRedThroughTheStops) {
  EXPECT_EQ(HeatColourOf(0), (HeatColour{20, 30, 140}));
  EXPECT_EQ(HeatColourOf(64), (HeatColour{0, 190, 230}));
  EXPECT_EQ(HeatColourOf(128), (HeatColour{40, 190, 70}));
  EXPECT_EQ(HeatColourOf(191), (HeatColour{250, 215, 0}));
  EXPECT_EQ(HeatColourOf(255), (HeatColour{215, 30, 25}));
  // The stops sit at 0, 64, 128, 191 and 255, and levels between them blend neighbouring stops. 32
  // is halfway from 0 to 64, so (20, 30, 140) and (0, 190, 230) blend to (10, 110, 185).
  EXPECT_EQ(HeatColourOf(32), (HeatColour{10, 110, 185}));
}

TEST(HeatColourStops, PlaceEachStopAtItsLevel) {
  const std::vector<HeatColourStop> stops = HeatColourStops();
  ASSERT_EQ(stops.size(), 5u);
  EXPECT_EQ(stops.front().position, 0);
  EXPECT_EQ(stops.back().position, 1);
  for (const HeatColourStop& stop : stops) {
    // Positions are fractions of 1; scaling by 255 and rounding recovers the level whose colour
    // each stop must show.
    const auto level = static_cast<std::uint8_t>(std::lround(stop.position * 255));
    EXPECT_EQ(stop.colour, HeatColourOf(level)) << "at " << stop.position;
  }
}

}  // namespace

/*
 * Tests SummaryStats::Summarize, which reads a matrix of p rows and fills nine vectors of length p
 * with each row's minimum, maximum, range, sum, mean, sample variance, standard deviation,
 * standard error and median, or returns false without writing when the shapes do not fit.
 * Statistics holds the nine outputs sized to the row count, Rows builds the input matrix, and
 * ExpectSame compares values so that not-a-number and infinity match exactly. The cases cover
 * worked single-row examples and rows taken independently. Further cases check stable ordering of
 * signed zeros and not-a-number against a reference insertion sort, exactness on long and random
 * rows, and refused shapes that leave every output as it was.
 */
#include "summary_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The nine outputs of one call.
struct Statistics {
  // Each output has one entry per row of the data, so p must equal the row count; the refusal
  // cases show that outputs as long as a row, or of any other length, are refused.
  explicit Statistics(std::size_t p)
      : minimum(RealArray::Vector(p)), maximum(RealArray::Vector(p)), range(RealArray::Vector(p)),
        sum(RealArray::Vector(p)), mean(RealArray::Vector(p)), variance(RealArray::Vector(p)),
        deviation(RealArray::Vector(p)), error(RealArray::Vector(p)),
        median(RealArray::Vector(p)) {}

  bool Summarize(const RealArray& data) {
    return SummaryStats::Summarize(data, minimum, maximum, range, sum, mean, variance, deviation,
                                   error, median);
  }

  RealArray minimum, maximum, range, sum, mean, variance, deviation, error, median;
};

// The column count is values.size() / p and the values fill the matrix row by row, so Rows(2, {1,
// 2, 3, 10, 20, 30}) gives rows {1, 2, 3} and {10, 20, 30}, as the along-a-row test relies on.
RealArray Rows(std::size_t p, const std::vector<double>& values) {
  RealArray data = RealArray::Matrix(p, values.size() / p);
  data.Values() = values;
  return data;
}

// Equal, or both not a number.
void ExpectSame(double actual, double expected, const char* what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " is " << actual;
  } else if (std::isinf(expected)) {
    // EXPECT_NEAR would subtract two infinities and get not-a-number, so infinities are compared
    // with equality instead.
    EXPECT_EQ(actual, expected) << what;
  } else {
    // Relative tolerance with an absolute floor: for an expected 1e8 the allowed error is about
    // 1e-5, and for 0 it is 1e-13.
    EXPECT_NEAR(actual, expected, 1e-13 * (1 + std::fabs(expected))) << what;
  }
}

struct RowCase {
  const char* name;
  std::vector<double> row;
  double minimum, maximum, range, sum, mean, variance, deviation, error, median;
};

class SummarizeOneRow : public testing::TestWithParam<RowCase> {};

TEST_P(SummarizeOneRow, GivesNineStatistics) {
  const RowCase& c = GetParam();
  Statistics s(1);
  ASSERT_TRUE(s.Summarize(Rows(1, c.row)));
  ExpectSame(s.minimum[0], c.minimum, "minimum");
  ExpectSame(s.maximum[0], c.maximum, "maximum");
  ExpectSame(s.range[0], c.range, "range");
  ExpectSame(s.sum[0], c.sum, "sum");
  ExpectSame(s.mean[0], c.mean, "mean");
  ExpectSame(s.variance[0], c.variance, "variance");
  ExpectSame(s.deviation[0], c.deviation, "deviation");
  ExpectSame(s.error[0], c.error, "error");
  ExpectSame(s.median[0], c.median, "median");
}

// Worked example, four_values: sorted 1, 2, 3, 4 gives median (2 + 3) / 2 = 2.5. The squared
// deviations from 2.5 sum to 5, and dividing by n − 1 = 3 gives the variance 5/3. One value leaves
// n − 1 = 0, so the variance, deviation and error are not a number. An infinite value makes the
// mean infinite and the variance not a number.
INSTANTIATE_TEST_SUITE_P(
    Examples, SummarizeOneRow,
    testing::Values(
        RowCase{"three_values", {3, 1, 2}, 1, 3, 2, 6, 2, 1, 1, 1 / std::sqrt(3.0), 2},
        RowCase{"four_values_average_the_middle_pair", {4, 1, 3, 2}, 1, 4, 3, 10, 2.5,
                5.0 / 3, std::sqrt(5.0 / 3), std::sqrt(5.0 / 3) / 2, 2.5},
        RowCase{"two_values", {1, 3}, 1, 3, 2, 4, 2, 2, std::sqrt(2.0), 1, 2},
        RowCase{"single_value_has_no_spread", {5}, 5, 5, 0, 5, 5, kNan, kNan, kNan, 5},
        RowCase{"negative_values", {-2, -8, -5}, -8, -2, 6, -15, -5, 9, 3, std::sqrt(3.0), -5},
        RowCase{"repeated_values", {7, 7, 7, 7}, 7, 7, 0, 28, 7, 0, 0, 0, 7},
        // The deviations from the mean are 10/3, 1/3 and -11/3: the variance
        // 37/3 survives the common part 1e8, which a sum of squares loses.
        RowCase{"large_common_part", {100000004, 100000001, 99999997}, 99999997, 100000004, 7,
                300000002, 100000000 + 2.0 / 3, 37.0 / 3, std::sqrt(37.0 / 3),
                std::sqrt(37.0 / 9), 100000001},
        RowCase{"large_common_part_of_one_value", {1e15 + 1}, 1e15 + 1, 1e15 + 1, 0, 1e15 + 1,
                1e15 + 1, kNan, kNan, kNan, 1e15 + 1},
        RowCase{"infinity_propagates", {1, kInfinity, 2}, 1, kInfinity, kInfinity, kInfinity,
                kInfinity, kNan, kNan, kNan, 2}),
    kCaseName);

// Row 1 is {10, 20, 30}: its squared deviations 100 + 0 + 100 divided by 2 give the variance 100.
TEST(SummaryStats, EachStatisticIsTakenAlongARow) {
  Statistics s(2);
  ASSERT_TRUE(s.Summarize(Rows(2, {1, 2, 3, 10, 20, 30})));
  EXPECT_EQ(s.mean[0], 2);
  EXPECT_EQ(s.mean[1], 20);
  EXPECT_EQ(s.sum[1], 60);
  EXPECT_EQ(s.minimum[1], 10);
  EXPECT_EQ(s.median[1], 20);
  EXPECT_NEAR(s.variance[1], 100, 1e-12);
}

TEST(SummaryStats, TheSortKeepsEqualValuesInTheirOrder) {
  // 0 and -0 compare equal; the minimum is the first of them in the row.
  Statistics s(2);
  // Row 0 is {0.0, -0.0, 1} and row 1 is {-0.0, 0.0, 1}; only the sign of the first zero differs,
  // so the sign shows which equal value the ordering kept first.
  ASSERT_TRUE(s.Summarize(Rows(2, {0.0, -0.0, 1, -0.0, 0.0, 1})));
  EXPECT_FALSE(std::signbit(s.minimum[0]));
  EXPECT_TRUE(std::signbit(s.minimum[1]));
}

TEST(SummaryStats, SumRunsInAscendingOrder) {
  // In row order 1e16 + 1 + 1 loses both ones; in ascending order it keeps them.
  Statistics s(1);
  // Each double near 1e16 is 2 apart, so 1e16 + 1 rounds back to 1e16; adding the ones first gives
  // 2, and 1e16 + 2 is exact.
  ASSERT_TRUE(s.Summarize(Rows(1, {1e16, 1, 1})));
  EXPECT_EQ(s.sum[0], 1e16 + 2);
}

// The row as the insertion sort of old ordered it: each value moves left
// past greater values only, so a not-a-number value stays where it is and
// no value moves past it.
std::vector<double> InsertionSorted(std::vector<double> v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    const double value = v[i];
    std::size_t k = i;
    // Strict > leaves equal values in row order, and every comparison with not-a-number is false.
    // For example, {2, NaN, 1} comes out unchanged: NaN does not pass 2, and 1 does not pass NaN.
    while (k > 0 && v[k - 1] > value) {
      v[k] = v[k - 1];
      --k;
    }
    v[k] = value;
  }
  return v;
}

// Zeros must agree in sign because 0.0 == -0.0 holds, and not-a-number must match not-a-number
// because it never compares equal to itself.
bool SameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Rows with not-a-number values, signed zeros and repeats: the minimum,
// maximum, range and median are those of the insertion-sorted row.
TEST(SummaryStats, OrdersRowsAsAnInsertionSortWould) {
  std::mt19937 random(9);
  const std::vector<double> pool = {kNan, 0.0, -0.0, 1, -1, 2, 2, -3, kInfinity, 0.5};
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  for (int trial = 0; trial < 300; ++trial) {
    // Row lengths cycle through 1 to 9, so odd and even medians both occur.
    const std::size_t q = 1 + trial % 9;
    std::vector<double> row(q);
    for (double& v : row) v = pool[pick(random)];
    const std::vector<double> sorted = InsertionSorted(row);
    // With only < and > comparisons, a not-a-number first value stays as both low and high; for
    // example, sorted {NaN, 1} gives low = high = NaN.
    double low = sorted[0], high = sorted[0];
    for (double v : sorted) {
      if (v < low) low = v;
      if (v > high) high = v;
    }
    // An odd length takes the middle element, and an even length averages the two middle ones,
    // read from the insertion-sorted row.
    const double median =
        q % 2 == 1 ? sorted[(q - 1) / 2] : (sorted[q / 2 - 1] + sorted[q / 2]) * 0.5;

    Statistics s(1);
    ASSERT_TRUE(s.Summarize(Rows(1, row)));
    EXPECT_TRUE(SameBits(s.minimum[0], low)) << "trial " << trial;
    EXPECT_TRUE(SameBits(s.maximum[0], high)) << "trial " << trial;
    EXPECT_TRUE(SameBits(s.range[0], high - low)) << "trial " << trial;
    EXPECT_TRUE(SameBits(s.median[0], median)) << "trial " << trial;
  }
}

// A long row: a permutation of 0 … q − 1, whose statistics are exact.
TEST(SummaryStats, SummarizesLongRows) {
  const std::size_t q = 100000;
  std::vector<double> values(q);
  // 7919 shares no factor with 100000, so i × 7919 mod q visits every value 0 to q − 1 exactly
  // once; the largest product, about 7.9e8, fits easily in size_t.
  for (std::size_t i = 0; i < q; ++i) values[i] = static_cast<double>((i * 7919) % q);
  Statistics s(1);
  ASSERT_TRUE(s.Summarize(Rows(1, values)));
  EXPECT_EQ(s.minimum[0], 0);
  EXPECT_EQ(s.maximum[0], q - 1);
  EXPECT_EQ(s.median[0], (q - 1) / 2.0);
  EXPECT_EQ(s.mean[0], (q - 1) / 2.0);
  // The variance of 0 … q − 1 is q(q + 1)/12.
  EXPECT_EQ(s.variance[0], static_cast<double>(q) * (q + 1) / 12);
}

// Direct two-pass computation with a library sort.
TEST(SummaryStats, AgreesWithDirectComputationOnRandomTables) {
  // The reference uses long double for the sum and the squared deviations, so its rounding error
  // is well below the tolerances checked.
  std::mt19937 random(62);
  std::uniform_real_distribution<double> value(-1000, 1000);
  for (std::size_t q : {2u, 3u, 4u, 7u, 50u, 201u}) {
    const std::size_t p = 4;
    std::vector<double> values(p * q);
    for (double& v : values) v = value(random);
    Statistics s(p);
    ASSERT_TRUE(s.Summarize(Rows(p, values)));
    for (std::size_t j = 0; j < p; ++j) {
      std::vector<double> row(values.begin() + j * q, values.begin() + (j + 1) * q);
      std::sort(row.begin(), row.end());
      long double total = 0;
      for (double v : row) total += v;
      const long double mean = total / q;
      long double squares = 0;
      for (double v : row) squares += (v - mean) * (v - mean);
      const double variance = static_cast<double>(squares / (q - 1));
      // For odd q the middle is row[q / 2], which equals row[(q − 1) / 2].
      const double median = q % 2 ? row[q / 2] : (row[q / 2 - 1] + row[q / 2]) / 2;

      EXPECT_EQ(s.minimum[j], row.front());
      EXPECT_EQ(s.maximum[j], row.back());
      EXPECT_EQ(s.range[j], row.back() - row.front());
      EXPECT_NEAR(s.sum[j], static_cast<double>(total), 1e-9);
      EXPECT_NEAR(s.mean[j], static_cast<double>(mean), 1e-11);
      // The variance tolerance is relative because values up to ±1000 give variances near 3e5.
      EXPECT_NEAR(s.variance[j], variance, 1e-9 * variance);
      EXPECT_NEAR(s.deviation[j], std::sqrt(variance), 1e-9 * std::sqrt(variance));
      EXPECT_NEAR(s.error[j], std::sqrt(variance / q), 1e-9 * std::sqrt(variance / q));
      EXPECT_EQ(s.median[j], median);
    }
  }
}

struct ShapeCase {
  const char* name;
  RealArray data;
  std::size_t outputLength;
  // The index follows Summarize's argument order: 0 is minimum, 5 variance, 7 error and 8 median.
  int wrongOutput;  // index of the output given the wrong shape, or -1
  RealArray wrongShape;
};

class SummarizeRefuses : public testing::TestWithParam<ShapeCase> {};

TEST_P(SummarizeRefuses, WritesNothing) {
  const ShapeCase& c = GetParam();
  // Every output is filled with 4 before the call, so a write of any kind changes it and fails the
  // comparison against the copy in before.
  std::vector<RealArray> outputs(9, RealArray::FromValues(std::vector<double>(c.outputLength, 4)));
  if (c.wrongOutput >= 0) outputs[c.wrongOutput] = c.wrongShape;
  const std::vector<RealArray> before = outputs;
  EXPECT_FALSE(SummaryStats::Summarize(c.data, outputs[0], outputs[1], outputs[2], outputs[3],
                                       outputs[4], outputs[5], outputs[6], outputs[7],
                                       outputs[8]));
  EXPECT_EQ(outputs, before);
}

const RealArray kTwoRows = Rows(2, {1, 2, 3, 4, 5, 6});

// kTwoRows has two rows of three values, so length 2 is the only valid output length; length 3
// matches a row instead and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummarizeRefuses,
    testing::Values(
        ShapeCase{"one_dimensional_data", RealArray::FromValues({1, 2, 3}), 1, -1, {}},
        ShapeCase{"no_rows", RealArray::Matrix(0, 3), 0, -1, {}},
        ShapeCase{"no_columns", RealArray::Matrix(2, 0), 2, -1, {}},
        ShapeCase{"outputs_too_short", kTwoRows, 1, -1, {}},
        ShapeCase{"outputs_too_long", kTwoRows, 4, -1, {}},
        ShapeCase{"outputs_as_long_as_a_row", kTwoRows, 3, -1, {}},
        ShapeCase{"minimum_too_short", kTwoRows, 2, 0, RealArray::Vector(1)},
        ShapeCase{"median_too_long", kTwoRows, 2, 8, RealArray::Vector(3)},
        ShapeCase{"error_is_a_matrix", kTwoRows, 2, 7, RealArray::Matrix(2, 1)},
        ShapeCase{"variance_is_empty", kTwoRows, 2, 5, RealArray()}),
    kCaseName);

}  // namespace

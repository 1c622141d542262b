/*
 * Tests FourierArrayAdapter, which transforms a pair of RealArrays holding real and imaginary
 * parts in place and reports with a bool whether it ran. The first tests check successful runs on
 * small inputs with known results: forward, inverse, window, per-row and periodogram. The refusal
 * table checks that every run returning false leaves both arrays exactly as they were. The helpers
 * build nonzero inputs so that any write during a refusal would show.
 */
#include "fourier_array_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fourier_transform.h"
#include "real_array_testing.h"

namespace {

RealArray Values(std::vector<double> values) { return RealArray::FromValues(std::move(values)); }

// Fills a rows × columns matrix with 1, 2, 3, … in storage order.
RealArray Matrix(std::size_t rows, std::size_t columns) {
  RealArray matrix = RealArray::Matrix(rows, columns);
  for (std::size_t i = 0; i < matrix.Size(); ++i) matrix[i] = static_cast<double>(i) + 1;
  return matrix;
}

// A vector 1 … n; no element is zero, so any change made by a refused run is visible.
RealArray Ramp(std::size_t n) {
  RealArray array = RealArray::Vector(n);
  for (std::size_t i = 0; i < n; ++i) array[i] = static_cast<double>(i) + 1;
  return array;
}

// ---- Runs over the whole arrays ---------------------------------------------

TEST(FourierArrayAdapter, ForwardTransformsAllElements) {
  // An impulse transforms to all ones with zero imaginary parts.
  RealArray re = Values({1, 0, 0, 0}), im = Values({0, 0, 0, 0});
  EXPECT_TRUE(FourierArrayAdapter().RunForward(re, im));
  EXPECT_EQ(re, Values({1, 1, 1, 1}));
  EXPECT_EQ(im, Values({0, 0, 0, 0}));
}

TEST(FourierArrayAdapter, InverseUndoesForward) {
  // A round trip must return each element within 1e-14.
  RealArray re = Values({1, 2, 3, 4, 5, 6, 7, 8}), im = Values({0, 1, 0, 1, 0, 1, 0, 1});
  const RealArray originalRe = re, originalIm = im;
  const FourierArrayAdapter adapter;
  ASSERT_TRUE(adapter.RunForward(re, im));
  ASSERT_TRUE(adapter.RunInverse(re, im));
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(re[i], originalRe[i], 1e-14);
    EXPECT_NEAR(im[i], originalIm[i], 1e-14);
  }
}

TEST(FourierArrayAdapter, WindowUsesTheListPosition) {
  RealArray re = Values({1, 1, 1, 1}), im = Values({0, 0, 0, 0});
  // Index 2 in the window list; the values fit 0.5·(1 − cos(2πk/(n − 1))) for n = 4: k = 0 gives 0
  // and k = 1 gives 0.75.
  EXPECT_TRUE(FourierArrayAdapter().RunWindow(re, im, 2));  // Hanning
  EXPECT_NEAR(re[0], 0, 1e-16);
  EXPECT_NEAR(re[1], 0.75, 1e-15);
}

TEST(FourierArrayAdapter, RowsTransformEachRow) {
  RealArray re = RealArray::Matrix(2, 4), im = RealArray::Matrix(2, 4);
  re.At(0, 0) = 1;
  re.At(1, 0) = 2;
  // Each row is transformed on its own. Row 0's impulse of 1 becomes four ones and row 1's impulse
  // of 2 becomes four twos.
  EXPECT_TRUE(FourierArrayAdapter().RunRows(re, im, false));
  RealArray expected = RealArray::Matrix(2, 4);
  for (std::size_t c = 0; c < 4; ++c) {
    expected.At(0, c) = 1;
    expected.At(1, c) = 2;
  }
  EXPECT_EQ(re, expected);
}

TEST(FourierArrayAdapter, PeriodogramGivesPowersAndFrequencies) {
  RealArray re = Values({1, 1, 1, 1}), im = Values({0, 0, 0, 0});
  // The real array receives powers and the imaginary array frequencies. With n = 4 and a time
  // interval of 1, index k holds k/4: 0.25 at 1 and 0.5 at 2.
  EXPECT_TRUE(FourierArrayAdapter().RunPeriodogram(re, im, 1));
  EXPECT_NEAR(re[0], 1, 1e-16);
  EXPECT_EQ(im[1], 0.25);
  EXPECT_EQ(im[2], 0.5);
}

// An empty imaginary list stands for zeros and receives the imaginary parts.
TEST(FourierArrayAdapter, TimeIntervalIsAFiniteNumberAboveZero) {
  // Any finite value above zero is a time interval, even 1e-300. Both zeros, negatives, infinity
  // and NaN are not.
  EXPECT_TRUE(FourierArrayAdapter::IsTimeInterval(0.5));
  EXPECT_TRUE(FourierArrayAdapter::IsTimeInterval(1e-300));
  for (const double dt : {0.0, -0.0, -1.0, HUGE_VAL, std::nan("")})
    EXPECT_FALSE(FourierArrayAdapter::IsTimeInterval(dt)) << dt;
}

TEST(FourierArrayAdapter, EmptyImaginaryListCountsAsZeros) {
  const FourierArrayAdapter adapter;
  // The FFT of 1,2,3,4 has 10 at index 0 and −2 + 2i at index 1. The empty imaginary array is
  // resized to 4 and receives 2.
  RealArray re = Values({1, 2, 3, 4}), im;
  ASSERT_TRUE(adapter.RunForward(re, im));
  EXPECT_EQ(re[0], 10);
  EXPECT_EQ(im.Size(), 4u);
  EXPECT_NEAR(im[1], 2, 1e-6);

  RealArray windowed = Values({1, 1, 1, 1}), windowedIm;
  ASSERT_TRUE(adapter.RunWindow(windowed, windowedIm, 0));
  EXPECT_EQ(windowedIm, Values({0, 0, 0, 0}));

  RealArray power = Values({1, 1, 1, 1}), frequencies;
  ASSERT_TRUE(adapter.RunPeriodogram(power, frequencies, 1));
  EXPECT_EQ(frequencies[2], 0.5);
}

// ---- Refusals keep both arrays as they were ---------------------------------------------

struct RefusalCase {
  // run wraps one adapter call; re and im are the inputs, and a refused run must leave them
  // unchanged.
  const char* name;
  std::function<bool(RealArray&, RealArray&)> run;
  RealArray re;
  RealArray im;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

class FourierAdapterRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(FourierAdapterRefusals, KeepBothArrays) {
  // Working copies, so the row's own arrays stay available for the comparison.
  RealArray re = GetParam().re, im = GetParam().im;
  EXPECT_FALSE(GetParam().run(re, im));
  EXPECT_EQ(re, GetParam().re);
  EXPECT_EQ(im, GetParam().im);
}

// One shared adapter lets the row lambdas call it without capturing anything.
const FourierArrayAdapter kAdapter;

// Refused: lengths that are not powers of two (3, 5 and 6), empty arrays, unequal real and
// imaginary lengths, and 16384 elements. Also refused are window indices -1 and 6, rows of 3
// columns, matrices of different shapes, row runs on arrays that are not matrices, and a
// periodogram of 4 against 8 elements.
INSTANTIATE_TEST_SUITE_P(
    Examples, FourierAdapterRefusals,
    testing::Values(
        RefusalCase{"forward_three", [](RealArray& re, RealArray& im) { return kAdapter.RunForward(re, im); },
                    Ramp(3), Ramp(3)},
        RefusalCase{"forward_empty", [](RealArray& re, RealArray& im) { return kAdapter.RunForward(re, im); },
                    RealArray(), RealArray()},
        RefusalCase{"forward_im_shorter", [](RealArray& re, RealArray& im) { return kAdapter.RunForward(re, im); },
                    Ramp(4), Ramp(2)},
        RefusalCase{"forward_im_longer", [](RealArray& re, RealArray& im) { return kAdapter.RunForward(re, im); },
                    Ramp(2), Ramp(3)},
        RefusalCase{"forward_only_imaginary",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunForward(re, im); }, RealArray(), Ramp(4)},
        RefusalCase{"window_im_shorter",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunWindow(re, im, 0); }, Ramp(4), Ramp(2)},
        RefusalCase{"forward_16384", [](RealArray& re, RealArray& im) { return kAdapter.RunForward(re, im); },
                    Ramp(16384), Ramp(16384)},
        RefusalCase{"inverse_six", [](RealArray& re, RealArray& im) { return kAdapter.RunInverse(re, im); },
                    Ramp(6), Ramp(6)},
        RefusalCase{"window_none_chosen",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunWindow(re, im, -1); }, Ramp(4), Ramp(4)},
        RefusalCase{"window_type_six", [](RealArray& re, RealArray& im) { return kAdapter.RunWindow(re, im, 6); },
                    Ramp(4), Ramp(4)},
        RefusalCase{"rows_three_columns",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunRows(re, im, false); }, Matrix(2, 3),
                    Matrix(2, 3)},
        RefusalCase{"rows_different_shapes",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunRows(re, im, true); }, Matrix(2, 4),
                    Matrix(1, 4)},
        RefusalCase{"rows_not_created",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunRows(re, im, false); }, RealArray(),
                    RealArray()},
        RefusalCase{"periodogram_unequal_lengths",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunPeriodogram(re, im, 1); }, Ramp(4),
                    Ramp(8)},
        RefusalCase{"periodogram_five",
                    [](RealArray& re, RealArray& im) { return kAdapter.RunPeriodogram(re, im, 1); }, Ramp(5),
                    Ramp(5)}),
    kCaseName);

}  // namespace

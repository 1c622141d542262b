/*
 * Tests CalculusTextAdapter, which wraps calculus results as texts. IntegrateText integrates
 * either the sample array it is given or a function, depending on the mode, and returns the
 * result's number text or one of three fixed messages. SolveEquationText returns the solution's
 * number text or the empty text. The expected texts come from NumberToText applied either to exact
 * integrals of sampled squares or to the Calculous results themselves. Each check therefore goes
 * through the same number formatting the adapter uses.
 */
#include "calculus_text_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "calculous.h"
#include "case_name.h"
#include "number_text.h"

namespace {

// Copies of the adapter's three message constants, taken once so that table rows can name the
// message they expect.
const std::string kLower = CalculusTextAdapter::kLowerLimitMessage;
const std::string kUpper = CalculusTextAdapter::kUpperLimitMessage;
const std::string kInterval = CalculusTextAdapter::kIntervalMessage;

// Pins the exact message texts, so a change to them fails here rather than in every table row that
// expects one.
TEST(CalculusTextAdapter, MessagesAreTheFixedTexts) {
  EXPECT_EQ(kLower, "000: 参数错误,积分下限必须为> 0 的正整数");
  EXPECT_EQ(kUpper, "000: 参数错误,积分上限必须为> 0 的正整数");
  EXPECT_EQ(kInterval, "000: 参数错误,样本区间必须为> 0 的正整数");
}

// Samples of x squared at x = 0 to 6, seven values. With spacing 1, the rows expect the exact
// integral x³/3: from 0 to 4 that is 64/3, and from 0 to 5 it is 125/3.
RealArray Squares() { return RealArray::FromValues({0, 1, 4, 9, 16, 25, 36}); }

// mode 1 integrates the samples and the Function rows use 0, 2 and -1 for the function. interval
// is the sample spacing in mode 1 and the number of intervals otherwise.
struct IntegrateCase {
  const char* name;
  std::int32_t mode;
  double interval;
  double lower;
  double upper;
  std::string text;
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const IntegrateCase& row, std::ostream* out) { *out << row.name; }

class IntegrateTextTable : public testing::TestWithParam<IntegrateCase> {};

TEST_P(IntegrateTextTable, GivesTheNumberTextOrTheMessage) {
  const IntegrateCase& c = GetParam();
  // A fresh adapter per row. The squares are passed even in function mode, where they must not
  // matter.
  EXPECT_EQ(CalculusTextAdapter().IntegrateText(c.mode, Squares(), c.interval, c.lower, c.upper), c.text);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    SampledData, IntegrateTextTable,
    testing::Values(
        IntegrateCase{"from_zero", 1, 1, 0, 4, NumberToText(64.0 / 3)},
        IntegrateCase{"from_zero_odd", 1, 1, 0, 5, NumberToText(125.0 / 3)},
        IntegrateCase{"spacing_not_tested", 1, -0.5, 0, 4, NumberToText(-32.0 / 3)},
        IntegrateCase{"nearly_whole_limits", 1, 1, 1.00000005, 3.0000001, NumberToText(26.0 / 3)},
        IntegrateCase{"just_below_whole_counts_as_whole", 1, 1, 0.9999999999995, 3, NumberToText(26.0 / 3)},
        IntegrateCase{"upper_beyond_samples", 1, 1, 0, 7, "0"},
        IntegrateCase{"lower_above_upper", 1, 1, 4, 2, "0"},
        IntegrateCase{"lower_fraction", 1, 1, 2.5, 4, kLower},
        IntegrateCase{"lower_negative", 1, 1, -1, 4, kLower},
        IntegrateCase{"lower_just_below_whole", 1, 1, 1.9999999, 4, kLower},
        IntegrateCase{"lower_not_a_number", 1, 1, kNaN, 4, kLower},
        IntegrateCase{"lower_infinite", 1, 1, kInfinity, 4, kLower},
        IntegrateCase{"upper_fraction", 1, 1, 0, 4.5, kUpper},
        IntegrateCase{"upper_negative", 1, 1, 0, -2, kUpper},
        IntegrateCase{"upper_beyond_32_bits", 1, 1, 0, 1e10, kUpper},
        IntegrateCase{"lower_tested_first", 1, 1, 0.5, 0.5, kLower}),
    kCaseName);

// The interval count must be a whole number above zero that fits 32 bits. 10.00000001 counts as
// 10, while 0.00000005 rounds to zero and is refused. One interval expects (1 + e)/2. Here the
// limits are not checked, and 1 to 0 gives "0".
INSTANTIATE_TEST_SUITE_P(
    Function, IntegrateTextTable,
    testing::Values(
        IntegrateCase{"ten_intervals", 2, 10, 0, 1, NumberToText(Calculous::IntegrateFunction(10, 0, 1))},
        IntegrateCase{"mode_zero_is_function", 0, 2, 0, 1, NumberToText(Calculous::IntegrateFunction(2, 0, 1))},
        IntegrateCase{"negative_mode_is_function", -1, 3, 0, 1,
                      NumberToText(Calculous::IntegrateFunction(3, 0, 1))},
        IntegrateCase{"one_interval", 2, 1, 0, 1, NumberToText((1 + std::exp(1.0)) / 2)},
        IntegrateCase{"nearly_whole_interval", 2, 10.00000001, 0, 1,
                      NumberToText(Calculous::IntegrateFunction(10, 0, 1))},
        IntegrateCase{"limits_not_tested", 2, 4, 1, 0, "0"},
        IntegrateCase{"zero_intervals", 2, 0, 0, 1, kInterval},
        IntegrateCase{"nearly_zero_intervals", 2, 0.00000005, 0, 1, kInterval},
        IntegrateCase{"fractional_intervals", 2, 2.5, 0, 1, kInterval},
        IntegrateCase{"negative_intervals", 2, -4, 0, 1, kInterval},
        IntegrateCase{"intervals_beyond_32_bits", 2, 3e9, 0, 1, kInterval},
        IntegrateCase{"intervals_not_a_number", 2, kNaN, 0, 1, kInterval}),
    kCaseName);

// An empty RealArray and the squares give the same text, so function mode reads nothing from the
// array.
TEST(CalculusTextAdapter, FunctionModeIgnoresTheSamples) {
  const CalculusTextAdapter adapter;
  EXPECT_EQ(adapter.IntegrateText(2, RealArray(), 4, 0, 1), adapter.IntegrateText(2, Squares(), 4, 0, 1));
}

struct SolveCase {
  const char* name;
  // solves tells whether a number text is expected at all; the other fields go unchanged to both
  // the adapter and Calculous.
  double x0, y0, x, tolerance, initialStep, minimalStep;
  bool solves;
};

void PrintTo(const SolveCase& row, std::ostream* out) { *out << row.name; }

class SolveEquationTextTable : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveEquationTextTable, GivesTheNumberTextOrNothing) {
  const SolveCase& c = GetParam();
  const std::string text =
      CalculusTextAdapter().SolveEquationText(c.x0, c.y0, c.x, c.tolerance, c.initialStep, c.minimalStep);
  // A row the solver cannot finish expects the empty text rather than a message.
  if (!c.solves) {
    EXPECT_EQ(text, "");
    return;
  }
  // The expected value is recomputed by calling Calculous directly with the same arguments. The
  // ASSERT stops the row if the library itself fails, so a later mismatch can only come from the
  // text step.
  double y = 0;
  ASSERT_TRUE(Calculous::SolveFirstOrderEquation(c.x0, c.y0, c.x, c.tolerance, c.initialStep,
                                                 c.minimalStep, y));
  EXPECT_EQ(text, NumberToText(y));
}

// An initial step 5e-8 below the minimal step is still accepted, but 0.01 against 0.1 is refused.
// A requested x equal to the start, a zero minimal step and a zero tolerance each give no text.
INSTANTIATE_TEST_SUITE_P(
    Examples, SolveEquationTextTable,
    testing::Values(
        SolveCase{"e_squared", 0, 1, 1, 1e-6, 0.1, 1e-6, true},
        SolveCase{"initial_step_slightly_below_minimum", 0, 1, 0.1, 1e-2, 0.1 - 5e-8, 0.1, true},
        SolveCase{"initial_step_below_minimum", 0, 1, 1, 1e-6, 0.01, 0.1, false},
        SolveCase{"requested_x_is_start", 0, 1, 0, 1e-6, 0.1, 1e-6, false},
        SolveCase{"zero_minimal_step", 0, 1, 1, 1e-6, 0.1, 0, false},
        SolveCase{"zero_tolerance", 0, 1, 1, 0, 0.1, 1e-6, false}),
    kCaseName);

// Checks the value itself rather than agreement with the library. Starting from y = 1 at x = 0,
// the text for x = 1 reads back within 1e-6 of e².
TEST(CalculusTextAdapter, SolutionTextIsCloseToESquared) {
  const std::string text = CalculusTextAdapter().SolveEquationText(0, 1, 1, 1e-6, 0.1, 1e-6);
  EXPECT_NEAR(TextToNumber(text), std::exp(2.0), 1e-6);
}

}  // namespace

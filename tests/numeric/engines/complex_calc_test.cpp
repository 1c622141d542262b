/*
 * Tests ComplexCalc: the default value and setters, the static Sum, Difference, Product and
 * Quotient against hand-worked results, then Quotient and Modulus with parts whose squares
 * overflow or underflow, Exponential and PolarAngle. Results are compared exactly, to within a few
 * units in the last place, or as text from NumberToText. A random check demands bit equality with
 * the direct formulas wherever those formulas stay in range.
 */
#include "complex_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "case_name.h"
#include "number_text.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(ComplexCalc, StartsAtZeroAndKeepsWhatIsSet) {
  ComplexCalc z;
  EXPECT_EQ(z.GetRealPart(), 0.0);
  EXPECT_EQ(z.GetImagPart(), 0.0);
  EXPECT_TRUE(z.SetRealPart(-2.5));
  EXPECT_TRUE(z.SetImagPart(7));
  EXPECT_EQ(z.GetRealPart(), -2.5);
  EXPECT_EQ(z.GetImagPart(), 7.0);
}

enum class Operation { kSum, kDifference, kProduct, kQuotient };

struct ArithmeticCase {
  const char* name;
  Operation operation;
  ComplexCalc a;
  ComplexCalc b;
  double realPart;
  double imagPart;
};

// Maps an Operation to the static call under test; kQuotient leaves the switch so every path
// reaches a return.
ComplexCalc Apply(Operation operation, const ComplexCalc& a, const ComplexCalc& b) {
  switch (operation) {
    case Operation::kSum: return ComplexCalc::Sum(a, b);
    case Operation::kDifference: return ComplexCalc::Difference(a, b);
    case Operation::kProduct: return ComplexCalc::Product(a, b);
    case Operation::kQuotient: break;
  }
  return ComplexCalc::Quotient(a, b);
}

class ComplexArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(ComplexArithmetic, GivesTheTextbookResult) {
  const ArithmeticCase& c = GetParam();
  // The copies are compared with the row's own values after the call, so any change to the
  // operands fails the test.
  const ComplexCalc a = c.a;
  const ComplexCalc b = c.b;
  const ComplexCalc result = Apply(c.operation, a, b);
  EXPECT_DOUBLE_EQ(result.GetRealPart(), c.realPart);
  EXPECT_DOUBLE_EQ(result.GetImagPart(), c.imagPart);
  EXPECT_EQ(a, c.a);  // operands are left as they were
  EXPECT_EQ(b, c.b);
}

// Worked rows: (1 + 2i)(3 + 4i) = 3 + 10i − 8 = −5 + 10i; (1 + 2i)/(3 + 4i) = (1 + 2i)(3 − 4i)/25
// = (11 + 2i)/25 = 0.44 + 0.08i; 1/i = −i.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexArithmetic,
    testing::Values(
        ArithmeticCase{"sum", Operation::kSum, {1, 2}, {3, -5}, 4, -3},
        ArithmeticCase{"difference", Operation::kDifference, {1, 2}, {3, -5}, -2, 7},
        ArithmeticCase{"difference_order", Operation::kDifference, {3, -5}, {1, 2}, 2, -7},
        ArithmeticCase{"product", Operation::kProduct, {1, 2}, {3, 4}, -5, 10},
        ArithmeticCase{"product_i_squared", Operation::kProduct, {0, 1}, {0, 1}, -1, 0},
        ArithmeticCase{"product_of_reals", Operation::kProduct, {2, 0}, {3, 0}, 6, 0},
        ArithmeticCase{"quotient", Operation::kQuotient, {1, 2}, {3, 4}, 0.44, 0.08},
        ArithmeticCase{"quotient_by_i", Operation::kQuotient, {1, 0}, {0, 1}, 0, -1},
        ArithmeticCase{"quotient_of_reals", Operation::kQuotient, {6, 0}, {3, 0}, 2, 0}),
    kCaseName);

TEST(ComplexCalc, QuotientByZeroIsNotANumberInBothParts) {
  const ComplexCalc q = ComplexCalc::Quotient({1, 1}, {0, 0});
  EXPECT_TRUE(std::isnan(q.GetRealPart()));
  EXPECT_TRUE(std::isnan(q.GetImagPart()));
  // 0/0 is the indefinite value, which the window writes as -1.#IND.
  EXPECT_EQ(NumberToText(q.GetRealPart()), "-1.#IND");
  EXPECT_EQ(NumberToText(q.GetImagPart()), "-1.#IND");
}

// Parts far beyond 1e±154, whose squares overflow or underflow: every
// result that fits in a double is computed.
struct ExtremeQuotientCase {
  const char* name;
  ComplexCalc a;
  ComplexCalc b;
  double realPart;
  double imagPart;
};

class ComplexExtremeQuotient : public testing::TestWithParam<ExtremeQuotientCase> {};

TEST_P(ComplexExtremeQuotient, IsComputedWithoutOverflow) {
  const ExtremeQuotientCase& c = GetParam();
  const ComplexCalc q = ComplexCalc::Quotient(c.a, c.b);
  EXPECT_DOUBLE_EQ(q.GetRealPart(), c.realPart);
  EXPECT_DOUBLE_EQ(q.GetImagPart(), c.imagPart);
}

// Worked rows: (1e300 + 1e300i)/(1e300 − 1e300i) = (1 + i)/(1 − i) = i, though 1e300² overflows;
// 1/(1e−200i) = −1e200i; 1e300/1e−300 = 1e600 exceeds every double and must give infinity.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexExtremeQuotient,
    testing::Values(
        ExtremeQuotientCase{"one_by_huge_real", {1, 0}, {1e200, 0}, 1e-200, 0},
        ExtremeQuotientCase{"huge_by_huge", {1e300, 1e300}, {1e300, -1e300}, 0, 1},
        ExtremeQuotientCase{"huge_by_one_plus_i", {1e308, 1e308}, {1, 1}, 1e308, 0},
        ExtremeQuotientCase{"tiny_by_tiny", {1e-300, 2e-300}, {3e-300, 4e-300}, 0.44, 0.08},
        ExtremeQuotientCase{"one_by_tiny", {1, 0}, {0, 1e-200}, 0, -1e200},
        ExtremeQuotientCase{"subnormal_divisor", {4e-320, 0}, {2e-320, 2e-320}, 1, -1},
        ExtremeQuotientCase{"huge_by_tiny_overflows", {1e300, 0}, {1e-300, 0},
                            std::numeric_limits<double>::infinity(), 0}),
    kCaseName);

// Where the direct formulas neither overflow nor underflow, scaling by powers
// of two changes nothing: the results are bit-identical to them.
TEST(ComplexCalc, OrdinaryOperandsGiveTheDirectFormulasBits) {
  // A fixed seed repeats the same draws; mantissas in [−10, 10) scaled by 2^−60 to 2^60 keep every
  // square and product well inside the double range.
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-60, 60);
  const auto draw = [&] { return std::ldexp(mantissa(random), exponent(random)); };
  for (int i = 0; i < 100000; ++i) {
    const double ar = draw(), ai = draw(), br = draw(), bi = draw();
    const double d = bi * bi + br * br;
    const ComplexCalc q = ComplexCalc::Quotient({ar, ai}, {br, bi});
    // ASSERT_EQ demands the exact bits, stops at the first difference and prints the operands.
    ASSERT_EQ(q.GetRealPart(), (bi * ai + br * ar) / d) << ar << " " << ai << " " << br << " " << bi;
    ASSERT_EQ(q.GetImagPart(), (ai * br - bi * ar) / d) << ar << " " << ai << " " << br << " " << bi;
    ASSERT_EQ(ComplexCalc::Modulus({ar, ai}), std::sqrt(ar * ar + ai * ai)) << ar << " " << ai;
  }
}

TEST(ComplexCalc, ExponentialOfPiITimesIsMinusOne) {
  const ComplexCalc z = ComplexCalc::Exponential({0, kPi});
  EXPECT_EQ(z.GetRealPart(), -1.0);
  // sin π in doubles is a tiny nonzero value, so only the real part is required to be exact.
  EXPECT_NEAR(z.GetImagPart(), 0.0, 1e-15);
}

TEST(ComplexCalc, ExponentialAgreesWithEulersFormula) {
  const ComplexCalc z = ComplexCalc::Exponential({1, 1});
  EXPECT_DOUBLE_EQ(z.GetRealPart(), std::exp(1.0) * std::cos(1.0));  // 1.4686939399158851
  EXPECT_DOUBLE_EQ(z.GetImagPart(), std::exp(1.0) * std::sin(1.0));  // 2.2873552871788423
  // NumberToText keeps 13 significant digits here: 1.4686939399158851 becomes 1.468693939916.
  EXPECT_EQ(NumberToText(z.GetRealPart()), "1.468693939916");
  EXPECT_EQ(NumberToText(z.GetImagPart()), "2.287355287179");
  const ComplexCalc one = ComplexCalc::Exponential({0, 0});
  EXPECT_EQ(one.GetRealPart(), 1.0);
  EXPECT_EQ(one.GetImagPart(), 0.0);
}

// A real exponent has a real power, with an imaginary part of exactly 0
// where the real part overflows.
TEST(ComplexCalc, ExponentialOfARealNumberIsReal) {
  // 710 and 1e308 overflow e^x and −800 underflows it to 0; an infinite e^x times sin 0 would be
  // NaN, yet the imaginary part must come out +0 with its sign bit clear.
  for (const double x : {710.0, 1e308, -800.0, 2.0}) {
    const ComplexCalc z = ComplexCalc::Exponential({x, 0});
    EXPECT_EQ(z.GetRealPart(), std::exp(x)) << x;
    EXPECT_EQ(z.GetImagPart(), 0.0) << x;
    EXPECT_FALSE(std::signbit(z.GetImagPart())) << x;
  }
  // cos 1 and sin 1 are both positive, so both parts overflow to +infinity.
  const ComplexCalc overflowing = ComplexCalc::Exponential({710, 1});
  EXPECT_EQ(overflowing.GetRealPart(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(overflowing.GetImagPart(), std::numeric_limits<double>::infinity());
}

TEST(ComplexCalc, ModulusIsTheLength) {
  EXPECT_EQ(ComplexCalc::Modulus({3, -4}), 5.0);
  // √2 must match to the last bit.
  EXPECT_EQ(ComplexCalc::Modulus({1, 1}), 1.4142135623730951);
  EXPECT_EQ(ComplexCalc::Modulus({0, 0}), 0.0);
}

struct ExtremeModulusCase {
  const char* name;
  ComplexCalc z;
  double length;
};

class ComplexExtremeModulus : public testing::TestWithParam<ExtremeModulusCase> {};

TEST_P(ComplexExtremeModulus, IsComputedWithoutOverflowOrUnderflow) {
  EXPECT_DOUBLE_EQ(ComplexCalc::Modulus(GetParam().z), GetParam().length);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Worked rows: (1.2e308, 0.9e308) is 0.3e308·(4, 3), length 1.5e308, though each square overflows;
// (1.7e308, 1.7e308) has length about 2.4e308, beyond every double, so infinity; as in std::hypot,
// an infinite part gives infinity even beside a NaN.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexExtremeModulus,
    testing::Values(ExtremeModulusCase{"huge_real", {1e200, 0}, 1e200},
                    ExtremeModulusCase{"huge_both", {1e200, 1e200}, 1.4142135623730951e200},
                    ExtremeModulusCase{"three_four_huge", {3e300, -4e300}, 5e300},
                    ExtremeModulusCase{"near_largest", {1.2e308, 0.9e308}, 1.5e308},
                    ExtremeModulusCase{"tiny_both", {3e-200, 4e-200}, 5e-200},
                    ExtremeModulusCase{"subnormal", {3e-320, 4e-320}, 5e-320},
                    ExtremeModulusCase{"beyond_largest", {1.7e308, 1.7e308}, kInfinity},
                    ExtremeModulusCase{"infinite_part", {kInfinity, 1}, kInfinity},
                    ExtremeModulusCase{"infinite_and_nan", {std::nan(""), -kInfinity}, kInfinity}),
    kCaseName);

struct AngleCase {
  const char* name;
  double x;
  double y;
  double angle;
};

class PolarAngleTable : public testing::TestWithParam<AngleCase> {};

TEST_P(PolarAngleTable, FollowsTheQuadrantTable) {
  const AngleCase& c = GetParam();
  const double angle = ComplexCalc::PolarAngle({c.x, c.y});
  EXPECT_DOUBLE_EQ(angle, c.angle);
  // The range is [0, 2π): unlike std::atan2, lower half-plane points never get a negative angle.
  EXPECT_GE(angle, 0.0);
  EXPECT_LT(angle, 2 * kPi);
}

// Worked row: tiny_imaginary_part is π − atan(1e−21/5) = π − 2e−22; the negative zero imaginary
// part must give 0, not an angle near 2π.
INSTANTIATE_TEST_SUITE_P(
    Examples, PolarAngleTable,
    testing::Values(
        AngleCase{"origin", 0, 0, 0},
        AngleCase{"positive_imaginary_axis", 0, 2, 1.5707963267948966},
        AngleCase{"negative_imaginary_axis", 0, -1, 4.71238898038469},
        AngleCase{"positive_real_axis", 3, 0, 0},
        AngleCase{"negative_real_axis", -1, 0, 3.141592653589793},
        AngleCase{"first_quadrant", 1, 1, kPi / 4},
        AngleCase{"second_quadrant", -1, std::sqrt(3.0), 2 * kPi / 3},
        AngleCase{"third_quadrant", -2, -2, 5 * kPi / 4},
        AngleCase{"fourth_quadrant", 1, -1, 7 * kPi / 4},
        // Tiny parts have their true angle: no band around zero.
        AngleCase{"tiny_real_part", 1e-21, 1, kPi / 2 - 1e-21},
        AngleCase{"tiny_negative_real_part", -1e-21, -1, 3 * kPi / 2 - 1e-21},
        AngleCase{"tiny_imaginary_part", -5, 1e-21, kPi - 2e-22},
        AngleCase{"tiny_diagonal", 1e-200, 1e-200, kPi / 4},
        AngleCase{"tiny_fourth_quadrant", 1e-20, -1e-20, 7 * kPi / 4},
        AngleCase{"smallest_subnormals", -4.9e-324, -4.9e-324, 5 * kPi / 4},
        AngleCase{"huge_parts", -1e300, 1e300, 3 * kPi / 4},
        AngleCase{"negative_zero_imaginary_part", 2, -0.0, 0},
        AngleCase{"just_above_the_real_axis", 1, 2e-20, 2e-20}),
    kCaseName);

TEST(ComplexCalc, AngleStaysBelowTwoPiWhenCloseToIt) {
  // 2π - atan(1e-300) rounds to 2π itself; the angle must stay below.
  const double angle = ComplexCalc::PolarAngle({1e300, -1});
  EXPECT_LT(angle, 2 * kPi);
  EXPECT_DOUBLE_EQ(angle, 2 * kPi);
}

TEST(ComplexCalc, AngleOfNotANumberIsNotANumber) {
  // A NaN in either part gives a NaN angle, not a quadrant value.
  EXPECT_TRUE(std::isnan(ComplexCalc::PolarAngle({std::nan(""), 1})));
  EXPECT_TRUE(std::isnan(ComplexCalc::PolarAngle({1, std::nan("")})));
}

}  // namespace

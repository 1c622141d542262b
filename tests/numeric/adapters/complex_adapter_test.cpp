/*
 * Drives ComplexAdapter on texts that TextToComplex reads, then writes the resulting parts with
 * NumberToText and compares them as texts. Press maps a button to one adapter call on the two
 * parsed numbers. One table covers the four arithmetic buttons and the exponential. A second table
 * checks the length and angle of a single number with EXPECT_DOUBLE_EQ.
 */
#include "complex_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "case_name.h"
#include "complex_text.h"
#include "number_text.h"

namespace {

// The adapter is driven as the complex window drives it: the typed texts are
// read with TextToComplex and the parts written with NumberToText.
enum class Button { kAdd, kSubtract, kMultiply, kDivide, kExponential };

// One button press: the two typed texts and the expected texts of the result's real and imaginary
// parts.
struct ButtonCase {
  const char* name;
  Button button;
  const char* first;
  const char* second;
  const char* realText;
  const char* imagText;
};

// Both texts are always parsed, even for the exponential, which uses only the first. kExponential
// breaks out of the switch to the shared return after it.
ComplexParts Press(Button button, const std::string& first, const std::string& second) {
  const ComplexAdapter adapter;
  const ComplexCalc a = TextToComplex(first);
  const ComplexCalc b = TextToComplex(second);
  switch (button) {
    case Button::kAdd: return adapter.AddNumbers(a, b);
    case Button::kSubtract: return adapter.SubtractNumbers(a, b);
    case Button::kMultiply: return adapter.MultiplyNumbers(a, b);
    case Button::kDivide: return adapter.DivideNumbers(a, b);
    case Button::kExponential: break;
  }
  return adapter.ExponentialOfNumber(a);
}

class ComplexAdapterButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(ComplexAdapterButtons, ComputesWithTheTypedComplexNumbers) {
  const ButtonCase& c = GetParam();
  // The parts are compared as NumberToText texts, so rows state results to the text's precision
  // rather than as exact doubles.
  const ComplexParts parts = Press(c.button, c.first, c.second);
  EXPECT_EQ(NumberToText(parts.realPart), c.realText);
  EXPECT_EQ(NumberToText(parts.imagPart), c.imagText);
}

// (1+2i)/(3+4i) = (1+2i)(3−4i)/25 = (11+2i)/25, giving 0.44 and 0.08.
// (1e300+1e300i)/(1e300−1e300i) must give i even though the squared parts would overflow. An empty
// box reads as zero, so dividing by it gives the same texts as dividing by "0".
INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexAdapterButtons,
    testing::Values(
        // Real numbers stay real: 2 × 3 is 6, not 0 + 12i.
        ButtonCase{"multiply_reals", Button::kMultiply, "2", "3", "6", "0"},
        ButtonCase{"divide_reals", Button::kDivide, "6", "3", "2", "0"},
        ButtonCase{"add_reals", Button::kAdd, "1.5", "2", "3.5", "0"},
        ButtonCase{"subtract_reals", Button::kSubtract, "1.5", "2", "-0.5", "0"},
        // A typed 3+4i is used as 3 + 4i, not 3 + 3i.
        ButtonCase{"multiply_complex", Button::kMultiply, "1+2i", "3+4i", "-5", "10"},
        ButtonCase{"divide_complex", Button::kDivide, "1+2i", "3+4i", "0.44", "0.08"},
        ButtonCase{"add_complex", Button::kAdd, "3+4i", "1-i", "4", "3"},
        ButtonCase{"subtract_complex", Button::kSubtract, "3+4i", "1-i", "2", "5"},
        ButtonCase{"i_squared", Button::kMultiply, "i", "i", "-1", "0"},
        ButtonCase{"divide_by_zero", Button::kDivide, "6", "0", "-1.#IND", "-1.#IND"},
        ButtonCase{"divide_huge", Button::kDivide, "1e300+1e300i", "1e300-1e300i", "0", "1"},
        ButtonCase{"divide_by_empty_box", Button::kDivide, "1+i", "", "-1.#IND", "-1.#IND"},
        // The exponential is that of the first number; the second is not used.
        ButtonCase{"exponential_of_first", Button::kExponential, "1+i", "5", "1.468693939916",
                   "2.287355287179"},
        ButtonCase{"exponential_of_zero", Button::kExponential, "", "7", "1", "0"},
        ButtonCase{"exponential_of_real", Button::kExponential, "1", "", "2.718281828459", "0"}),
    kCaseName);

struct SingleCase {
  const char* name;
  const char* text;
  double length;
  double angle;
};

class ComplexAdapterSingleNumber : public testing::TestWithParam<SingleCase> {};

// Angles are expected in [0, 2π): -2 gives π, -2-2i gives 5π/4 and -i gives 3π/2, not negative
// angles.
TEST_P(ComplexAdapterSingleNumber, LengthAndAngleOfTheOneOperand) {
  const ComplexAdapter adapter;
  const ComplexCalc c = TextToComplex(GetParam().text);
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so √2 and atan(4/3) need not match bit
  // for bit.
  EXPECT_DOUBLE_EQ(adapter.LengthOfNumber(c), GetParam().length);
  EXPECT_DOUBLE_EQ(adapter.AngleOfNumber(c), GetParam().angle);
}

constexpr double kPi = std::numbers::pi;

INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexAdapterSingleNumber,
    testing::Values(SingleCase{"positive_real", "1", 1, 0},
                    SingleCase{"negative_real", "-2", 2, kPi},
                    SingleCase{"empty", "", 0, 0},
                    SingleCase{"three_four", "3+4i", 5, std::atan(4.0 / 3)},
                    SingleCase{"diagonal", "1+i", std::sqrt(2.0), kPi / 4},
                    SingleCase{"third_quadrant", "-2-2i", std::sqrt(8.0), 5 * kPi / 4},
                    SingleCase{"negative_imaginary", "-i", 1, 3 * kPi / 2},
                    // The squares of these parts overflow; the length does not.
                    SingleCase{"huge", "1e200+1e200i", 1.4142135623730951e200, kPi / 4}),
    kCaseName);

}  // namespace

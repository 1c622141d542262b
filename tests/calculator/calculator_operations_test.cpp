/*
 * Runs key scripts through a CalculatorFixture and checks the resulting display and every message
 * shown, for the binary operators, radix switches and one-operand functions. Scripts write keys
 * that have no character in braces, such as {neg}, {hex} or {sq}. Further tests read the
 * calculator's State after refused operations, change the fixture's settings between runs, check
 * which keys each radix enables, and guard results above a million digits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculator.h"
#include "case_name.h"
#include "fake_calculator_view.h"

namespace {

using Message = RecordingMessages::Message;

struct ScriptCase {
  const char* name;
  const char* script;
  // A std::string so that a row can build the expected text, as two_to_the_64_to_binary does.
  // messages defaults to none.
  std::string display;
  std::vector<Message> messages = {};
};

class Script : public testing::TestWithParam<ScriptCase> {};

TEST_P(Script, ShowsTheResultAndItsMessages) {
  CalculatorFixture f;
  f.Run(GetParam().script);
  EXPECT_EQ(f.view.display, GetParam().display);
  // Messages are compared in full and in order, so an unexpected extra message fails the row.
  EXPECT_EQ(f.messages.shown, GetParam().messages);
}

const Message kExponentMessage{"开方数不能为小数和负数", MessageIcon::None};
const Message kZeroDivisor{"除数不能为零", MessageIcon::Warning};
const Message kTooLarge{"计算结果超过一百万位，无法计算", MessageIcon::Warning};

INSTANTIATE_TEST_SUITE_P(
    Operators, Script,
    testing::Values(
        ScriptCase{"quotient_cut_to_places", "1/3=", "0.33333"},
        ScriptCase{"two_thirds_truncated", "2/3=", "0.66666"},
        ScriptCase{"short_quotient", "10/4=", "2.5"},
        ScriptCase{"whole_quotient", "10\\4=", "2"},
        ScriptCase{"whole_quotient_toward_zero", "7{neg}\\2=", "-3"},
        ScriptCase{"remainder", "7%3=", "1"},
        ScriptCase{"remainder_sign_of_dividend", "7{neg}%3=", "-1"},
        ScriptCase{"remainder_of_fraction", "7.5%2=", "1.5"},
        ScriptCase{"exact_sum", "0.1+0.2=", "0.3"},
        ScriptCase{"carry", "999999999+1=", "1000000000"},
        ScriptCase{"beyond_machine_numbers", "99999999999999999999*99999999999999999999=",
                   "9999999999999999999800000000000000000001"},
        ScriptCase{"power", "2^10=", "1024"},
        ScriptCase{"power_one", "5^1=", "5"},
        ScriptCase{"power_zero_is_one", "5^0=", "1"},
        ScriptCase{"zero_to_zero_is_one", "0^0=", "1"},
        ScriptCase{"fraction_squared", "1.5^2=", "2.25"},
        ScriptCase{"fractional_exponent", "2^1.5=", "0", {kExponentMessage}},
        ScriptCase{"negative_exponent", "2^3{neg}=", "0", {kExponentMessage}},
        ScriptCase{"one_to_beyond_32_bits", "1^3000000000=", "1"},
        ScriptCase{"zero_to_beyond_32_bits", "0^3000000000=", "0"},
        ScriptCase{"minus_one_to_odd_beyond_64_bits", "1{neg}^100000000000000000001=", "-1"},
        ScriptCase{"minus_one_to_even_beyond_64_bits", "1{neg}^100000000000000000000=", "1"},
        ScriptCase{"power_too_large", "2^3000000000=", "0", {kTooLarge}},
        ScriptCase{"power_just_beyond_a_million_digits", "10^1000000=", "0", {kTooLarge}},
        ScriptCase{"division_by_zero", "5/0=", "0", {kZeroDivisor}},
        ScriptCase{"whole_division_by_zero", "5\\0=", "0", {kZeroDivisor}},
        ScriptCase{"division_by_zero_point_zero", "5/0.0=", "0", {kZeroDivisor}},
        ScriptCase{"remainder_by_zero_refused", "5%0=", "0", {kZeroDivisor}},
        ScriptCase{"equals_twice_repeats_the_operation", "2+3==", "8"},
        ScriptCase{"chained_sum", "2+3+4=", "9"},
        ScriptCase{"operator_replaces_operator", "6+*2=", "12"},
        ScriptCase{"digit_after_result_starts_new_entry", "2+3=1", "1"},
        ScriptCase{"equals_after_clear_entry", "12+3\x1b=", "0"},
        ScriptCase{"hex_sum", "{hex}A+5=", "F"},
        ScriptCase{"hex_negative", "{hex}5-A=", "-5"},
        ScriptCase{"hex_product", "{hex}FF*FF=", "FE01"},
        ScriptCase{"binary_fraction", "{bin}111/10=", "11.1"},
        ScriptCase{"binary_division_by_zero", "{bin}1/0=", "0", {kZeroDivisor}}),
    kCaseName);

const std::string kTwoToThe64 = "18446744073709551616";

// A radix switch converts the display: 255 becomes FF, and 12.5 becomes 1100.1 in binary. Negative
// numbers keep their sign. Keys the radix refuses type nothing, so binary 2 leaves 0 and octal 78
// keeps 7. The pending first operand is converted too, so 12 becomes C and C+A = 22 shows 16.
INSTANTIATE_TEST_SUITE_P(
    RadixSwitch, Script,
    testing::Values(
        ScriptCase{"decimal_to_hex", "255{hex}", "FF"},
        ScriptCase{"zero_to_hex", "0{hex}", "0"},
        ScriptCase{"leading_zeros_dropped", "007{hex}", "7"},
        ScriptCase{"decimal_to_binary", "10{bin}", "1010"},
        ScriptCase{"two_to_the_64_to_binary", "2^64={bin}", "1" + std::string(64, '0')},
        ScriptCase{"hex_to_octal", "{hex}FF{oct}", "377"},
        ScriptCase{"hex_to_octal_to_decimal", "{hex}FF{oct}{dec}", "255"},
        ScriptCase{"fraction_to_binary", "12.5{bin}", "1100.1"},
        ScriptCase{"negative_to_hex", "3{neg}{hex}", "-3"},
        ScriptCase{"negative_to_octal", "3{neg}{oct}", "-3"},
        ScriptCase{"decimal_reselected_changes_nothing", "12.5{dec}", "12.5"},
        ScriptCase{"negative_hex_result_to_decimal", "{hex}5-A={dec}", "-5"},
        ScriptCase{"typed_hex_letter", "{hex}a", "A"},
        ScriptCase{"binary_refuses_two", "{bin}2", "0"},
        ScriptCase{"octal_refuses_eight", "{oct}78", "7"},
        // The stored decimal 12 becomes C with the display.
        ScriptCase{"first_operand_converted_with_display", "12+{hex}A=", "16"}),
    kCaseName);

// Functions act on the display at once. int cuts toward zero. A square is cut to the places, so
// 0.123456 squared, 0.015241383936, shows 0.01524. Angles are in degrees, and {cr} turns 1 into
// 57.29577951308 and back. At a tangent or cotangent pole, including 450 and -270, the display
// keeps the angle and a warning is shown. A function leaves a pending operation alone, so 2+3{sq}=
// is 2+9.
INSTANTIATE_TEST_SUITE_P(
    Functions, Script,
    testing::Values(
        ScriptCase{"int_of_fraction", "7.9{int}", "7"},
        ScriptCase{"int_toward_zero", "7.9{neg}{int}", "-7"},
        ScriptCase{"int_of_whole", "5{int}", "5"},
        ScriptCase{"abs", "2.5{neg}{abs}", "2.5"},
        ScriptCase{"square", "1.5{sq}", "2.25"},
        ScriptCase{"cube", "2{neg}{cube}", "-8"},
        ScriptCase{"square_cut_to_places", "0.123456{sq}", "0.01524"},
        ScriptCase{"binary_square", "{bin}11{sq}", "1001"},
        ScriptCase{"hex_square", "{hex}A{sq}", "64"},
        ScriptCase{"radian_to_degrees", "1{cr}", "57.29577951308"},
        ScriptCase{"degrees_back_to_radians", "1{cr}{cr}", "1"},
        ScriptCase{"sine", "30{sin}", "0.5"},
        ScriptCase{"sine_sixty", "60{sin}", "0.86603"},
        ScriptCase{"cosine_one", "1{cos}", "0.99985"},
        ScriptCase{"tangent", "45{tan}", "1"},
        ScriptCase{"tangent_pole", "90{tan}", "90", {{"正切值不存在", MessageIcon::Warning}}},
        ScriptCase{"tangent_pole_negative", "270{neg}{tan}", "-270", {{"正切值不存在", MessageIcon::Warning}}},
        ScriptCase{"tangent_pole_plus_a_half_turn", "450{tan}", "450", {{"正切值不存在", MessageIcon::Warning}}},
        ScriptCase{"cotangent_pole", "180{cot}", "180", {{"余切值不存在", MessageIcon::Warning}}},
        ScriptCase{"cotangent_pole_zero", "0{cot}", "0", {{"余切值不存在", MessageIcon::Warning}}},
        ScriptCase{"cotangent", "45{cot}", "1"},
        ScriptCase{"function_leaves_pending_operation", "2+3{sq}=", "11"},
        ScriptCase{"sine_of_fractional_angle", "30.5{sin}", "0.50754"},
        ScriptCase{"sine_of_converted_radian", "1{cr}{sin}", "0.84147"},
        ScriptCase{"tangent_beside_pole", "90.7{tan}", "-81.847"},
        ScriptCase{"tangent_near_pole", "89{tan}", "57.289"},
        ScriptCase{"cotangent_beside_pole", "0.5{cot}", "114.588"}),
    kCaseName);

TEST(CalculatorOperations, ExponentMessageLeavesZeroAndNoOperation) {
  CalculatorFixture f;
  f.Run("2^1.5=");
  EXPECT_EQ(f.calculator.State().firstOperand, "0");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::None);
  // The first operand is 0 with nothing pending, so a further = changes nothing.
  f.Run("=");
  EXPECT_EQ(f.view.display, "0");
}

TEST(CalculatorOperations, DivisionByZeroEndsLikeTheExponentMessage) {
  CalculatorFixture f;
  // In hex too, division by zero leaves 0 and nothing pending, the same end state as the exponent
  // message.
  f.Run("{hex}F/0=");
  EXPECT_EQ(f.view.display, "0");
  EXPECT_EQ(f.calculator.State().firstOperand, "0");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::None);
}

TEST(CalculatorOperations, NegativeResultInOtherRadixKeepsDecimalTextAsFirstOperand) {
  CalculatorFixture f;
  f.Run("{hex}5-A=");
  // 5-10 in hex shows -5, and firstOperand holds that result as the text "-5", with no entry
  // started.
  EXPECT_EQ(f.calculator.State().firstOperand, "-5");
  EXPECT_FALSE(f.calculator.State().entryStarted);
}

TEST(CalculatorOperations, ZeroPlacesDropThePoint) {
  CalculatorFixture f;
  f.settings.小数保留位数 = "0";
  // With zero places, 7/2 = 3.5 shows 3, 1.5*3 = 4.5 shows 4, and both sin 30 = 0.5 and sin -30 =
  // -0.5 show 0, the minus dropped with the fraction.
  f.Run("7/2=");
  EXPECT_EQ(f.view.display, "3");
  f.Run("\x1b" "1.5*3=");
  EXPECT_EQ(f.view.display, "4");
  f.Run("\x1b" "30{sin}");
  EXPECT_EQ(f.view.display, "0");
  f.Run("\x1b" "30{neg}{sin}");
  EXPECT_EQ(f.view.display, "0");
}

TEST(CalculatorOperations, SettingsAreReadAtEveryUse) {
  CalculatorFixture f;
  // The fixture's settings are changed between runs, and each run uses the values current at that
  // moment.
  f.settings = Settings{"10", "50"};
  f.Run("60{sin}");
  EXPECT_EQ(f.view.display, "0.866025403784");
  f.settings.计算精度 = "100000";  // counts as 50
  f.Run("\x1b" "30{sin}");
  EXPECT_EQ(f.view.display, "0.5");
  f.settings.小数保留位数 = "2";
  f.Run("\x1b" "1/3=");
  // With 2 places, 1/3 shows 0.33.
  EXPECT_EQ(f.view.display, "0.33");
}

TEST(CalculatorOperations, TangentNearPoleIsTruncatedToThePrecision) {
  CalculatorFixture f;
  for (const auto& [precision, tangent] :
       std::vector<std::pair<const char*, const char*>>{{"0", "57"}, {"1", "57.2"}, {"3", "57.289"}, {"5", "57.28996"}}) {
    f.settings.计算精度 = precision;
    // Esc first, so each run starts from a cleared calculator.
    f.Run("\x1b" "89{tan}");
    EXPECT_EQ(f.view.display, tangent) << "precision " << precision;
  }
}

TEST(CalculatorOperations, SameRadixKeepsLeadingZeros) {
  CalculatorFixture f;
  f.calculator.ShowText("007");
  f.Run("{dec}");
  // Switching to the radix already selected leaves the shown text untouched, unlike 007{hex},
  // which drops the zeros.
  EXPECT_EQ(f.view.display, "007");
}

TEST(CalculatorOperations, ANegativeNumberChangesRadix) {
  CalculatorFixture f;
  f.Run("{hex}");
  f.calculator.ShowText("-1F");  // as left by an earlier result
  f.Run("{bin}");
  EXPECT_EQ(f.view.checkedRadix, 2);
  EXPECT_EQ(f.calculator.State().radix, 2);
  // -1F is -31, which is -11111 in binary, sign kept.
  EXPECT_EQ(f.view.display, "-11111");
}

// Only a text that is no number is refused by the conversion, with its message.
TEST(CalculatorOperations, AMessageTextConvertsToTheInvalidDigitMessage) {
  CalculatorFixture f;
  f.Run("{hex}");
  f.calculator.ShowText("Error");
  f.Run("{dec}");
  // The message shows the text upper-cased and names the source radix, sixteen, while the radix
  // still switches to ten.
  EXPECT_EQ(f.view.display, "参数错误-ERROR不是一个有效的一十六进制数！");
  EXPECT_EQ(f.calculator.State().radix, 10);
}

struct RadixKeys {
  int radix;
  std::vector<RadixKey> enabled;
};

class EnabledKeys : public testing::TestWithParam<RadixKeys> {};

TEST_P(EnabledKeys, FollowTheRadix) {
  CalculatorFixture f;
  f.calculator.SwitchRadix(GetParam().radix);
  // Every key index below kRadixKeyCount is checked, so an enabled key the row does not list fails
  // as well.
  for (int key = 0; key < kRadixKeyCount; ++key) {
    const bool expected = std::ranges::count(GetParam().enabled, static_cast<RadixKey>(key)) > 0;
    EXPECT_EQ(f.view.enabledKeys[key], expected) << "key " << key << " in radix " << GetParam().radix;
  }
}

// Only radix ten enables Mod, the trigonometric keys, Abs, Int and angle conversion. The other
// radixes enable their own digits, the point and the sign key.
INSTANTIATE_TEST_SUITE_P(
    Table, EnabledKeys,
    testing::Values(
        RadixKeys{16, {RadixKey::Digit0, RadixKey::Digit1, RadixKey::Digit2, RadixKey::Digit3, RadixKey::Digit4,
                       RadixKey::Digit5, RadixKey::Digit6, RadixKey::Digit7, RadixKey::Digit8, RadixKey::Digit9,
                       RadixKey::DigitA, RadixKey::DigitB, RadixKey::DigitC, RadixKey::DigitD, RadixKey::DigitE,
                       RadixKey::DigitF, RadixKey::DecimalPoint, RadixKey::ChangeSign}},
        RadixKeys{10, {RadixKey::Digit0, RadixKey::Digit1, RadixKey::Digit2, RadixKey::Digit3, RadixKey::Digit4,
                       RadixKey::Digit5, RadixKey::Digit6, RadixKey::Digit7, RadixKey::Digit8, RadixKey::Digit9,
                       RadixKey::DecimalPoint, RadixKey::ChangeSign, RadixKey::Mod, RadixKey::Sin, RadixKey::Cos,
                       RadixKey::Tan, RadixKey::Cotan, RadixKey::Abs, RadixKey::Int, RadixKey::AngleConversion}},
        RadixKeys{8, {RadixKey::Digit0, RadixKey::Digit1, RadixKey::Digit2, RadixKey::Digit3, RadixKey::Digit4,
                      RadixKey::Digit5, RadixKey::Digit6, RadixKey::Digit7, RadixKey::DecimalPoint,
                      RadixKey::ChangeSign}},
        RadixKeys{2, {RadixKey::Digit0, RadixKey::Digit1, RadixKey::DecimalPoint, RadixKey::ChangeSign}}),
    [](const auto& info) { return "radix_" + std::to_string(info.param.radix); });

TEST(CalculatorSizeGuard, RefusesSquareAndCubeBeyondAMillionDigitsAndKeepsTheDisplay) {
  CalculatorFixture f;
  // Squaring 600000 nines would give about 1200000 digits, over the limit, so the square is
  // refused and the display kept.
  const std::string sixHundredThousandDigits(600'000, '9');
  f.calculator.ShowText(sixHundredThousandDigits);
  f.Run("{sq}");
  EXPECT_TRUE(f.view.display == sixHundredThousandDigits);
  // The cube of 1.333… with 399999 fraction digits needs 1199997 fraction digits, so it is
  // refused, and the display keeps its 400001 characters.
  f.calculator.ShowText("1." + std::string(399'999, '3'));
  f.Run("{cube}");
  EXPECT_EQ(f.view.display.size(), 400'001u);
  // Each refusal shows the too-large message exactly once.
  EXPECT_EQ(f.messages.shown, (std::vector<Message>{kTooLarge, kTooLarge}));
}

TEST(CalculatorSizeGuard, ComputesUpToAMillionDigitsExactly) {
  CalculatorFixture f;
  // 2^1000000 has 301030 digits, under the limit, so it is computed exactly and no message is
  // shown.
  f.Run("2^1000000=");
  const std::string& result = f.view.display;
  EXPECT_EQ(result.size(), 301'030u);
  EXPECT_EQ(result.substr(0, 10), "9900656229");
  EXPECT_EQ(result.substr(result.size() - 10), "2747109376");
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace

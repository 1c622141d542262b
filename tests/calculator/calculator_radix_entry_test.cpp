// What each key does right after another, in every radix: one-operand keys
// as entries, arithmetic on the value shown in radix 16, 8 and 2, signed and
// fractional numbers there, results written without trailing zeros, and the
// radix switch and its round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator.h"
#include "case_name.h"
#include "fake_calculator_view.h"

namespace {

using Message = RecordingMessages::Message;

const Message kZeroDivisor{"除数不能为零", MessageIcon::Warning};

struct KeyCase {
  const char* name;
  const char* script;  // see CalculatorFixture::Run
  std::string display;
  std::vector<Message> messages = {};
};

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, ShowTheResultAndItsMessages) {
  CalculatorFixture f;
  f.Run(GetParam().script);
  EXPECT_EQ(f.view.display, GetParam().display);
  EXPECT_EQ(f.messages.shown, GetParam().messages);
}

// X^2 and the other one-operand keys on the second operand enter it: the next
// operator uses the changed value, and a digit typed next starts a new entry.
INSTANTIATE_TEST_SUITE_P(
    OneOperandKeysAreEntries, Keys,
    testing::Values(
        KeyCase{"square_of_intermediate_result", "2+3*{sq}+1=", "126"},
        KeyCase{"cube_of_intermediate_result", "2+3*{cube}=", "625"},
        KeyCase{"sign_of_intermediate_result", "2+3*{neg}+1=", "-24"},
        KeyCase{"abs_then_operator", "2-7*{abs}-1=", "-26"},
        KeyCase{"int_then_operator", "1+2.5*{int}=", "10.5"},
        KeyCase{"sine_then_operator", "0+30*{sin}+1=", "16"},
        KeyCase{"cosine_then_operator", "0+60*{cos}=", "30"},
        KeyCase{"tangent_then_operator", "1+44*{tan}+0=", "45"},
        KeyCase{"cotangent_then_operator", "1+44*{cot}+0=", "45"},
        KeyCase{"angle_conversion_then_operator", "0+1*{cr}-57=", "0.29577"},
        KeyCase{"square_of_typed_operand_then_operator", "2+3{sq}*2=", "22"},
        KeyCase{"digit_after_square_starts_new_entry", "2{sq}5", "5"},
        KeyCase{"point_after_square_starts_new_entry", "2{sq}.5", "0.5"},
        KeyCase{"digit_after_sign_of_result_starts_new_entry", "2+3={neg}7", "7"},
        KeyCase{"digit_after_sign_of_typed_entry_extends_it", "12{neg}5", "-125"},
        KeyCase{"backspace_makes_function_result_editable", "12{sq}\b5", "145"},
        KeyCase{"operator_right_after_operator_still_replaces", "6+*2=", "12"},
        KeyCase{"square_in_hex_then_operator", "{hex}1+2*{sq}+1=", "1C"}),
    kCaseName);

// Every radix computes on the number as written in it and writes the result
// in it, with a sign and a fraction where the value has them.
INSTANTIATE_TEST_SUITE_P(
    EveryRadix, Keys,
    testing::Values(
        KeyCase{"binary_square", "{bin}11{sq}", "1001"},
        KeyCase{"hex_square", "{hex}A{sq}", "64"},
        KeyCase{"octal_cube", "{oct}7{cube}", "527"},
        KeyCase{"binary_quotient_with_fraction", "{bin}111/10=", "11.1"},
        KeyCase{"hex_negative_difference", "{hex}5-A=", "-5"},
        KeyCase{"hex_negative_then_decimal", "{hex}5-A={dec}", "-5"},
        KeyCase{"hex_quotient_cut_to_five_hex_places", "{hex}1/3=", "0.55555"},
        KeyCase{"binary_quotient_cut_to_five_binary_places", "{bin}1/11=", "0.0101"},
        KeyCase{"octal_quotient_ends_early", "{oct}1/10=", "0.1"},
        KeyCase{"hex_fraction_product", "{hex}F.8*2=", "1F"},
        KeyCase{"binary_fractions_sum", "{bin}1.1+.1=", "10"},
        KeyCase{"octal_negative_product", "{oct}7{neg}*3=", "-25"},
        KeyCase{"hex_whole_quotient", "{hex}FF\\10=", "F"},
        KeyCase{"hex_power", "{hex}A^2=", "64"},
        KeyCase{"hex_exponent_read_in_hex", "{hex}2^A=", "400"},
        KeyCase{"binary_negative_square", "{bin}11{neg}{sq}", "1001"},
        KeyCase{"binary_backspace", "{bin}101\b", "10"},
        KeyCase{"binary_negative_fraction_cut_to_zero", "{bin}1{neg}/1000000=", "0"},
        KeyCase{"point_typed_in_hex", "{hex}A.8+.8=", "B"},
        KeyCase{"sign_key_in_octal", "{oct}17{neg}+1=", "-16"},
        KeyCase{"repeated_equals_in_binary", "{bin}1.1+.1==", "10.1"},
        KeyCase{"hex_division_by_zero", "{hex}F/0=", "0", {kZeroDivisor}}),
    kCaseName);

INSTANTIATE_TEST_SUITE_P(
    RadixAlreadyShown, Keys,
    testing::Values(
        KeyCase{"decimal_fraction_kept", "12.5{dec}", "12.5"},
        KeyCase{"digit_extends_the_entry", "12.5{dec}3", "12.53"},
        KeyCase{"hex_entry_kept", "{hex}A{hex}B", "AB"}),
    kCaseName);

INSTANTIATE_TEST_SUITE_P(
    ClearKeys, Keys,
    testing::Values(
        KeyCase{"clear_entry_keeps_pending_operation", "12+3{ce}5=", "17"},
        KeyCase{"delete_keeps_pending_operation", "12+3\x7f" "5=", "17"},
        KeyCase{"clear_entry_then_equals_uses_zero", "12+3{ce}=", "12"},
        KeyCase{"clear_entry_keeps_the_chain", "2+3*4{ce}5=", "25"},
        KeyCase{"escape_clears_all", "12+3\x1b" "5=", "5"},
        KeyCase{"clear_all", "12+3{c}5=", "5"}),
    kCaseName);

// A result is cut to 小数保留位数 places (5 here) and written without
// trailing fraction zeros, a trailing point or a minus before zero.
INSTANTIATE_TEST_SUITE_P(
    ResultsAsWritten, Keys,
    testing::Values(
        KeyCase{"zeros_after_the_cut_dropped", "1.0000001*1=", "1"},
        KeyCase{"negative_cut_to_zero", "0.0000001-0.0000002=", "0"},
        KeyCase{"some_zeros_dropped", "1.2000009+0=", "1.2"},
        KeyCase{"negative_quotient_cut_to_zero", "0.000001{neg}/3=", "0"},
        KeyCase{"int_of_small_negative", "0.5{neg}{int}", "0"},
        KeyCase{"square_cut_to_zero", "0.001{sq}", "0"},
        KeyCase{"sine_cut", "0.0001{sin}", "0"},
        KeyCase{"negative_kept_where_digits_stay", "0.5-0.75=", "-0.25"}),
    kCaseName);

INSTANTIATE_TEST_SUITE_P(
    ModByZero, Keys,
    testing::Values(
        KeyCase{"refused_like_division", "5%0=", "0", {kZeroDivisor}},
        KeyCase{"fraction_zero_divisor", "5%0.0=", "0", {kZeroDivisor}},
        KeyCase{"not_repeated", "5%0==", "0", {kZeroDivisor}},
        KeyCase{"mid_chain", "5%0+3=", "3", {kZeroDivisor}},
        KeyCase{"ordinary_remainder_still_works", "7.5%2=", "1.5"}),
    kCaseName);

TEST(ModByZero, LeavesZeroAndNoPendingOperation) {
  CalculatorFixture f;
  f.Run("5%0=");
  EXPECT_EQ(f.calculator.State().firstOperand, "0");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::None);
  EXPECT_TRUE(f.view.tapeLines.empty());
}

// A number typed in radix 10, shown in another radix and switched back: the
// same value whenever the cut to 小数保留位数 places of that radix lost
// nothing.
struct RoundTripCase {
  const char* name;
  const char* typed;  // script in radix 10
  const char* radixKey;
  const char* places;
  const char* shown;  // in the other radix
  const char* back;   // in radix 10 again
};

class RadixRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RadixRoundTrip, ConvertsAndComesBack) {
  CalculatorFixture f;
  f.settings.小数保留位数 = GetParam().places;
  f.Run(GetParam().typed);
  f.Run(GetParam().radixKey);
  EXPECT_EQ(f.view.display, GetParam().shown);
  f.Run("{dec}");
  EXPECT_EQ(f.view.display, GetParam().back);
  EXPECT_TRUE(f.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadixRoundTrip,
    testing::Values(
        RoundTripCase{"whole", "255", "{hex}", "5", "FF", "255"},
        RoundTripCase{"negative_hex", "255{neg}", "{hex}", "5", "-FF", "-255"},
        RoundTripCase{"negative_octal", "8{neg}", "{oct}", "5", "-10", "-8"},
        RoundTripCase{"negative_binary", "5{neg}", "{bin}", "5", "-101", "-5"},
        RoundTripCase{"exact_binary_fraction", "3.5", "{bin}", "5", "11.1", "3.5"},
        RoundTripCase{"exact_hex_fraction", "3.5", "{hex}", "5", "3.8", "3.5"},
        RoundTripCase{"exact_octal_fraction", "0.75", "{oct}", "5", "0.6", "0.75"},
        RoundTripCase{"negative_exact_fraction", "10.25{neg}", "{bin}", "5", "-1010.01", "-10.25"},
        RoundTripCase{"exact_at_the_last_place", "0.03125", "{bin}", "5", "0.00001", "0.03125"},
        RoundTripCase{"cut_in_binary", "0.1", "{bin}", "5", "0.00011", "0.09375"},
        RoundTripCase{"cut_in_hex", "0.1", "{hex}", "5", "0.19999", "0.09999"},
        RoundTripCase{"cut_with_more_places", "0.1", "{bin}", "10", "0.000110011", "0.099609375"},
        RoundTripCase{"cut_to_nothing", "0.01", "{bin}", "5", "0", "0"},
        RoundTripCase{"negative_cut_to_nothing", "0.01{neg}", "{hex}", "1", "0", "0"},
        RoundTripCase{"no_places", "7.9{neg}", "{oct}", "0", "-7", "-7"},
        RoundTripCase{"two_to_the_64", "2^64=", "{hex}", "5", "10000000000000000", "18446744073709551616"}),
    kCaseName);

// A pending operation's first operand is converted with the display, so "="
// computes on what was shown.
TEST(RadixSwitch, ConvertsThePendingFirstOperandAlike) {
  CalculatorFixture f;
  f.Run("2.5+{bin}");
  EXPECT_EQ(f.calculator.State().firstOperand, "10.1");
  f.Run("1.1={dec}");
  EXPECT_EQ(f.view.display, "4");
}

}  // namespace

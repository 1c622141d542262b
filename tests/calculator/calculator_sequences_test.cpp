// Key sequences as a user of a button calculator types them: a new entry
// after a result, chained operators, repeated "=", editing message texts,
// the stored operand across a radix switch, one-operand keys as entries,
// arithmetic in every radix, the clear keys, results as written, Mod by
// zero, C/R and the size guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator.h"
#include "case_name.h"
#include "fake_calculator_view.h"

namespace {

using Message = RecordingMessages::Message;

// Each expected message is compared by both text and icon; this one carries MessageIcon::None
// while the other three carry Warning, so a test expecting it fails if the icon differs. It is
// expected when the exponent is 1.5.
const Message kExponentMessage{"开方数不能为小数和负数", MessageIcon::None};
const Message kZeroDivisor{"除数不能为零", MessageIcon::Warning};
// kTooLarge is expected by SizeGuard whenever a case's digits field is 0.
const Message kTooLarge{"计算结果超过一百万位，无法计算", MessageIcon::Warning};
// kOutOfRange is expected when {cr} gets a value too large for a double.
const Message kOutOfRange{"数值超出范围，无法转换", MessageIcon::Warning};

// messages defaults to empty, so a case that lists none expects that no message was shown; the
// comparison checks the order and count of messages.
struct SequenceCase {
  const char* name;
  const char* script;  // see CalculatorFixture::Run; "\b" is Backspace, "\x1b" Esc
  std::string display;
  std::vector<Message> messages = {};
};

class Sequence : public testing::TestWithParam<SequenceCase> {};

// Each case builds a fresh CalculatorFixture, so no display, pending operator or message carries
// over from another case.
TEST_P(Sequence, ShowsTheResultAndItsMessages) {
  CalculatorFixture f;
  f.Run(GetParam().script);
  EXPECT_EQ(f.view.display, GetParam().display);
  EXPECT_EQ(f.messages.shown, GetParam().messages);
}

// After "=", a digit or point starts a new entry, but Backspace edits the result instead. For
// example, "12+3=\b7" shows 15, cuts it to 1 and extends it to 17.
INSTANTIATE_TEST_SUITE_P(
    NewEntryAfterResult, Sequence,
    testing::Values(
        SequenceCase{"digit_replaces_result", "2+3=7", "7"},
        SequenceCase{"point_starts_new_entry", "2+3=.5", "0.5"},
        SequenceCase{"result_is_first_operand_of_next_operator", "2+3=*4=", "20"},
        SequenceCase{"new_entry_then_operator", "2+3=7*2=", "14"},
        SequenceCase{"backspace_edits_result", "12+3=\b7", "17"},
        SequenceCase{"backspace_to_zero_then_digit", "2+3=\b7", "7"},
        SequenceCase{"digit_after_binary_message", "{bin}111/10=1", "1"},
        SequenceCase{"digit_after_hex_error", "{hex}5-A=B", "B"},
        SequenceCase{"digit_after_function_on_result", "2+3={sq}1", "1"}),
    kCaseName);

// Operators take effect left to right as each arrives, with no precedence: "2+3*4=" is (2+3)*4 =
// 20. An intermediate result is cut before the next operation, so 1/3 becomes 0.33333 and times 3
// gives 0.99999. A refused operation leaves 0, so "5/0+3=" ends at 3.
INSTANTIATE_TEST_SUITE_P(
    Chaining, Sequence,
    testing::Values(
        SequenceCase{"sum_then_sum", "2+3+4=", "9"},
        SequenceCase{"left_to_right", "2+3*4=", "20"},
        SequenceCase{"differences", "10-3-2=", "5"},
        SequenceCase{"products", "2*3*4=", "24"},
        SequenceCase{"quotients", "100/4/8=", "3.125"},
        SequenceCase{"quotient_cut_before_next_operation", "1/3*3=", "0.99999"},
        SequenceCase{"whole_quotients", "17\\5\\2=", "1"},
        SequenceCase{"remainders", "17%5%3=", "2"},
        SequenceCase{"powers", "2^3^2=", "64"},
        SequenceCase{"power_then_sum", "2^10+1=", "1025"},
        SequenceCase{"shows_intermediate_result", "2+3*", "5"},
        SequenceCase{"operator_replaces_operator", "5++3=", "8"},
        SequenceCase{"replaced_after_intermediate_result", "2+3+*4=", "20"},
        SequenceCase{"division_by_zero_mid_chain", "5/0+3=", "3", {kZeroDivisor}},
        SequenceCase{"exponent_message_mid_chain", "2^1.5+3=", "3", {kExponentMessage}},
        SequenceCase{"hex_chain", "{hex}A+5*2=", "1E"},
        SequenceCase{"hex_negative_mid_chain", "{hex}5-A+F=", "A"},
        SequenceCase{"after_clear_entry_operator_takes_display", "12+3\x1b" "5*2=", "10"}),
    kCaseName);

// Each further "=" repeats the last operator with the last second operand. For "2+3*4==", the
// first "=" gives 20 and the second gives 20*4 = 80. For "2+3=7=", the new entry 7 gets +3, which
// gives 10. A refused operation is not repeated.
INSTANTIATE_TEST_SUITE_P(
    RepeatedEquals, Sequence,
    testing::Values(
        SequenceCase{"twice", "2+3==", "8"},
        SequenceCase{"three_times", "2+3===", "11"},
        SequenceCase{"difference", "10-1==", "8"},
        SequenceCase{"product", "2*3==", "18"},
        SequenceCase{"quotient", "81/3==", "9"},
        SequenceCase{"power", "2^2==", "16"},
        SequenceCase{"on_a_new_entry", "2+3=7=", "10"},
        SequenceCase{"after_chain", "2+3*4==", "80"},
        SequenceCase{"hex", "{hex}A+1==", "C"},
        SequenceCase{"refused_division_not_repeated", "5/0==", "0", {kZeroDivisor}},
        SequenceCase{"refused_power_not_repeated", "2^1.5==", "0", {kExponentMessage}},
        SequenceCase{"nothing_after_clear_entry", "2+3=\x1b=", "0"}),
    kCaseName);

// Backspace on the binary result 11.1 keeps the point ("11."), and a second Backspace removes it.
// Backspace on the hex result -5 leaves 0. The sign key on -3 gives 3.
INSTANTIATE_TEST_SUITE_P(
    MessageTexts, Sequence,
    testing::Values(
        SequenceCase{"backspace_edits_binary_result", "{bin}111/10=\b", "11."},
        SequenceCase{"backspace_twice", "{bin}111/10=\b\b", "11"},
        SequenceCase{"sign_change_after_reselected_radix", "12.5{dec}{neg}", "-12.5"},
        SequenceCase{"backspace_on_hex_negative", "{hex}5-A=\b", "0"},
        SequenceCase{"sign_change_removes_leading_minus_only", "2-5={neg}", "3"},
        SequenceCase{"sign_change_of_fraction", "0.5{neg}", "-0.5"}),
    kCaseName);

// A pending first operand is converted when the radix changes. In "12+{hex}A=", 12 becomes C and
// C+A = 0x16 (22). In "12.5+3{hex}=", 12.5 becomes C.8 and C.8+3 = F.8 (15.5).
INSTANTIATE_TEST_SUITE_P(
    StoredOperandAcrossRadixSwitch, Sequence,
    testing::Values(
        SequenceCase{"decimal_operand_to_hex", "12+{hex}A=", "16"},
        SequenceCase{"hex_operand_to_decimal", "{hex}FF+{dec}1=", "256"},
        SequenceCase{"decimal_operand_to_binary", "5*{bin}11=", "1111"},
        SequenceCase{"round_trip", "255+{hex}{oct}{dec}1=", "256"},
        SequenceCase{"fractional_operand_converted", "12.5+3{hex}=", "F.8"},
        SequenceCase{"negative_operand_converted", "3{neg}+4{bin}=", "1"},
        SequenceCase{"no_operation_pending_allows_switch", "12.5+1=7{hex}", "7"}),
    kCaseName);

// Unlike the five-place cut in other cases, {cr} results carry 13 significant digits and are
// written without an exponent. Esc does not reset the direction, so in "1{cr}\x1b0.00001{cr}" the
// second {cr} converts degrees to radians, giving 0.00001*pi/180.
INSTANTIATE_TEST_SUITE_P(
    AngleConversion, Sequence,
    testing::Values(
        SequenceCase{"one_radian", "1{cr}", "57.29577951308"},
        SequenceCase{"large_value_without_exponent", "100000000000000000000{cr}", "5729577951308000000000"},
        SequenceCase{"small_value_without_exponent", "0.0000001{cr}", "0.000005729577951308"},
        SequenceCase{"degrees_to_radians", "1{cr}\x1b" "0.00001{cr}", "0.0000001745329251994"},
        SequenceCase{"negative", "2{neg}{cr}", "-114.5915590262"},
        SequenceCase{"zero", "0{cr}", "0"},
        SequenceCase{"typed_digit_starts_new_entry", "100000000000000000000{cr}1", "1"},
        SequenceCase{"result_computes", "100000000000000000000{cr}+1=", "5729577951308000000001"}),
    kCaseName);

// X^2 and the other one-operand keys on the second operand enter it: the next
// operator uses the changed value, and a digit typed next starts a new entry.
INSTANTIATE_TEST_SUITE_P(
    OneOperandKeysAreEntries, Sequence,
    testing::Values(
        SequenceCase{"square_of_intermediate_result", "2+3*{sq}+1=", "126"},
        SequenceCase{"cube_of_intermediate_result", "2+3*{cube}=", "625"},
        SequenceCase{"sign_of_intermediate_result", "2+3*{neg}+1=", "-24"},
        SequenceCase{"abs_then_operator", "2-7*{abs}-1=", "-26"},
        SequenceCase{"int_then_operator", "1+2.5*{int}=", "10.5"},
        SequenceCase{"sine_then_operator", "0+30*{sin}+1=", "16"},
        SequenceCase{"cosine_then_operator", "0+60*{cos}=", "30"},
        SequenceCase{"tangent_then_operator", "1+44*{tan}+0=", "45"},
        SequenceCase{"cotangent_then_operator", "1+44*{cot}+0=", "45"},
        SequenceCase{"angle_conversion_then_operator", "0+1*{cr}-57=", "0.29577"},
        SequenceCase{"square_of_typed_operand_then_operator", "2+3{sq}*2=", "22"},
        SequenceCase{"digit_after_square_starts_new_entry", "2{sq}5", "5"},
        SequenceCase{"point_after_square_starts_new_entry", "2{sq}.5", "0.5"},
        SequenceCase{"digit_after_sign_of_result_starts_new_entry", "2+3={neg}7", "7"},
        SequenceCase{"digit_after_sign_of_typed_entry_extends_it", "12{neg}5", "-125"},
        SequenceCase{"backspace_makes_function_result_editable", "12{sq}\b5", "145"},
        SequenceCase{"operator_right_after_operator_still_replaces", "6+*2=", "12"},
        SequenceCase{"square_in_hex_then_operator", "{hex}1+2*{sq}+1=", "1C"}),
    kCaseName);

// Every radix computes on the number as written in it and writes the result
// in it, with a sign and a fraction where the value has them.
INSTANTIATE_TEST_SUITE_P(
    EveryRadix, Sequence,
    testing::Values(
        SequenceCase{"binary_square", "{bin}11{sq}", "1001"},
        SequenceCase{"hex_square", "{hex}A{sq}", "64"},
        SequenceCase{"octal_cube", "{oct}7{cube}", "527"},
        SequenceCase{"binary_quotient_with_fraction", "{bin}111/10=", "11.1"},
        SequenceCase{"hex_negative_difference", "{hex}5-A=", "-5"},
        SequenceCase{"hex_negative_then_decimal", "{hex}5-A={dec}", "-5"},
        SequenceCase{"hex_quotient_cut_to_five_hex_places", "{hex}1/3=", "0.55555"},
        SequenceCase{"binary_quotient_cut_to_five_binary_places", "{bin}1/11=", "0.0101"},
        SequenceCase{"octal_quotient_ends_early", "{oct}1/10=", "0.1"},
        SequenceCase{"hex_fraction_product", "{hex}F.8*2=", "1F"},
        SequenceCase{"binary_fractions_sum", "{bin}1.1+.1=", "10"},
        SequenceCase{"octal_negative_product", "{oct}7{neg}*3=", "-25"},
        SequenceCase{"hex_whole_quotient", "{hex}FF\\10=", "F"},
        SequenceCase{"hex_power", "{hex}A^2=", "64"},
        SequenceCase{"hex_exponent_read_in_hex", "{hex}2^A=", "400"},
        SequenceCase{"binary_negative_square", "{bin}11{neg}{sq}", "1001"},
        SequenceCase{"binary_backspace", "{bin}101\b", "10"},
        SequenceCase{"binary_negative_fraction_cut_to_zero", "{bin}1{neg}/1000000=", "0"},
        SequenceCase{"point_typed_in_hex", "{hex}A.8+.8=", "B"},
        SequenceCase{"sign_key_in_octal", "{oct}17{neg}+1=", "-16"},
        SequenceCase{"repeated_equals_in_binary", "{bin}1.1+.1==", "10.1"},
        SequenceCase{"hex_division_by_zero", "{hex}F/0=", "0", {kZeroDivisor}}),
    kCaseName);

// Pressing the radix key already in force keeps the entry editable, so "12.5{dec}3" extends it to
// 12.53.
INSTANTIATE_TEST_SUITE_P(
    RadixAlreadyShown, Sequence,
    testing::Values(
        SequenceCase{"decimal_fraction_kept", "12.5{dec}", "12.5"},
        SequenceCase{"digit_extends_the_entry", "12.5{dec}3", "12.53"},
        SequenceCase{"hex_entry_kept", "{hex}A{hex}B", "AB"}),
    kCaseName);

// {ce} and Delete (\x7f) clear only the entry, so a pending "12+" survives: "12+3{ce}5=" gives 17,
// and "12+3{ce}=" gives 12+0. With "2+3*4{ce}5=", the pending 5* meets 5, which gives 25. Esc and
// {c} drop the pending operation, so only 5 remains.
INSTANTIATE_TEST_SUITE_P(
    ClearKeys, Sequence,
    testing::Values(
        SequenceCase{"clear_entry_keeps_pending_operation", "12+3{ce}5=", "17"},
        SequenceCase{"delete_keeps_pending_operation", "12+3\x7f" "5=", "17"},
        SequenceCase{"clear_entry_then_equals_uses_zero", "12+3{ce}=", "12"},
        SequenceCase{"clear_entry_keeps_the_chain", "2+3*4{ce}5=", "25"},
        SequenceCase{"escape_clears_all", "12+3\x1b" "5=", "5"},
        SequenceCase{"clear_all", "12+3{c}5=", "5"}),
    kCaseName);

// A result is cut to 小数保留位数 places (5 here) and written without
// trailing fraction zeros, a trailing point or a minus before zero.
INSTANTIATE_TEST_SUITE_P(
    ResultsAsWritten, Sequence,
    testing::Values(
        SequenceCase{"zeros_after_the_cut_dropped", "1.0000001*1=", "1"},
        SequenceCase{"negative_cut_to_zero", "0.0000001-0.0000002=", "0"},
        SequenceCase{"some_zeros_dropped", "1.2000009+0=", "1.2"},
        SequenceCase{"negative_quotient_cut_to_zero", "0.000001{neg}/3=", "0"},
        SequenceCase{"int_of_small_negative", "0.5{neg}{int}", "0"},
        SequenceCase{"square_cut_to_zero", "0.001{sq}", "0"},
        SequenceCase{"sine_cut", "0.0001{sin}", "0"},
        SequenceCase{"negative_kept_where_digits_stay", "0.5-0.75=", "-0.25"}),
    kCaseName);

INSTANTIATE_TEST_SUITE_P(
    ModByZero, Sequence,
    testing::Values(
        SequenceCase{"refused_like_division", "5%0=", "0", {kZeroDivisor}},
        SequenceCase{"fraction_zero_divisor", "5%0.0=", "0", {kZeroDivisor}},
        SequenceCase{"not_repeated", "5%0==", "0", {kZeroDivisor}},
        SequenceCase{"mid_chain", "5%0+3=", "3", {kZeroDivisor}},
        SequenceCase{"ordinary_remainder_still_works", "7.5%2=", "1.5"}),
    kCaseName);

// The helper returns 10^zeros in decimal, which has zeros+1 characters.
std::string OneFollowedByZeros(std::size_t zeros) { return "1" + std::string(zeros, '0'); }

// The product 10^300*10^300 = 10^600 (601 characters) is beyond double range, so {cr} is refused,
// the display stays the same, and angleInDegrees stays false.
TEST(AngleConversionRange, ValuesBeyondDoublesAreRefusedAndTheDisplayKept) {
  CalculatorFixture f;
  const std::string tenTo300 = OneFollowedByZeros(300);
  f.Run(tenTo300 + "*" + tenTo300 + "=");
  const std::string product = f.view.display;
  // The rest of the test depends on the product being shown, so a wrong size stops the test here.
  ASSERT_EQ(product.size(), 601u);
  f.Run("{cr}");
  EXPECT_TRUE(f.view.display == product);
  EXPECT_FALSE(f.calculator.State().angleInDegrees);
  EXPECT_EQ(f.messages.shown, (std::vector<Message>{kOutOfRange}));

  f.Run("\x1b");
  // ShowText places a 1000-digit number in the display without typing it; this number is also
  // beyond double range.
  f.calculator.ShowText(std::string(1000, '9'));
  f.Run("{cr}");
  EXPECT_EQ(f.view.display, std::string(1000, '9'));
  // Shown messages accumulate over the whole test, so the second refusal adds a second entry.
  EXPECT_EQ(f.messages.shown, (std::vector<Message>{kOutOfRange, kOutOfRange}));
  EXPECT_FALSE(f.calculator.State().angleInDegrees);  // the direction flips only with a conversion
  // Because neither refusal flipped the direction, this conversion still goes from radians to
  // degrees.
  f.Run("\x1b" "1{cr}");
  EXPECT_EQ(f.view.display, "57.29577951308");
}

// Typed characters reach the calculator through Type. Here "^" acts as power and "\" as whole
// quotient, so 7\2 gives 3. kDeleteCode clears only the entry 3 and leaves 12 as the first
// operand.
TEST(TypedOperatorKeys, CaretBackslashAndDelete) {
  CalculatorFixture f;
  f.Type("7^2=");
  EXPECT_EQ(f.view.display, "49");
  f.Type("\x1b" "7\\2=");
  EXPECT_EQ(f.view.display, "3");
  f.Type("12+3");
  f.calculator.KeyTyped(Calculator::kDeleteCode);
  EXPECT_EQ(f.view.display, "0");
  EXPECT_EQ(f.calculator.State().firstOperand, "12");
}

// ---- The size guard ---------------------------------------------------------------

struct GuardCase {
  const char* name;
  std::string display;  // shown before the script runs
  const char* script;
  // This value is compared with display.size(), so a minus sign or a point counts as a character.
  std::size_t digits;  // of the result shown; 0 when refused
};

class SizeGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(SizeGuard, ComputesWhatFitsAndRefusesTheRest) {
  CalculatorFixture f;
  // With 50 places, a fractional result keeps its exact digits. For example, 1.5^20 =
  // 3486784401/2^20 = 3325. followed by 20 fraction digits, which is 25 characters.
  f.settings.小数保留位数 = "50";
  f.calculator.ShowText(GetParam().display);
  f.Run(GetParam().script);
  // When digits is 0, only the refusal message is checked, not the display.
  if (GetParam().digits == 0) {
    EXPECT_EQ(f.messages.shown, (std::vector<Message>{kTooLarge}));
  } else {
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.view.display.size(), GetParam().digits);
  }
}

// The limit is one million characters. 2^3321928 has floor(3321928*log10 2)+1 = 1,000,000 digits,
// while 2^3321929 has 1,000,001 and is refused. (10^500000)^2 = 10^1000000 also has 1,000,001
// digits, and (3*10^333333)^3 = 27*10^999999 does too. For 0.5^1000001 = 5^1000001/10^1000001, the
// exact fraction digits count even though only 50 places are kept.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SizeGuard,
    testing::Values(
        GuardCase{"two_to_a_million_digits", "0", "2^3321928=", 1'000'000},
        GuardCase{"two_one_digit_beyond", "0", "2^3321929=", 0},
        GuardCase{"ten_to_half_a_million", "0", "10^500001=", 500'002},
        GuardCase{"ten_to_a_million_digits", "0", "10^999999=", 1'000'000},
        GuardCase{"ten_one_digit_beyond", "0", "10^1000000=", 0},
        GuardCase{"ninety_nine", "0", "99^500000=", 997'818},
        GuardCase{"negative_base", "0", "2{neg}^3321927=", 1'000'001},  // and its sign
        GuardCase{"square_to_a_million_digits", OneFollowedByZeros(499'999), "{sq}", 999'999},
        GuardCase{"square_one_digit_beyond", OneFollowedByZeros(500'000), "{sq}", 0},
        GuardCase{"cube_to_a_million_digits", "2" + std::string(333'333, '0'), "{cube}", 1'000'000},
        GuardCase{"cube_one_digit_beyond", "3" + std::string(333'333, '0'), "{cube}", 0},
        GuardCase{"fraction_digits_count", "0", "0.5^1000001=", 0},
        GuardCase{"fraction_digits_within", "0", "1.5^20=", 25}),
    kCaseName);

}  // namespace

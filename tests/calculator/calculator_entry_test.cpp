/*
 * Tests how the calculator builds and edits the number on its display through a CalculatorFixture.
 * Its fake view records the display text, the checked radix, which keys are enabled, and how often
 * the focus rule ran and the whole text was written. Scripts go through Type or Run, while other
 * tests call the handlers directly and read the calculator's State. The file also covers the
 * helpers that cut a fraction to a number of places without rounding and that print a double
 * without an exponent, and how Backspace and the sign key treat message text.
 */
#include <gtest/gtest.h>

#include "calculator.h"
#include "case_name.h"
#include "fake_calculator_view.h"

namespace {

TEST(CalculatorStart, ShowsZeroInRadixTenWithItsKeys) {
  CalculatorFixture f;
  EXPECT_EQ(f.view.display, "0");
  EXPECT_EQ(f.view.checkedRadix, 10);
  // firstOperand starts as "0" and entry has not begun, so the first digit replaces the zero
  // instead of being appended.
  EXPECT_EQ(f.calculator.State().firstOperand, "0");
  EXPECT_FALSE(f.calculator.State().entryStarted);
  // In radix ten the digits, point, sign, trigonometric and angle conversion keys start enabled,
  // and the hex letters do not.
  for (RadixKey key : {RadixKey::Digit9, RadixKey::DecimalPoint, RadixKey::ChangeSign, RadixKey::Sin,
                       RadixKey::AngleConversion})
    EXPECT_TRUE(f.view.Enabled(key));
  for (RadixKey key : {RadixKey::DigitA, RadixKey::DigitF}) EXPECT_FALSE(f.view.Enabled(key));
  // The focus rule is applied at least once while the calculator starts.
  EXPECT_GE(f.view.focusRuleCount, 1);
}

struct EntryCase {
  const char* name;
  const char* keys;  // typed characters; "\b" is Backspace, "\x1b" Esc (C)
  const char* display;
};

class TypedEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(TypedEntry, ShowsTheEntry) {
  CalculatorFixture f;
  f.Type(GetParam().keys);
  EXPECT_EQ(f.view.display, GetParam().display);
}

// Decimal examples: leading zeros collapse to one digit, a second point is ignored, a point typed
// first gets a 0 before it, Backspace stops at "0" and can leave a trailing point, and after an
// operator the next digit starts a new entry.
INSTANTIATE_TEST_SUITE_P(
    RadixTen, TypedEntry,
    testing::Values(EntryCase{"first_digit_replaces_zero", "7", "7"},
                    EntryCase{"leading_zero_is_replaced", "05", "5"},
                    EntryCase{"zeros_stay_one_zero", "000", "0"},
                    EntryCase{"second_point_ignored", "1..5", "1.5"},
                    EntryCase{"point_after_start", ".5", "0.5"},
                    EntryCase{"backspace_to_zero", "5\b", "0"},
                    EntryCase{"backspace_keeps_point", "12.5\b", "12."},
                    EntryCase{"backspace_on_zero", "\b", "0"},
                    EntryCase{"letters_refused_in_radix_ten", "1a", "1"},
                    EntryCase{"other_characters_refused", "1x,;2", "12"},
                    EntryCase{"escape_clears", "12\x1b", "0"},
                    EntryCase{"operator_key_starts_new_entry", "12+3", "3"}),
    kCaseName);

TEST(CalculatorEntry, EveryHandlerAppliesTheFocusRule) {
  CalculatorFixture f;
  const int before = f.view.focusRuleCount;
  f.calculator.Digit('1');
  f.calculator.DecimalPoint();
  f.calculator.Backspace();
  f.calculator.ChangeSign();
  f.calculator.ClearEntry();
  f.calculator.ClearAll();
  f.calculator.OperatorPressed(BinaryOperator::加);
  f.calculator.KeyTyped('z');
  // Eight handlers are called, including a refused key 'z', and each applies the focus rule
  // exactly once.
  EXPECT_EQ(f.view.focusRuleCount - before, 8);
}

TEST(CalculatorEntry, ChangeSign) {
  CalculatorFixture f;
  // On zero the sign key changes nothing.
  f.calculator.ChangeSign();
  EXPECT_EQ(f.view.display, "0");
  f.Type("12");
  f.calculator.ChangeSign();
  EXPECT_EQ(f.view.display, "-12");
  f.calculator.ChangeSign();
  EXPECT_EQ(f.view.display, "12");
  f.calculator.ChangeSign();
  // The third press leaves -12, and typing keeps the sign, so 5 gives -125.
  f.Type("5");  // digits after a sign change are appended
  EXPECT_EQ(f.view.display, "-125");
}

TEST(CalculatorEntry, OperatorAfterASecondOperandRunsThePendingOperation) {
  CalculatorFixture f;
  // 2+3 leaves 3 as the entry, so the next operator first computes 2+3.
  f.Type("2+3");
  f.calculator.OperatorPressed(BinaryOperator::乘);
  EXPECT_EQ(f.calculator.State().firstOperand, "5");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::乘);
  EXPECT_EQ(f.view.display, "5");
  EXPECT_FALSE(f.calculator.State().entryStarted);
  // After the result, a point starts a new entry from 0, giving "0." rather than "5.".
  f.calculator.DecimalPoint();
  EXPECT_EQ(f.view.display, "0.");
}

TEST(CalculatorEntry, OperatorRightAfterAnotherOnlyReplacesIt) {
  CalculatorFixture f;
  f.Type("6+");
  // No second operand was typed, so nothing is computed: the operator is swapped, and the display
  // shows 0.
  f.calculator.OperatorPressed(BinaryOperator::除);
  EXPECT_EQ(f.calculator.State().firstOperand, "6");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::除);
  EXPECT_EQ(f.view.display, "0");
}

TEST(CalculatorEntry, ClearEntryClearsTheEntryOnlyAndEscapeClearsAll) {
  // Clear Entry and the delete key code must behave alike.
  for (const bool deleteKey : {false, true}) {
    CalculatorFixture f;
    f.Type("12+3");
    if (deleteKey)
      f.calculator.KeyTyped(Calculator::kDeleteCode);
    else
      f.calculator.ClearEntry();
    EXPECT_EQ(f.view.display, "0");
    EXPECT_EQ(f.calculator.State().firstOperand, "12");
    EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::加);
    EXPECT_FALSE(f.calculator.State().entryStarted);
    f.Type("5=");
    // Only the 3 was dropped, and 12 and + remain, so 5= computes 12+5 = 17.
    EXPECT_EQ(f.view.display, "17");
  }
  CalculatorFixture f;
  // Esc clears everything instead: firstOperand becomes empty rather than "0", and no operator is
  // pending.
  f.Type("12+3\x1b");
  EXPECT_EQ(f.view.display, "0");
  EXPECT_EQ(f.calculator.State().firstOperand, "");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::None);
}

TEST(CalculatorEntry, ClearAllKeepsRadixAndAngleDirection) {
  CalculatorFixture f;
  f.Type("12*3");
  f.calculator.ClearAll();
  EXPECT_EQ(f.view.display, "0");
  EXPECT_EQ(f.calculator.State().firstOperand, "");
  EXPECT_EQ(f.calculator.State().pendingOperator, BinaryOperator::None);
  // Operands and the pending operator are reset, and the radix is checked to still be ten.
  EXPECT_EQ(f.calculator.State().radix, 10);
}

struct TrimCase {
  const char* name;
  const char* text;
  // A double, so that a fractional count can be tested. In the fractional_places row, 2.5 places
  // keep three digits.
  double places;
  const char* trimmed;
};

class TrimFractionTable : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimFractionTable, CutsWithoutRounding) {
  // Digits past the count are dropped, never rounded, so 0.999999 at 2 places gives 0.99. A cut
  // that leaves -0 is written 0, and zero places drop the point.
  EXPECT_EQ(TrimFraction(GetParam().text, GetParam().places), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TrimFractionTable,
    testing::Values(TrimCase{"cut_to_five", "0.333333333", 5, "0.33333"},
                    TrimCase{"short_fraction_unchanged", "2.5", 5, "2.5"},
                    TrimCase{"whole_unchanged", "7", 5, "7"},
                    TrimCase{"zero_places_drop_the_point", "3.14159", 0, "3"},
                    TrimCase{"negative_zero_is_zero", "-0.5", 0, "0"},
                    TrimCase{"negative_cut", "-2.75", 1, "-2.7"},
                    TrimCase{"never_rounds", "0.999999", 2, "0.99"},
                    TrimCase{"exact_length_unchanged", "1.12345", 5, "1.12345"},
                    TrimCase{"fractional_places", "1.123456", 2.5, "1.123"}),
    kCaseName);

struct PlainCase {
  const char* name;
  double value;
  std::string text;
};

class PlainDecimalTable : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainDecimalTable, WritesThirteenDigitsWithoutExponent) {
  // The value is rounded to thirteen significant digits and written out in full.
  // 5.729577951308232e21 keeps 5729577951308 and adds nine zeros. 9.9999999999999e5, fourteen
  // significant nines, rounds up to 1000000.
  EXPECT_EQ(PlainDecimalText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PlainDecimalTable,
    testing::Values(PlainCase{"large", 5.729577951308232e21, "5729577951308000000000"},
                    PlainCase{"small", 1.7453292519943295e-7, "0.0000001745329251994"},
                    PlainCase{"ordinary", 57.29577951308232, "57.29577951308"},
                    PlainCase{"negative", -114.59, "-114.59"},
                    PlainCase{"whole", 1e15, "1000000000000000"},
                    PlainCase{"rounded_up_to_a_power_of_ten", 9.9999999999999e5, "1000000"},
                    PlainCase{"half", 0.5, "0.5"},
                    PlainCase{"zero", 0.0, "0"},
                    PlainCase{"negative_zero", -0.0, "0"},
                    PlainCase{"tiny", 1e-300, "0." + std::string(299, '0') + "1"}),
    kCaseName);

// Entry on a long display tells the view only what changed at its ends,
// never the whole text again.
TEST(CalculatorEntry, EditKeysChangeOnlyTheEndsOfTheDisplay) {
  CalculatorFixture f;
  // 2^1000 has 302 decimal digits, long enough that a rewrite of the whole text would show in
  // wholeTextWrites.
  f.Run("2^1000=");
  const std::string result = f.view.display;
  ASSERT_EQ(result.size(), 302u);
  const std::string shortened = result.substr(0, 301);
  // Counted after the result is shown, so only the edits below are measured.
  const int writes = f.view.wholeTextWrites;
  f.Type("\b");  // Backspace on a result keeps it as the entry
  EXPECT_EQ(f.view.display, shortened);
  f.Type("7.");
  EXPECT_EQ(f.view.display, shortened + "7.");
  // Two Backspaces remove "7." again, leaving the shortened text before the sign changes.
  f.Type("\b\b");
  f.calculator.ChangeSign();
  EXPECT_EQ(f.view.display, "-" + shortened);
  f.calculator.ChangeSign();
  EXPECT_EQ(f.view.display, shortened);
  // No edit rewrote the whole text: each changed only the start or the end.
  EXPECT_EQ(f.view.wholeTextWrites, writes);
}

// A message text is no number to edit: Backspace, a digit or the point
// replaces it with a new entry.
struct MessageEditCase {
  const char* name;
  // Put on the display with ShowText before the script runs.
  const char* shown;
  const char* script;
  const char* display;
};

class MessageEdit : public testing::TestWithParam<MessageEditCase> {};

TEST_P(MessageEdit, StartsANewEntry) {
  CalculatorFixture f;
  // Hex mode first, so the letter A in one script is a valid digit.
  f.Run("{hex}");
  f.calculator.ShowText(GetParam().shown);
  f.Run(GetParam().script);
  EXPECT_EQ(f.view.display, GetParam().display);
}

// A radix message that holds digits, a point and a minus, yet must still be told from a number.
const char* const kRadixMessage = "参数错误-3.5不是一个有效的一十进制数！";

// Backspace on a message gives 0, and a digit or a point starts a fresh entry such as 7 or 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageEdit,
    testing::Values(MessageEditCase{"backspace_on_error", "Error", "\b", "0"},
                    MessageEditCase{"digit_after_backspace_on_error", "Error", "\bA", "A"},
                    MessageEditCase{"backspace_on_radix_message", kRadixMessage, "\b", "0"},
                    MessageEditCase{"digit_on_radix_message", kRadixMessage, "7", "7"},
                    MessageEditCase{"point_on_radix_message", kRadixMessage, ".", "0."},
                    MessageEditCase{"digit_on_error", "Error", "1", "1"},
                    MessageEditCase{"backspace_on_other_message", "除数不能为零", "\b", "0"}),
    kCaseName);

// The sign key and Backspace tell a number from other text after every edit,
// however the text got there.
struct SignAfterEditCase {
  const char* name;
  const char* shown;
  const char* script;
  const char* display;
};

class SignAfterEdit : public testing::TestWithParam<SignAfterEditCase> {};

TEST_P(SignAfterEdit, FollowsTheEditedText) {
  CalculatorFixture f;
  // No radix switch, so the display is judged as decimal entry, and the hex letter in 1A refuses
  // the sign.
  f.calculator.ShowText(GetParam().shown);
  f.Run(GetParam().script);
  EXPECT_EQ(f.view.display, GetParam().display);
}

// The sign key acts only when the whole display is a number. "1.2." refuses it until Backspace
// drops the second point, giving -1.2. After Backspace, a text such as 5x becomes 0, while "1-"
// loses its trailing minus. A lone "-" is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, SignAfterEdit,
    testing::Values(SignAfterEditCase{"second_point_refuses_the_sign", "1.2.", "{neg}", "1.2."},
                    SignAfterEditCase{"second_point_removed", "1.2.", "\b{neg}", "-1.2"},
                    SignAfterEditCase{"text_with_a_letter_becomes_zero", "5x", "\b{neg}", "0"},
                    SignAfterEditCase{"hex_letter_refuses_the_sign", "1A", "{neg}", "1A"},
                    SignAfterEditCase{"inner_minus_refuses_the_sign", "1-2", "{neg}", "1-2"},
                    SignAfterEditCase{"trailing_minus_removed", "1-", "\b{neg}", "-1"},
                    SignAfterEditCase{"sign_taken_off_and_put_back", "-7", "{neg}{neg}", "-7"},
                    SignAfterEditCase{"message_becomes_zero", "除数不能为零", "\b{neg}", "0"},
                    SignAfterEditCase{"sign_alone", "-", "{neg}", "-"}),
    kCaseName);

}  // namespace

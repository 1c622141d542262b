// Signed and fractional numbers across a radix switch: the round trips, and
// the stored operand converted with the display; Mod by zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator.h"
#include "case_name.h"
#include "fake_calculator_view.h"

namespace {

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

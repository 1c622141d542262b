/*
 * Checks how Settings turns its two texts into counts, and which texts IsReadable accepts. Any
 * text gives a count from 0 to 50, however it is written. IsReadable accepts only a plain run of
 * digits worth no more than 50.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

struct SettingCase {
  const char* name;
  const char* text;
  int count;
  double limit;
};

class SettingValues : public testing::TestWithParam<SettingCase> {};

TEST_P(SettingValues, AreClampedToZeroThroughFifty) {
  // Both texts are the same, so PrecisionDigits and DecimalPlaces must give the same count.
  const Settings settings{GetParam().text, GetParam().text};
  EXPECT_EQ(settings.PrecisionDigits(), GetParam().count);
  EXPECT_EQ(settings.DecimalPlaces(), GetParam().count);
  EXPECT_EQ(settings.DecimalPlacesLimit(), GetParam().limit);
}

// Counts drop the fraction (2.5 gives 2) while DecimalPlacesLimit keeps 2.5. Negative, empty, nan
// and other non-numbers give 0, and anything over 50, even past the range of int or double, gives
// 50.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingValues,
    testing::Values(SettingCase{"plain", "5", 5, 5}, SettingCase{"empty", "", 0, 0},
                    SettingCase{"not_a_number", "abc", 0, 0}, SettingCase{"fraction", "2.5", 2, 2.5},
                    SettingCase{"negative", "-3", 0, 0}, SettingCase{"minus_zero", "-0", 0, 0},
                    SettingCase{"fifty", "50", 50, 50}, SettingCase{"hand_edited_huge", "100000", 50, 50},
                    SettingCase{"beyond_32_bits", "3000000000", 50, 50},
                    SettingCase{"beyond_double", "1e400", 50, 50}, SettingCase{"nan_text", "nan", 0, 0}),
    kCaseName);

TEST(SettingValues, MillionDigitValueCountsAsFifty) {
  // The million-digit texts must clamp to 50 and not overflow.
  const Settings settings{std::string(1'000'000, '9'), "1" + std::string(999'999, '0')};
  EXPECT_EQ(settings.PrecisionDigits(), 50);
  EXPECT_EQ(settings.DecimalPlaces(), 50);
}

struct ReadableCase {
  const char* name;
  const char* text;
  bool readable;
};

class ReadableSetting : public testing::TestWithParam<ReadableCase> {};

// What "数据配置" would accept is read from the file; anything else gives way
// to the default.
TEST_P(ReadableSetting, IsAWholeNumberUpToFifty) {
  EXPECT_EQ(Settings::IsReadable(GetParam().text), GetParam().readable);
}

// Leading zeros are accepted (0050), but any sign, point, exponent, blank, word or full-width
// digit is refused, and so is anything over 50.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableSetting,
    testing::Values(ReadableCase{"zero", "0", true}, ReadableCase{"five", "5", true},
                    ReadableCase{"fifty", "50", true}, ReadableCase{"leading_zeros", "0050", true},
                    ReadableCase{"fifty_one", "51", false}, ReadableCase{"hundred", "100", false},
                    ReadableCase{"long_digits", "99999999999999999999", false}, ReadableCase{"empty", "", false},
                    ReadableCase{"negative", "-3", false}, ReadableCase{"minus_zero", "-0", false},
                    ReadableCase{"fraction", "2.5", false}, ReadableCase{"exponent", "1e1", false},
                    ReadableCase{"blank_inside", "1 2", false}, ReadableCase{"word", "nan", false},
                    ReadableCase{"full_width_digit", "\xEF\xBC\x95", false}),
    kCaseName);

}  // namespace

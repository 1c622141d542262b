/*
 * Checks the radix helpers against fixed tables, against a plain 64-bit digit writer for every
 * pair of radixes 2 to 36, and through round trips of numbers with thousands of digits.
 * ConvertRadix handles unsigned whole numbers. On bad input it returns a message text instead of
 * throwing, and that message names the radix through RadixName. RadixNumberToDecimal and
 * DecimalToRadixNumber carry the signed fractions of the calculator into decimal and back. The way
 * back truncates to a given count of places.
 */
#include "convert_radix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "case_name.h"

namespace {

// The index of each character is its digit value, so kAlphabet[35] is Z. Output is compared in
// upper case, as ConvertRadix writes it.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct ConversionCase {
  const char* name;
  const char* text;
  int from;
  int to;
  const char* result;
};

class ConvertRadixRules : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertRadixRules, GiveTheListedText) {
  const ConversionCase& row = GetParam();
  EXPECT_EQ(ConvertRadix(row.text, row.from, row.to), row.result);
}

// When both radixes are the same, the digits are kept apart from upper-casing, so leading zeros
// and empty text survive. "2120" in radix 3 is 54 + 9 + 6 = 69 = 49 + 14 + 6, which is "126" in
// radix 7, and ZZ is 35 × 36 + 35 = 1295. The radix range is checked before the digits, so "xyz"
// with radix 0 gets the range message.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertRadixRules,
    testing::Values(
        ConversionCase{"decimal_255_to_hex", "255", 10, 16, "FF"},
        ConversionCase{"zero_stays_zero", "0", 10, 16, "0"},
        ConversionCase{"leading_zeros_dropped", "007", 10, 16, "7"},
        ConversionCase{"same_radix_keeps_leading_zeros", "007", 10, 10, "007"},
        ConversionCase{"ten_to_binary", "10", 10, 2, "1010"},
        ConversionCase{"two_to_the_64_to_binary", "18446744073709551616", 10, 2,
                       "10000000000000000000000000000000000000000000000000000000000000000"},
        ConversionCase{"hex_ff_to_octal", "FF", 16, 8, "377"},
        ConversionCase{"octal_377_to_decimal", "377", 8, 10, "255"},
        ConversionCase{"lower_case_hex", "ff", 16, 10, "255"},
        ConversionCase{"full_width_hex", "\xEF\xBC\xA6\xEF\xBC\xA6", 16, 10, "255"},
        ConversionCase{"full_width_lower_case", "\xEF\xBD\x86\xEF\xBD\x86", 16, 10, "255"},
        ConversionCase{"same_radix_upper_cases", "ff", 16, 16, "FF"},
        ConversionCase{"same_radix_normalises_full_width", "\xEF\xBC\x91\xEF\xBC\x92", 10, 10,
                       "12"},
        ConversionCase{"empty_converts_to_zero", "", 10, 16, "0"},
        ConversionCase{"empty_same_radix_stays_empty", "", 10, 10, ""},
        ConversionCase{"only_zeros", "0000", 2, 16, "0"},
        ConversionCase{"radix_36", "ZZ", 36, 10, "1295"},
        ConversionCase{"to_radix_36", "1295", 10, 36, "ZZ"},
        ConversionCase{"radix_3_to_radix_7", "2120", 3, 7, "126"},
        ConversionCase{"digit_of_other_radix", "2", 2, 10,
                       "参数错误-2不是一个有效的二进制数！"},
        ConversionCase{"decimal_fraction", "12.5", 10, 10,
                       "参数错误-12.5不是一个有效的一十进制数！"},
        ConversionCase{"negative_decimal", "-3", 10, 10, "参数错误--3不是一个有效的一十进制数！"},
        ConversionCase{"error_display_in_hex", "Error", 16, 10,
                       "参数错误-ERROR不是一个有效的一十六进制数！"},
        ConversionCase{"octal_digit_nine", "19", 8, 2, "参数错误-19不是一个有效的八进制数！"},
        ConversionCase{"full_width_text_in_message", "\xEF\xBD\x87", 16, 10,
                       "参数错误-G不是一个有效的一十六进制数！"},
        ConversionCase{"ideographic_space", "1\xE3\x80\x80" "2", 10, 2,
                       "参数错误-1 2不是一个有效的一十进制数！"},
        ConversionCase{"blank", " 5", 10, 2, "参数错误- 5不是一个有效的一十进制数！"},
        ConversionCase{"radix_20_name", "K", 20, 10, "参数错误-K不是一个有效的二十进制数！"},
        ConversionCase{"radix_36_name", "*", 36, 10, "参数错误-*不是一个有效的三十六进制数！"},
        ConversionCase{"from_below_two", "1", 1, 10, "参数错误-进制只能在2-36之间"},
        ConversionCase{"to_above_thirty_six", "1", 10, 37, "参数错误-进制只能在2-36之间"},
        ConversionCase{"bound_checked_before_digits", "xyz", 0, 10, "参数错误-进制只能在2-36之间"}),
    kCaseName);

struct NameCase {
  int radix;
  const char* name;
};

class RadixNames : public testing::TestWithParam<NameCase> {};

TEST_P(RadixNames, AreChineseAmounts) { EXPECT_EQ(RadixName(GetParam().radix), GetParam().name); }

// Test names are built from the radix because a name of Chinese characters is not a valid gtest
// test name.
INSTANTIATE_TEST_SUITE_P(
    Radixes, RadixNames,
    testing::Values(NameCase{2, "二"}, NameCase{8, "八"}, NameCase{9, "九"}, NameCase{10, "一十"},
                    NameCase{11, "一十一"}, NameCase{16, "一十六"}, NameCase{20, "二十"},
                    NameCase{36, "三十六"}),
    [](const auto& info) { return "radix_" + std::to_string(info.param.radix); });

// The digits of a 64-bit value in a radix, written the plain way.
std::string Digits(std::uint64_t value, int radix) {
  // Takes the lowest digit by remainder and puts it in front. The do-while makes 0 give "0" rather
  // than empty text.
  std::string digits;
  do {
    digits.insert(digits.begin(), kAlphabet[value % radix]);
    value /= radix;
  } while (value != 0);
  return digits;
}

// The seed is fixed, so failures repeat. Values 0, 1 and 2 come first. After them, shifting right
// by i % 64 gives values of many bit lengths. ASSERT stops at the first wrong pair of the 35 × 35.
TEST(ConvertRadix, AgreesWithPlainConversionForEveryPairOfRadixes) {
  std::mt19937_64 random(36);
  for (int i = 0; i < 40; ++i) {
    const std::uint64_t value = i < 3 ? static_cast<std::uint64_t>(i) : random() >> (i % 64);
    for (int from = 2; from <= 36; ++from)
      for (int to = 2; to <= 36; ++to)
        ASSERT_EQ(ConvertRadix(Digits(value, from), from, to), Digits(value, to))
            << value << " from " << from << " to " << to;
  }
}

// 2^1000 has 302 decimal digits. Since 1000 = 4 × 250, in hex it is 1 followed by 250 zeros.
TEST(ConvertRadix, TwoToTheThousandRoundTrips) {
  const std::string binary = "1" + std::string(1000, '0');
  const std::string decimal = ConvertRadix(binary, 2, 10);
  EXPECT_EQ(decimal.size(), 302u);
  EXPECT_EQ(decimal.substr(0, 10), "1071508607");
  EXPECT_EQ(decimal.substr(decimal.size() - 10), "5668069376");
  EXPECT_EQ(ConvertRadix(decimal, 10, 2), binary);
  EXPECT_EQ(ConvertRadix(decimal, 10, 16), "1" + std::string(250, '0'));
  EXPECT_EQ(ConvertRadix(ConvertRadix(decimal, 10, 8), 8, 10), decimal);
}

TEST(ConvertRadix, FiveThousandDigitHexRoundTripsExactly) {
  std::mt19937 random(5000);
  // The first digit is 1 to F because conversion drops leading zeros, and a leading 0 would break
  // the round trip.
  std::string hex(1, kAlphabet[1 + random() % 15]);
  for (int i = 1; i < 5000; ++i) hex += kAlphabet[random() % 16];
  const std::string decimal = ConvertRadix(hex, 16, 10);
  // 5000 hex digits are about 5000 × log10(16) ≈ 6021 decimal digits.
  EXPECT_GT(decimal.size(), 6000u);
  EXPECT_EQ(ConvertRadix(decimal, 10, 16), hex);
  EXPECT_EQ(ConvertRadix(ConvertRadix(hex, 16, 2), 2, 16), hex);
  EXPECT_EQ(ConvertRadix(ConvertRadix(hex, 16, 36), 36, 16), hex);

  // All sixteen-digits: 16^5000 - 1 is twenty thousand ones in binary.
  EXPECT_EQ(ConvertRadix(std::string(5000, 'F'), 16, 2), std::string(20000, '1'));
  // Lower-case f reads as F, and each F is 33 in radix 4, giving 10000 threes.
  EXPECT_EQ(ConvertRadix(std::string(5000, 'f'), 16, 4), std::string(10000, '3'));
}

// ---- Signed and fractional numbers of the calculator ---------------------

struct ToDecimalCase {
  const char* name;
  const char* text;
  int radix;
  // Empty when the text is not a number of that radix.
  std::optional<std::string> decimal;
};

class RadixNumberToDecimalTable : public testing::TestWithParam<ToDecimalCase> {};

TEST_P(RadixNumberToDecimalTable, IsExact) {
  EXPECT_EQ(RadixNumberToDecimal(GetParam().text, GetParam().radix), GetParam().decimal);
}

const std::optional<std::string> kNoNumber;

// -1A.8 is -(26 + 8/16) = -26.5 and ff.c is 255 + 12/16 = 255.75. Other radixes drop trailing
// fraction zeros and the sign of zero, but decimal text is returned as given, even "-12.50".
INSTANTIATE_TEST_SUITE_P(
    Table, RadixNumberToDecimalTable,
    testing::Values(
        ToDecimalCase{"negative_hex_fraction", "-1A.8", 16, "-26.5"},
        ToDecimalCase{"lower_case_hex", "ff.c", 16, "255.75"},
        ToDecimalCase{"binary_fraction", "0.001", 2, "0.125"},
        ToDecimalCase{"binary_trailing_point", "11.", 2, "3"},
        ToDecimalCase{"binary_fraction_zeros_dropped", "1.100", 2, "1.5"},
        ToDecimalCase{"octal_leading_point", ".1", 8, "0.125"},
        ToDecimalCase{"minus_zero", "-0.0", 16, "0"},
        ToDecimalCase{"long_binary_fraction", "0.0000000001", 2, "0.0009765625"},
        ToDecimalCase{"decimal_unchanged", "-12.50", 10, "-12.50"},
        ToDecimalCase{"digit_of_other_radix", "1.2", 2, kNoNumber},
        ToDecimalCase{"letter_in_octal", "7A", 8, kNoNumber},
        ToDecimalCase{"two_points", "1.0.1", 2, kNoNumber},
        ToDecimalCase{"inner_minus", "1-1", 10, kNoNumber},
        ToDecimalCase{"sign_alone", "-", 16, kNoNumber},
        ToDecimalCase{"point_alone", ".", 16, kNoNumber},
        ToDecimalCase{"empty", "", 2, kNoNumber},
        ToDecimalCase{"message", "Error", 16, kNoNumber},
        ToDecimalCase{"message_in_decimal", "参数错误", 10, kNoNumber}),
    kCaseName);

struct FromDecimalCase {
  const char* name;
  const char* decimal;
  int radix;
  // How many digits after the point are written. Negative counts act as zero.
  int places;
  const char* written;
};

class DecimalToRadixNumberTable : public testing::TestWithParam<FromDecimalCase> {};

TEST_P(DecimalToRadixNumberTable, CutsToThePlacesOfTheRadix) {
  const FromDecimalCase& row = GetParam();
  EXPECT_EQ(DecimalToRadixNumber(row.decimal, row.radix, row.places), row.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalToRadixNumberTable,
    testing::Values(
        FromDecimalCase{"hex_fraction", "26.5", 16, 5, "1A.8"},
        FromDecimalCase{"negative_hex_fraction", "-26.5", 16, 5, "-1A.8"},
        FromDecimalCase{"binary_exact", "3.5", 2, 5, "11.1"},
        FromDecimalCase{"binary_cut", "0.1", 2, 5, "0.00011"},
        FromDecimalCase{"hex_cut_never_rounds", "0.99999999", 16, 2, "0.FF"},
        FromDecimalCase{"negative_cut_to_zero", "-0.00001", 2, 5, "0"},
        FromDecimalCase{"no_places", "-3.5", 2, 0, "-11"},
        FromDecimalCase{"negative_places_as_none", "3.5", 8, -1, "3"},
        FromDecimalCase{"whole", "255", 16, 0, "FF"},
        FromDecimalCase{"zero", "0", 8, 5, "0"},
        FromDecimalCase{"trailing_zeros_dropped", "1.5000", 8, 5, "1.4"},
        FromDecimalCase{"decimal_cut", "1.99", 10, 1, "1.9"},
        FromDecimalCase{"decimal_zeros_dropped", "1.0000001", 10, 5, "1"},
        FromDecimalCase{"not_a_number_unchanged", "Error", 16, 5, "Error"}),
    kCaseName);

// Every fraction of radix 2, 8 and 16 ends in decimal, so going there and
// back with as many places as it has gives the same text.
TEST(RadixNumbers, RoundTripExactlyThroughDecimal) {
  std::mt19937 random(216);
  for (const int radix : {2, 8, 16}) {
    for (int i = 0; i < 200; ++i) {
      // Even rounds are negative. The first whole digit and the last fraction digit are never 0,
      // and the fraction has exactly places digits, so the way back can drop nothing.
      std::string text = i % 2 == 0 ? "-" : "";
      text += kAlphabet[1 + random() % (radix - 1)];
      for (int digit = random() % 30; digit > 0; --digit) text += kAlphabet[random() % radix];
      text += '.';
      const int places = 1 + static_cast<int>(random() % 40);
      for (int digit = 1; digit < places; ++digit) text += kAlphabet[random() % radix];
      text += kAlphabet[1 + random() % (radix - 1)];  // no trailing zero
      const std::optional<std::string> decimal = RadixNumberToDecimal(text, radix);
      ASSERT_TRUE(decimal.has_value()) << text;
      ASSERT_EQ(DecimalToRadixNumber(*decimal, radix, places), text) << "radix " << radix;
    }
  }
}

}  // namespace

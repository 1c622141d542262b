/*
 * Tests the two complex readers. TextToComplex reads the longest leading part of a text that forms
 * a complex number, and gives zero parts when there is none. ReadWrittenComplex accepts only a
 * whole text that is one complex number, in either part order, and otherwise returns no value. The
 * tables list accepted forms, partial prefixes and refused texts. Separate tests cover signed
 * zeros, broken UTF-8 and a seeded random round trip through NumberToText.
 */
#include "complex_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "case_name.h"
#include "number_text.h"

namespace {

struct ComplexTextCase {
  const char* name;
  const char* text;
  double realPart;
  double imagPart;
};

class TextToComplexTable : public testing::TestWithParam<ComplexTextCase> {};

// Parts are compared exactly, so each expected value must be the double the decimal text reads to.
TEST_P(TextToComplexTable, ReadsTheLongestComplexPrefix) {
  const ComplexCalc z = TextToComplex(GetParam().text);
  EXPECT_EQ(z.GetRealPart(), GetParam().realPart);
  EXPECT_EQ(z.GetImagPart(), GetParam().imagPart);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// d and D mark exponents just like e and E. Full-width digits, signs, point, i and the ideographic
// space read like their ASCII forms. An imaginary part too large for a double becomes infinity
// rather than failing the read.
INSTANTIATE_TEST_SUITE_P(
    Forms, TextToComplexTable,
    testing::Values(
        ComplexTextCase{"real", "3", 3, 0},
        ComplexTextCase{"negative_real", "-2.5", -2.5, 0},
        ComplexTextCase{"imaginary", "4i", 0, 4},
        ComplexTextCase{"negative_imaginary", "-4.5i", 0, -4.5},
        ComplexTextCase{"sum", "3+4i", 3, 4},
        ComplexTextCase{"difference", "3-4i", 3, -4},
        ComplexTextCase{"negative_real_and_imaginary", "-3-4i", -3, -4},
        ComplexTextCase{"lone_i", "i", 0, 1},
        ComplexTextCase{"minus_i", "-i", 0, -1},
        ComplexTextCase{"plus_i", "+i", 0, 1},
        ComplexTextCase{"real_plus_i", "2+i", 2, 1},
        ComplexTextCase{"real_minus_i", "2-i", 2, -1},
        ComplexTextCase{"blanks_around_sign", "3 + 4i", 3, 4},
        ComplexTextCase{"blanks_at_ends", " \t3-4i  ", 3, -4},
        ComplexTextCase{"blanks_around_sign_before_i", "1 -  i", 1, -1},
        ComplexTextCase{"exponents", "1e3+2.5d-1i", 1000, 0.25},
        ComplexTextCase{"upper_case_exponents", "1E2-1D1i", 100, -10},
        ComplexTextCase{"points", ".5+5.i", 0.5, 5},
        ComplexTextCase{"full_width", "３＋４ｉ", 3, 4},
        ComplexTextCase{"full_width_minus_and_space", "\u3000－１．５\u3000－\u3000２ｉ", -1.5, -2},
        ComplexTextCase{"imaginary_overflows", "1e400i", 0, kInfinity}),
    kCaseName);

INSTANTIATE_TEST_SUITE_P(
    Prefixes, TextToComplexTable,
    testing::Values(
        ComplexTextCase{"empty", "", 0, 0},
        ComplexTextCase{"blanks_only", "   ", 0, 0},
        ComplexTextCase{"letters", "abc", 0, 0},
        ComplexTextCase{"lone_sign", "-", 0, 0},
        ComplexTextCase{"lone_point", ".", 0, 0},
        ComplexTextCase{"sign_then_blank", "- 3", 0, 0},
        ComplexTextCase{"trailing_text", "3+4i kg", 3, 4},
        ComplexTextCase{"second_part_without_i", "3+4", 3, 0},
        ComplexTextCase{"second_part_with_blank_before_i", "3+4 i", 3, 0},
        ComplexTextCase{"dangling_sign", "3+", 3, 0},
        ComplexTextCase{"double_sign", "3+-4i", 3, 0},
        ComplexTextCase{"imaginary_part_first", "4i+3", 0, 4},
        ComplexTextCase{"second_real_part", "3+4+5i", 3, 0},
        ComplexTextCase{"exponent_without_digits", "2e+i", 2, 0},
        ComplexTextCase{"letter_after_number", "12abc", 12, 0},
        ComplexTextCase{"comma_grouping", "1,000+2i", 1, 0},
        ComplexTextCase{"hex_prefix", "0x10", 0, 0},
        ComplexTextCase{"upper_case_i_is_not_imaginary", "4I", 4, 0}),
    kCaseName);

// The sign of a negative zero survives in either part, while a part that is simply absent is +0.
TEST(TextToComplex, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(TextToComplex("-0").GetRealPart()));
  EXPECT_TRUE(std::signbit(TextToComplex("1-0i").GetImagPart()));
  EXPECT_FALSE(std::signbit(TextToComplex("4i").GetRealPart()));
}

// A truncated two-byte sequence reads as zero, and the 0xFF byte ends the number after 5. A
// complete full-width i encoding still counts as i.
TEST(TextToComplex, SurvivesBrokenUtf8) {
  EXPECT_EQ(TextToComplex(std::string("\xE4\xB8", 2)), ComplexCalc());
  EXPECT_EQ(TextToComplex(std::string("5\xFF+i", 4)), ComplexCalc(5, 0));
  EXPECT_EQ(TextToComplex(std::string("5+\xEF\xBD\x89", 5)), ComplexCalc(5, 1));  // full-width i
}

TEST(TextToComplex, ReadsWrittenNumbersWhateverFollows) {
  // A number written as "a+bi" or "a-bi" from NumberToText texts reads back
  // as those texts' values, and bytes after the "i" change nothing.
  std::mt19937_64 random(61);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-20, 20);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int trial = 0; trial < 5000; ++trial) {
    // Magnitudes span roughly 1e-20 to 1e21, exercising both plain and exponent texts.
    const double a = mantissa(random) * std::pow(10.0, exponent(random));
    const double b = mantissa(random) * std::pow(10.0, exponent(random));
    // Negative imaginary parts are written as " - " plus the absolute value, which also checks
    // blanks around the sign.
    std::string text = NumberToText(a) + (b < 0 ? " - " : "+") + NumberToText(std::fabs(b)) + "i";
    // trial % 7 appends between 0 and 6 random bytes after the i.
    for (int i = trial % 7; i > 0; --i) text += static_cast<char>(anyByte(random));
    const ComplexCalc z = TextToComplex(text);
    // The expectation is the value of the written text, not a itself, since NumberToText rounds.
    ASSERT_EQ(z.GetRealPart(), TextToNumber(NumberToText(a))) << testing::PrintToString(text);
    ASSERT_EQ(z.GetImagPart(), TextToNumber(NumberToText(b))) << testing::PrintToString(text);
  }
}

class ReadWrittenComplexTable : public testing::TestWithParam<ComplexTextCase> {};

TEST_P(ReadWrittenComplexTable, ReadsTheWholeTextAsOneComplexNumber) {
  const std::optional<ComplexCalc> z = ReadWrittenComplex(GetParam().text);
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(z->GetRealPart(), GetParam().realPart);
  EXPECT_EQ(z->GetImagPart(), GetParam().imagPart);
}

// Either part may come first. j works as well as i, and surrounding blanks and one pair of round
// brackets are allowed.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadWrittenComplexTable,
    testing::Values(ComplexTextCase{"real", "3", 3, 0}, ComplexTextCase{"imaginary", "-4i", 0, -4},
                    ComplexTextCase{"real_first", "3+4i", 3, 4}, ComplexTextCase{"imaginary_first", "4i+3", 3, 4},
                    ComplexTextCase{"j", "3-4j", 3, -4}, ComplexTextCase{"unit", "-i", 0, -1},
                    ComplexTextCase{"unit_first", "i-2", -2, 1},
                    ComplexTextCase{"brackets_and_blanks", "  ( 1 +  2i )  ", 1, 2},
                    ComplexTextCase{"exponents", "2e-17-1E+3i", 2e-17, -1000},
                    ComplexTextCase{"full_width", "（３＋４ｉ）", 3, 4}),
    kCaseName);

class ReadWrittenComplexRefusal : public testing::TestWithParam<const char*> {};

TEST_P(ReadWrittenComplexRefusal, GivesNothingForAnyOtherText) {
  EXPECT_FALSE(ReadWrittenComplex(GetParam()).has_value()) << GetParam();
}

// Refused: a dangling sign, two parts of the same kind, a second real part, a blank before i,
// trailing text, an unbalanced bracket and a doubled sign. Rows are named by index because these
// texts are not valid test names.
INSTANTIATE_TEST_SUITE_P(Texts, ReadWrittenComplexRefusal,
                         testing::Values("", " ", "abc", "3+", "+", "1+2i+3", "4i+3i", "3+4", "3 4", "3+4 i",
                                         "3+4i kg", "(1+2i", "()", "ii", "1e", "1..2", "--3", "3+-4i"),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace

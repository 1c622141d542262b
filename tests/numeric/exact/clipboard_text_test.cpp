/*
 * Tests the clipboard helpers. PastedNumber turns pasted text into a number text for a radix, or
 * refuses it, and CleanPastedNumber strips separators and invisible characters. SplitPastedList
 * and SplitPastedBlock divide a paste into a flat list or rows of tab cells, TabsToCommas rewrites
 * a block in comma form, and IsNumberText tells whether a whole text is numeric. Most checks are
 * parameterised tables named through kCaseName.
 */
#include "clipboard_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

struct PasteCase {
  const char* name;
  const char* text;
  int radix;
  // When set, number is the exact text expected, not just its value.
  std::optional<std::string> number;  // nothing: refused
};

class PastedNumberTable : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedNumberTable, GivesTheNumberAsTypingWouldLeaveIt) {
  EXPECT_EQ(PastedNumber(GetParam().text, GetParam().radix), GetParam().number);
}

// An empty optional, used in the tables for texts that PastedNumber refuses.
const std::optional<std::string> kRefused;

// Worked results: "00.25" keeps one zero before the point, ".5" gains a leading 0, "-0" loses its
// sign, hex letters come out in upper case, and a digit beyond the radix refuses the whole text. A
// plus sign, an exponent and a soft hyphen are refused, while the listed zero-width and direction
// marks are removed.
INSTANTIATE_TEST_SUITE_P(
    Examples, PastedNumberTable,
    testing::Values(
        PasteCase{"plain", "12345", 10, "12345"},
        PasteCase{"negative_fraction", "-12.5", 10, "-12.5"},
        PasteCase{"trailing_point", "12.", 10, "12."},
        PasteCase{"leading_point", ".5", 10, "0.5"},
        PasteCase{"negative_leading_point", "-.5", 10, "-0.5"},
        PasteCase{"leading_zeros", "007", 10, "7"},
        PasteCase{"zero_before_point_kept", "00.25", 10, "0.25"},
        PasteCase{"minus_zero", "-0", 10, "0"},
        PasteCase{"comma_thousands", "1,234,567.89", 10, "1234567.89"},
        PasteCase{"full_width_comma_thousands", "1，234", 10, "1234"},
        PasteCase{"apostrophe_thousands", "1'234'567", 10, "1234567"},
        PasteCase{"underscore_groups", "1_000_000", 10, "1000000"},
        PasteCase{"blank_groups_and_line_end", " 1 234\r\n", 10, "1234"},
        PasteCase{"tab_around", "\t42\t", 10, "42"},
        PasteCase{"thin_space", "1\u2009234", 10, "1234"},
        PasteCase{"no_break_space", "1\u00A0234", 10, "1234"},
        PasteCase{"narrow_no_break_space", "1\u202F234", 10, "1234"},
        PasteCase{"full_width_digits", "１２３．５", 10, "123.5"},
        PasteCase{"full_width_minus", "－７", 10, "-7"},
        PasteCase{"ideographic_space", "１\u3000２", 10, "12"},
        PasteCase{"zero_width_space", "12\u200B34", 10, "1234"},
        PasteCase{"right_to_left_mark", "\u200F56", 10, "56"},
        PasteCase{"embedding_marks", "\u202A78\u202C", 10, "78"},
        PasteCase{"word_joiner", "9\u20609", 10, "99"},
        PasteCase{"invisible_plus", "1\u20642", 10, "12"},
        PasteCase{"byte_order_mark", "\uFEFF3.25", 10, "3.25"},
        PasteCase{"hex_lower_case", "ff", 16, "FF"},
        PasteCase{"hex_full_width", "ＡＢ１", 16, "AB1"},
        PasteCase{"hex_in_decimal", "FF", 10, kRefused},
        PasteCase{"binary", "1010", 2, "1010"},
        PasteCase{"binary_with_blanks", "1010 0101", 2, "10100101"},
        PasteCase{"two_in_binary", "102", 2, kRefused},
        PasteCase{"octal", "777", 8, "777"},
        PasteCase{"eight_in_octal", "78", 8, kRefused},
        PasteCase{"minus_in_hex", "-1", 16, "-1"},
        PasteCase{"point_in_octal", "1.5", 8, "1.5"},
        PasteCase{"hex_fraction_lower_case", "-a.8c", 16, "-A.8C"},
        PasteCase{"eight_in_octal_fraction", "1.8", 8, kRefused},
        PasteCase{"two_points", "1.2.3", 10, kRefused},
        PasteCase{"minus_inside", "1-2", 10, kRefused},
        PasteCase{"two_minuses", "--1", 10, kRefused},
        PasteCase{"plus_sign", "+1", 10, kRefused},
        PasteCase{"exponent", "1e5", 10, kRefused},
        PasteCase{"word", "abc", 10, kRefused},
        PasteCase{"empty", "", 10, kRefused},
        PasteCase{"only_separators", " ,\t", 10, kRefused},
        PasteCase{"only_minus", "-", 10, kRefused},
        PasteCase{"only_point", ".", 10, kRefused},
        PasteCase{"star_from_full_width", "★", 10, kRefused},
        PasteCase{"other_format_character_kept", "1\u00AD2", 10, kRefused}),
    kCaseName);

// The limit counts characters: kLargestPastedCharacters sevens pass unchanged, and one more is
// refused.
TEST(PastedNumberLength, AMillionCharactersPassAndOneMoreIsRefused) {
  const std::string million(kLargestPastedCharacters, '7');
  EXPECT_EQ(PastedNumber(million, 10), million);
  EXPECT_EQ(PastedNumber(million + "7", 10), std::nullopt);
  // Characters, not bytes: a million full-width digits are three million bytes.
  std::string fullWidth;
  // Each full-width digit is three UTF-8 bytes, so these 1000 characters are 3000 bytes and come
  // out as 1000 ASCII ones.
  for (int i = 0; i < 1000; ++i) fullWidth += "１";
  EXPECT_EQ(PastedNumber(fullWidth, 10), std::string(1000, '1'));
  // Separators count: the text is refused before it is cleaned.
  EXPECT_EQ(PastedNumber(million + " ", 10), std::nullopt);
}

TEST(CleanPastedNumber, KeepsWhatItDoesNotKnow) {
  // Commas, blanks and thin spaces are removed, but the unknown 'x' is left for the caller to
  // reject.
  EXPECT_EQ(CleanPastedNumber("1,2 3x\u2009"), "123x");
  // A character outside the known sets passes through as its full UTF-8 sequence.
  EXPECT_EQ(CleanPastedNumber("é"), "é");
}

// How a pasted text splits: as a list (pieces in order) and as a block (rows
// of cells).
struct SplitCase {
  const char* name;
  const char* text;
  std::vector<std::string> pieces;
  std::vector<std::vector<std::string>> rows;
};

class PasteRules : public testing::TestWithParam<SplitCase> {};

// A list is a flat sequence of pieces, and a block keeps rows and tab-separated cells, including
// empty ones.
TEST_P(PasteRules, SplitAListAndABlockAsASpreadsheetUserMeansThem) {
  EXPECT_EQ(SplitPastedList(GetParam().text), GetParam().pieces);
  EXPECT_EQ(SplitPastedBlock(GetParam().text).rows, GetParam().rows);
}

using Rows = std::vector<std::vector<std::string>>;

// Commas are taken as thousands grouping only when every line groups: "1,234\n5,6" splits at both
// commas because "5,6" does not group. A block splits only on tabs and line ends, so "2;3" and "7
// 8" stay single cells. An empty line becomes a one-cell row in a block but adds nothing to a
// list.
INSTANTIATE_TEST_SUITE_P(
    Examples, PasteRules,
    testing::Values(
        SplitCase{"spreadsheet_column", "1.5\r\n2\r\n-3\r\n", {"1.5", "2", "-3"}, Rows{{"1.5"}, {"2"}, {"-3"}}},
        SplitCase{"spreadsheet_row", "4\t5\t6", {"4", "5", "6"}, Rows{{"4", "5", "6"}}},
        SplitCase{"column_with_thousands_separators", "1,234\n2,345\n3,456", {"1234", "2345", "3456"},
                  Rows{{"1234"}, {"2345"}, {"3456"}}},
        SplitCase{"one_grouped_number_per_line", "1,234,567.89\r\n-12,000e3\r\n7\r\n",
                  {"1234567.89", "-12000e3", "7"}, Rows{{"1234567.89"}, {"-12000e3"}, {"7"}}},
        SplitCase{"block_with_thousands_separators", "1,234\t5\r\n6,789\t7\r\n", {"1234", "5", "6789", "7"},
                  Rows{{"1234", "5"}, {"6789", "7"}}},
        SplitCase{"tab_cells_cleaned_as_the_display_cleans", "1 234\t\u00A05'000 \n", {"1234", "5000"},
                  Rows{{"1234", "5000"}}},
        SplitCase{"commas_that_do_not_group_separate", "1,2\n3,45", {"1", "2", "3", "45"}, Rows{{"1", "2"}, {"3", "45"}}},
        SplitCase{"a_line_not_grouped_makes_every_comma_separate", "1,234\n5,6", {"1", "234", "5", "6"},
                  Rows{{"1", "234"}, {"5", "6"}}},
        SplitCase{"commas_and_semicolons", "1,2;3, 4", {"1", "2", "3", "4"}, Rows{{"1", "2;3", "4"}}},
        SplitCase{"blanks_and_line_ends", "  7  8\n\n9\r", {"7", "8", "9"}, Rows{{"7  8"}, {""}, {"9"}}},
        SplitCase{"full_width_separators", "１，２；３", {"1", "2", "3"}, Rows{{"1", "2;3"}}},
        SplitCase{"invisible_characters", "\uFEFF1\u200B0\n2", {"10", "2"}, Rows{{"10"}, {"2"}}},
        SplitCase{"header_cells_stay_for_the_caller_to_refuse", "x\ty\n1\t2", {"x", "y", "1", "2"},
                  Rows{{"x", "y"}, {"1", "2"}}},
        SplitCase{"empty_cells_keep_the_columns_in_place", "1\t\t3\n4\t5\t6", {"1", "3", "4", "5", "6"},
                  Rows{{"1", "", "3"}, {"4", "5", "6"}}},
        SplitCase{"one_number", "42\n", {"42"}, Rows{{"42"}}},
        SplitCase{"nothing", "\r\n\t ", {}, Rows{{""}, {"", ""}}},
        SplitCase{"empty", "", {}, Rows{}}),
    kCaseName);

TEST(SplitPastedBlock, ARaggedBlockIsNotRectangular) {
  // The second text's empty middle line is a row of one cell, beside rows of two.
  EXPECT_FALSE(SplitPastedBlock("1\t2\n3\n").IsRectangular());
  EXPECT_FALSE(SplitPastedBlock("1\t2\n\n3\t4").IsRectangular());  // an empty line inside is a row of one cell
  EXPECT_TRUE(SplitPastedBlock("1\t2\n3\t4").IsRectangular());
}

TEST(SplitPastedBlock, HoldsOnlyNumbersWithoutHeadersOrEmptyCells) {
  EXPECT_TRUE(SplitPastedBlock("1\t2.5\n-3\t4e2").HoldsOnlyNumbers());
  EXPECT_FALSE(SplitPastedBlock("x\ty\n1\t2").HoldsOnlyNumbers());
  EXPECT_FALSE(SplitPastedBlock("1\t\t3").HoldsOnlyNumbers());
  // An empty block has no cells, so it passes vacuously.
  EXPECT_TRUE(SplitPastedBlock("").HoldsOnlyNumbers());
}

TEST(SplitPastedBlock, LineEndsOfEveryKindAndOnlyTrailingOnesAreDropped) {
  // \r, \n and \r\n each end one row.
  EXPECT_EQ(SplitPastedBlock("1\r2\n3\r\n").RowCount(), 3u);
  // Line ends with nothing after them are all dropped, so this block has no rows at all.
  EXPECT_EQ(SplitPastedBlock("\r\n\r\n").RowCount(), 0u);
  EXPECT_EQ(SplitPastedBlock("").ColumnCount(), 0u);
}

TEST(TabsToCommas, GivesTheCommaFormLineByLine) {
  // Lines are joined with \n, with no line end after the last one, whatever ending the input used.
  EXPECT_EQ(TabsToCommas("1\t2\r\n3\t4\r\n"), "1,2\n3,4");
  EXPECT_EQ(TabsToCommas("1\t2\r3\t4\n\n"), "1,2\n3,4");
  EXPECT_EQ(TabsToCommas("1,234\t5\r\n6,789\t7\r\n"), "1234,5\n6789,7");  // commas in tab cells group digits
  // A text without tabs keeps its commas, since they may be the box's own separators.
  EXPECT_EQ(TabsToCommas("5,6"), "5,6");
  EXPECT_EQ(TabsToCommas("1,234\r\n5,678"), "1,234\n5,678");  // without tabs, the box's own comma form
  EXPECT_EQ(TabsToCommas("\r\n"), "");
}

struct NumberTextCase {
  const char* text;
  bool number;
};

class IsNumberTextTable : public testing::TestWithParam<NumberTextCase> {};

// IsNumberText accepts a leading plus, a trailing point and d as an exponent letter, but not
// blanks inside the text.
TEST_P(IsNumberTextTable, AcceptsWhatTextToNumberReadsWhole) {
  EXPECT_EQ(IsNumberText(GetParam().text), GetParam().number) << GetParam().text;
}

// The cases have no name field, so they are named by position as row0, row1 and so on.
INSTANTIATE_TEST_SUITE_P(
    Examples, IsNumberTextTable,
    testing::Values(NumberTextCase{"12", true}, NumberTextCase{"-1.5", true}, NumberTextCase{"+.5", true},
                    NumberTextCase{"3.", true}, NumberTextCase{"1e5", true}, NumberTextCase{"2.5E-3", true},
                    NumberTextCase{"7d+2", true}, NumberTextCase{"", false}, NumberTextCase{".", false},
                    NumberTextCase{"-", false}, NumberTextCase{"1e", false}, NumberTextCase{"e5", false},
                    NumberTextCase{"12abc", false}, NumberTextCase{"Price", false}, NumberTextCase{"1.2.3", false},
                    NumberTextCase{"1 2", false}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace

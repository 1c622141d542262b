/*
 * Tests MatrixTextAdapter, which reads matrices from text with comma-separated fields and CR LF
 * line breaks, writes them back padded, and runs matrix operations from texts to texts. A failed
 * read gives the empty one-dimensional RealArray, and a failed operation gives the empty text.
 * Tables cover reading, writing and the operations. Two seeded random tests check that arbitrary
 * bytes never break the reader and that written matrices read back with the same shape and
 * 13-digit values.
 */
#include "matrix_text_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "number_text.h"
#include "real_array_testing.h"

namespace {

// The one failed-read value; a read that yields no matrix must equal this exactly.
const RealArray kNotAMatrix;  // the empty one-dimensional array

// ---- Reading --------------------------------------------------------------

struct ParseCase {
  const char* name;
  std::string text;
  // Either the expected matrix or kNotAMatrix.
  RealArray matrix;
};

void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.name; }

class ParseMatrixTextTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseMatrixTextTable, ReadsLinesAndFields) {
  // RealArray equality compares the dimensions as well as the values, so a 1×2 result does not
  // pass for a 2×1 one.
  EXPECT_EQ(MatrixTextAdapter().ParseMatrixText(GetParam().text), GetParam().matrix);
}

// One final line break and one or two trailing commas are ignored. Empty or non-numeric fields
// read as 0, and each field reads its longest number prefix, so "12abc" gives 12 and "0x10" gives
// 0. In "1,2\n3,4" the middle field "2\n3" reads as 2, giving 1, 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Matrices, ParseMatrixTextTable,
    testing::Values(
        ParseCase{"two_by_two", "1,2\r\n3,4", MatrixOf(2, 2, {1, 2, 3, 4})},
        ParseCase{"final_line_break", "1,2\r\n3,4\r\n", MatrixOf(2, 2, {1, 2, 3, 4})},
        ParseCase{"final_commas", "1,2,\r\n3,4,", MatrixOf(2, 2, {1, 2, 3, 4})},
        ParseCase{"one_element", "5", MatrixOf(1, 1, {5})},
        ParseCase{"two_final_line_breaks", "1,2\r\n\r\n", MatrixOf(1, 2, {1, 2})},
        ParseCase{"two_final_commas", "1,2,,\r\n3,4", MatrixOf(2, 2, {1, 2, 3, 4})},
        ParseCase{"empty_first_field", ",5\r\n6,7", MatrixOf(2, 2, {0, 5, 6, 7})},
        ParseCase{"one_column", "1\r\n2\r\n3", MatrixOf(3, 1, {1, 2, 3})},
        ParseCase{"padded_fields", "1  ,22 \r\n333,4  ", MatrixOf(2, 2, {1, 22, 333, 4})},
        ParseCase{"fields_that_are_not_numbers", "a,2\r\nx,4", MatrixOf(2, 2, {0, 2, 0, 4})},
        ParseCase{"empty_field_inside", "1,,3\r\n4,5,6", MatrixOf(2, 3, {1, 0, 3, 4, 5, 6})},
        ParseCase{"number_prefixes", "12abc,1e3\r\n-.5,0x10", MatrixOf(2, 2, {12, 1000, -0.5, 0})},
        ParseCase{"full_width_digits", "１,２\r\n３．５,４", MatrixOf(2, 2, {1, 2, 3.5, 4})},
        ParseCase{"chinese_fields", "中,文\r\n1,2", MatrixOf(2, 2, {0, 0, 1, 2})},
        // The full-width comma is one character, not a separator.
        ParseCase{"full_width_comma_inside_field", "1，2,3\r\n4,5", MatrixOf(2, 2, {1, 3, 4, 5})},
        // Only CR LF separates lines; a lone LF stays inside a field.
        ParseCase{"lone_line_feed", "1,2\n3,4", MatrixOf(1, 3, {1, 2, 4})}),
    kCaseName);

// Every ragged text is refused, as are an empty line inside the text and three trailing commas
// against a two-field line.
INSTANTIATE_TEST_SUITE_P(
    NotMatrices, ParseMatrixTextTable,
    testing::Values(
        ParseCase{"empty", "", kNotAMatrix},
        ParseCase{"line_break_only", "\r\n", kNotAMatrix},
        ParseCase{"lone_comma", ",", kNotAMatrix},
        // Three lines "1,2", "" and "", the last of which is dropped: the
        // remaining last line has no field.
        ParseCase{"last_lines_empty", "1,2\r\n\r\n\r\n", kNotAMatrix},
        ParseCase{"last_line_has_no_field", "1,2\r\n,", kNotAMatrix},
        // Ragged texts are not matrices: neither dropped nor zero-filled values.
        ParseCase{"longer_first_line", "1,2,3\r\n4,5", kNotAMatrix},
        ParseCase{"shorter_first_line", "1,2\r\n3,4,5", kNotAMatrix},
        ParseCase{"empty_line_inside", "1,2\r\n\r\n3,4", kNotAMatrix},
        ParseCase{"extra_empty_field", "1,2,,,\r\n3,4", kNotAMatrix}),
    kCaseName);

// Even trials use any byte. Odd trials draw from separators, number characters and UTF-8
// fragments, which reach deeper into the reader.
TEST(ParseMatrixText, NeverCrashesOnArbitraryBytes) {
  std::mt19937 random(86);
  const std::string alphabet = std::string(",,,\r\n\r\n0123456789.-+e ") + "\xE4\xB8\xAD\xEF\xBC\x8C\xFF\x80";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> anyByte(0, 255);
  const MatrixTextAdapter adapter;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string text;
    const int size = length(random);
    for (int i = 0; i < size; ++i)
      text += trial % 2 ? alphabet[pick(random)] : static_cast<char>(anyByte(random));
    const RealArray matrix = adapter.ParseMatrixText(text);
    if (!matrix.IsMatrix()) {
      ASSERT_EQ(matrix, kNotAMatrix) << testing::PrintToString(text);
      continue;
    }
    // A read matrix always holds exactly rows × columns values.
    ASSERT_EQ(matrix.Size(), matrix.Dimension(0) * matrix.Dimension(1));
    // What is written back reads as the same matrix, up to the 13 digits of
    // the text form (an infinite element, written 1.#INF, reads back as 1).
    const RealArray again = adapter.ParseMatrixText(adapter.FormatMatrixText(matrix));
    ASSERT_EQ(again.Dimensions(), matrix.Dimensions()) << testing::PrintToString(text);
    for (std::size_t i = 0; i < matrix.Size(); ++i)
      if (std::isfinite(matrix[i])) {
        // Infinite elements are skipped; the others must read back as their own 13-digit text.
        ASSERT_EQ(again[i], TextToNumber(NumberToText(matrix[i])));
      }
  }
}

// ---- Writing --------------------------------------------------------------

struct FormatCase {
  const char* name;
  RealArray matrix;
  std::string text;
};

void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class FormatMatrixTextTable : public testing::TestWithParam<FormatCase> {};

// Every field is padded with spaces to the width of the widest element text in the whole matrix.
// For "333" that width is 3, so 1 becomes "1  ". In number_texts the widest text, 0.3333333333333,
// is 15 characters, so "1e+015" gets 9 spaces.
TEST_P(FormatMatrixTextTable, PadsToTheWidestElement) {
  EXPECT_EQ(MatrixTextAdapter().FormatMatrixText(GetParam().matrix), GetParam().text);
}

// A one-dimensional array, even a non-empty one, an empty array and a matrix with no columns all
// write as the empty text.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatMatrixTextTable,
    testing::Values(
        FormatCase{"padded", MatrixOf(2, 2, {1, 22, 333, 4}), "1  ,22 \r\n333,4  "},
        FormatCase{"one_element", MatrixOf(1, 1, {0.25}), "0.25"},
        FormatCase{"column", MatrixOf(3, 1, {1, 2, 3}), "1\r\n2\r\n3"},
        FormatCase{"number_texts", MatrixOf(1, 3, {1e15, -0.5, 1.0 / 3}),
                   "1e+015         ,-0.5           ,0.3333333333333"},
        FormatCase{"failure_array", RealArray::FromValues({0.0}), ""},
        FormatCase{"empty_array", RealArray(), ""},
        FormatCase{"no_columns", RealArray::Matrix(2, 0), ""}),
    kCaseName);

TEST(MatrixTextAdapter, RandomMatricesRoundTrip) {
  std::mt19937_64 random(87);
  std::uniform_int_distribution<std::size_t> size(1, 8);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  const MatrixTextAdapter adapter;
  for (int trial = 0; trial < 500; ++trial) {
    // C++ leaves the order of the two size() draws unspecified, so which draw becomes the row
    // count can differ between compilers. The checks hold either way.
    RealArray matrix = RealArray::Matrix(size(random), size(random));
    // Magnitudes range from about 1e-30 to 1e31.
    for (double& value : matrix.Values()) value = mantissa(random) * std::pow(10.0, exponent(random));
    const std::string text = adapter.FormatMatrixText(matrix);
    const RealArray read = adapter.ParseMatrixText(text);
    ASSERT_EQ(read.Dimensions(), matrix.Dimensions());
    for (std::size_t i = 0; i < matrix.Size(); ++i)
      ASSERT_EQ(read[i], TextToNumber(NumberToText(matrix[i])));  // 13 significant digits
    // Writing the read matrix reproduces the same text, so one round through the text form is
    // already stable.
    ASSERT_EQ(adapter.FormatMatrixText(read), text);
  }
}

// ---- The text operations ---------------------------------------------------

struct OperationCase {
  const char* name;
  // A plain function pointer; the row lambdas capture nothing, so they convert to it.
  std::string (*run)(const MatrixTextAdapter&);
  std::string result;
};

void PrintTo(const OperationCase& row, std::ostream* out) { *out << row.name; }

class MatrixTextOperations : public testing::TestWithParam<OperationCase> {};

TEST_P(MatrixTextOperations, WriteTheResultOrTheEmptyText) {
  EXPECT_EQ(GetParam().run(MatrixTextAdapter()), GetParam().result);
}

// [[1,2],[3,4]] × [5;6] = [17;39], and the reversed order is refused. [[1,2,3],[4,5,6]] ×
// [[7,8],[9,10],[11,12]] gives 7 + 18 + 33 = 58 and 28 + 45 + 66 = 139, padded to width 3.
// Inverting 4 gives 0.25, while zero and non-square texts give "". ScaleMatrix takes a RealArray
// instead of text: 2.5 × [1,2,3,4] pads to width 3, and an empty array gives "".
INSTANTIATE_TEST_SUITE_P(
    Examples, MatrixTextOperations,
    testing::Values(
        OperationCase{"multiply_by_column",
                      [](const MatrixTextAdapter& a) { return a.MultiplyTexts("1,2\r\n3,4", "5\r\n6"); },
                      "17\r\n39"},
        OperationCase{"multiply_order_matters",
                      [](const MatrixTextAdapter& a) { return a.MultiplyTexts("5\r\n6", "1,2\r\n3,4"); }, ""},
        OperationCase{"multiply_two_by_three_twice",
                      [](const MatrixTextAdapter& a) { return a.MultiplyTexts("1,2,3\r\n4,5,6", "1,2,3\r\n4,5,6"); },
                      ""},
        OperationCase{"multiply_two_by_three_by_three_by_two",
                      [](const MatrixTextAdapter& a) {
                        return a.MultiplyTexts("1,2,3\r\n4,5,6", "7,8\r\n9,10\r\n11,12");
                      },
                      "58 ,64 \r\n139,154"},
        OperationCase{"add",
                      [](const MatrixTextAdapter& a) { return a.AddTexts("1,2\r\n3,4", "10,20\r\n30,40"); },
                      "11,22\r\n33,44"},
        OperationCase{"add_different_shapes",
                      [](const MatrixTextAdapter& a) { return a.AddTexts("1,2\r\n3,4", "5\r\n6"); }, ""},
        OperationCase{"add_transposed_shapes",
                      [](const MatrixTextAdapter& a) { return a.AddTexts("1,2,3\r\n4,5,6", "1,2\r\n3,4\r\n5,6"); },
                      ""},
        OperationCase{"add_ragged", [](const MatrixTextAdapter& a) { return a.AddTexts("1,2,3\r\n4,5", "1,2\r\n3,4"); },
                      ""},
        OperationCase{"invert_four", [](const MatrixTextAdapter& a) { return a.InvertText("4"); }, "0.25"},
        OperationCase{"invert_zero", [](const MatrixTextAdapter& a) { return a.InvertText("0"); }, ""},
        // Singularity is relative to the largest element: a lone tiny element
        // is inverted, a matrix whose rows are dependent up to rounding is not.
        OperationCase{"invert_tiny", [](const MatrixTextAdapter& a) { return a.InvertText("1e-17"); },
                      "1e+017"},
        OperationCase{"invert_singular_up_to_rounding",
                      [](const MatrixTextAdapter& a) { return a.InvertText("1,2,3\r\n4,5,6\r\n7,8,9"); }, ""},
        OperationCase{"invert_small", [](const MatrixTextAdapter& a) { return a.InvertText("1e-15"); },
                      "1e+015"},
        OperationCase{"invert_swap", [](const MatrixTextAdapter& a) { return a.InvertText("0,1\r\n1,0"); },
                      "0,1\r\n1,0"},
        OperationCase{"invert_not_square", [](const MatrixTextAdapter& a) { return a.InvertText("1,2"); }, ""},
        OperationCase{"transpose_row", [](const MatrixTextAdapter& a) { return a.TransposeText("1,2,3"); },
                      "1\r\n2\r\n3"},
        OperationCase{"transpose_ragged",
                      [](const MatrixTextAdapter& a) { return a.TransposeText("1,2,3\r\n4,5"); }, ""},
        OperationCase{"empty_multiply", [](const MatrixTextAdapter& a) { return a.MultiplyTexts("", "1"); }, ""},
        OperationCase{"empty_add", [](const MatrixTextAdapter& a) { return a.AddTexts("1", ""); }, ""},
        OperationCase{"empty_invert", [](const MatrixTextAdapter& a) { return a.InvertText(""); }, ""},
        OperationCase{"empty_transpose", [](const MatrixTextAdapter& a) { return a.TransposeText(""); }, ""},
        OperationCase{"scale", [](const MatrixTextAdapter& a) { return a.ScaleMatrix(MatrixOf(2, 2, {1, 2, 3, 4}), 2.5); },
                      "2.5,5  \r\n7.5,10 "},
        OperationCase{"scale_before_any_matrix",
                      [](const MatrixTextAdapter& a) { return a.ScaleMatrix(RealArray(), 2); }, ""}),
    kCaseName);

}  // namespace

/*
 * Tests for ExpressionParse, an engine with several parts. Validate checks text and rewrites it in
 * place into a working copy with parentheses only and a trailing '#'. ToPostfix turns that copy
 * into a token list with x already replaced by its value. EvaluatePostfix reduces the list to a
 * value and a code (0 success, -1 malformed, 1 to 8 a failed operation). The object calls
 * SetExpression once and EvaluateAt per point, keeps the last refusal, and integrates with a
 * Romberg scheme that can be cancelled. Parameterised tables pin exact results, randomly generated
 * expressions are checked against values computed directly in C++, and capacity and robustness
 * runs feed very long or arbitrary text.
 */
#include "expression_parse.h"

#include "case_name.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Token = ExpressionParse::Token;
using TokenKind = ExpressionParse::TokenKind;

// Expected value for results that are not a number; it is compared through Same, because NaN never
// equals itself under ==.
const double kNan = std::numeric_limits<double>::quiet_NaN();
// Expected value for overflow: long digit runs, exp(1000), 1e400 and exponents past the double
// range all read as positive infinity.
const double kInfinity = std::numeric_limits<double>::infinity();

// Equal, or both not a number.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// ---------------------------------------------------------------- Validate

struct ValidateCase {
  // Case label; testing::Values receives it inside the struct, and kCaseName is handed the cases
  // to name them.
  const char* name;
  // A std::string rather than a char pointer, so the nul_byte case can carry an embedded zero
  // byte; it is built with an explicit length of 3.
  std::string text;
  // Whether Validate must return true for this text.
  bool accepted;
  // Checked only when accepted is true, so refused cases carry an empty string that is never
  // compared.
  const char* workingCopy;  // after acceptance
};

// Parameterised fixture over ValidateCase; it needs no state of its own.
class Validate : public testing::TestWithParam<ValidateCase> {};

// Validate both answers and rewrites its argument, so one test checks the verdict and the text
// left behind.
TEST_P(Validate, AcceptsOrRefuses) {
  // A mutable copy, because Validate takes the string by reference and changes it on acceptance.
  std::string text = GetParam().text;
  // Validate called with one argument; the Refusals tests use the second form, which also reports
  // why the text was refused.
  EXPECT_EQ(ExpressionParse::Validate(text), GetParam().accepted);
  // On acceptance the text must equal the working copy, e.g. "[1+{2*3}]" becomes "(1+(2*3))#".
  if (GetParam().accepted) {
    // Blanks survive into the working copy (" 1 +\tx " gives " 1 +\tx #"); only brackets are
    // rewritten and '#' is appended.
    EXPECT_EQ(text, GetParam().workingCopy);
  } else {
    // A refusal must leave the caller's text untouched, so a half-rewritten string can never leak
    // out of a failed check.
    EXPECT_EQ(text, GetParam().text) << "a refused text stays as it was";
  }
}

// Accepted forms include every keyword followed by any bracket kind, signs after operators,
// implied products, exponents, constants and blanks between items. Refused forms include trailing
// operators, empty or crossed brackets, two points in a number, upper-case words, the internal
// marks '#' and '~' typed by hand, commas outside function brackets, and non-ASCII, NUL or high
// bytes. The empty text is accepted and becomes just "#".
INSTANTIATE_TEST_SUITE_P(
    Cases, Validate,
    testing::Values(
        ValidateCase{"empty_becomes_end_mark", "", true, "#"},
        ValidateCase{"number", "12.5", true, "12.5#"},
        ValidateCase{"brackets_become_parentheses", "[1+{2*3}]", true, "(1+(2*3))#"},
        ValidateCase{"nested_kinds", "{[(1)]}", true, "(((1)))#"},
        ValidateCase{"keyword_with_square_bracket", "sin[x]", true, "sin(x)#"},
        ValidateCase{"keyword_with_brace", "cosh{x}", true, "cosh(x)#"},
        ValidateCase{"every_keyword",
                     "abs(1)+acos(1)+asin(1)+atan(1)+acot(1)+cos(1)+cosh(1)+cot(1)+exp(1)+"
                     "floor(1)+mod(1,2)+ln(1)+log(1)+pow(1,2)+sin(1)+sinh(1)+sqrt(1)+tan(1)+"
                     "tanh(1)",
                     true,
                     "abs(1)+acos(1)+asin(1)+atan(1)+acot(1)+cos(1)+cosh(1)+cot(1)+exp(1)+"
                     "floor(1)+mod(1,2)+ln(1)+log(1)+pow(1,2)+sin(1)+sinh(1)+sqrt(1)+tan(1)+"
                     "tanh(1)#"},
        ValidateCase{"minus_in_brackets", "2*(-3)", true, "2*(-3)#"},
        ValidateCase{"leading_signs", "+1", true, "+1#"},
        ValidateCase{"sign_after_product", "2*-3", true, "2*-3#"},
        ValidateCase{"sign_after_power", "2^+3", true, "2^+3#"},
        ValidateCase{"exponent_notation", "1e5", true, "1e5#"},
        ValidateCase{"named_constants", "pi+e", true, "pi+e#"},
        ValidateCase{"caret", "2^3", true, "2^3#"},
        ValidateCase{"implied_products", "2x(x+1)pi", true, "2x(x+1)pi#"},
        ValidateCase{"trailing_operator", "2+", false, ""},
        ValidateCase{"empty_brackets", "()", false, ""},
        ValidateCase{"two_points", "1.2.3", false, ""},
        ValidateCase{"lone_point", ".", false, ""},
        ValidateCase{"comma_inside_brackets", "pow(2,3)", true, "pow(2,3)#"},
        ValidateCase{"mismatched_kind", "(1+2]", false, ""},
        ValidateCase{"crossed_brackets", "([)]", false, ""},
        ValidateCase{"unclosed", "(1", false, ""},
        ValidateCase{"unopened", "1)", false, ""},
        ValidateCase{"unclosed_function", "abs(", false, ""},
        ValidateCase{"operator_pair", "2*/3", false, ""},
        ValidateCase{"sign_after_minus", "1--2", true, "1--2#"},
        ValidateCase{"sign_after_plus", "2+-4", true, "2+-4#"},
        ValidateCase{"two_signs_after_minus", "1-+-2", false, ""},
        ValidateCase{"divide_times", "1/*2", false, ""},
        ValidateCase{"blanks_between_items", " 1 +\tx ", true, " 1 +\tx #"},
        ValidateCase{"blank_inside_a_number", "1 2", false, ""},
        ValidateCase{"blank_inside_a_word", "s in(x)", false, ""},
        ValidateCase{"upper_case_keyword", "SIN(1)", false, ""},
        ValidateCase{"percent", "50%", false, ""},
        ValidateCase{"keyword_without_bracket", "sin", false, ""},
        ValidateCase{"keyword_then_blank", "sin (x)", true, "sin (x)#"},
        ValidateCase{"keyword_then_letter", "cosx(1)", false, ""},
        ValidateCase{"unknown_word", "foo(1)", false, ""},
        ValidateCase{"upper_case_variable", "X", false, ""},
        ValidateCase{"typed_end_mark", "1#2", false, ""},
        ValidateCase{"typed_unary_minus_mark", "~2", false, ""},
        ValidateCase{"comma_outside_brackets", "1,2", false, ""},
        ValidateCase{"leading_comma", ",5", false, ""},
        ValidateCase{"double_byte_character", "\xef\xbc\x92", false, ""},
        ValidateCase{"nul_byte", std::string("1\0" "2", 3), false, ""},
        ValidateCase{"high_byte", "1\xff", false, ""}),
    kCaseName);

// ---------------------------------------------------------------- ReadNumber

struct NumberCase {
  // Case label for the generated test name.
  const char* name;
  // Digit run given to ReadNumber; it may hold points that Validate would refuse.
  const char* run;
  // Exact expected double; the test compares with ==, so "0.1" must give the same bits as the
  // literal 0.1.
  double value;
};

// Parameterised fixture over NumberCase.
class ReadNumber : public testing::TestWithParam<NumberCase> {};

// ReadNumber reads one digit-and-point run with no exponent, sign or blank.
TEST_P(ReadNumber, ReadsTheRun) {
  // Exact equality, not a tolerance: the reader must round a run such as "3.14159265358979" to the
  // same double the compiler gives that literal.
  EXPECT_EQ(ExpressionParse::ReadNumber(GetParam().run), GetParam().value);
}

// Besides ordinary runs, the table pins what ReadNumber returns for runs with two points ("1.2.3",
// "12..5") and for a lone point. Validate refuses those texts, so these values are reached only
// when ReadNumber is called directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    testing::Values(NumberCase{"whole", "12", 12}, NumberCase{"fraction", "12.5", 12.5},
                    NumberCase{"leading_point", ".5", 0.5}, NumberCase{"trailing_point", "5.", 5},
                    NumberCase{"second_point_divides_by_ten", "1.2.3", 0.15},
                    NumberCase{"leading_zeros", "007", 7}, NumberCase{"lone_point", ".", 0},
                    NumberCase{"zero", "0", 0}, NumberCase{"tenth", "0.1", 0.1},
                    NumberCase{"many_fraction_digits", "3.14159265358979",
                               3.14159265358979},
                    NumberCase{"two_points_in_a_row", "12..5", 1.7}),
    kCaseName);

// Runs longer than any double can hold must saturate, not fail or wrap.
TEST(ReadNumberLimits, RunsBeyondTheDoubleRange) {
  // Four hundred nines is a number with 400 digits, far above the largest double, which has 309
  // integer digits, so the result is positive infinity.
  EXPECT_EQ(ExpressionParse::ReadNumber(std::string(400, '9')), kInfinity);
  // A one after 400 zeros behind the point lies below the smallest subnormal double, so the
  // reading underflows to 0.
  EXPECT_EQ(ExpressionParse::ReadNumber("0." + std::string(400, '0') + "1"), 0);
  // A 5000-digit run checks that very long input still ends in infinity, with no cap on run
  // length.
  EXPECT_EQ(ExpressionParse::ReadNumber(std::string(5000, '9')), kInfinity);
}

// ---------------------------------------------------------------- ToPostfix

// The postfix list as text: numbers, operators and keywords separated by
// blanks; the end mark is checked and left out.
std::string Render(const std::vector<Token>& postfix) {
  // Render maps token.function through this table, so the index order must match the numbers
  // ExpressionParse gives its function tokens. Index 0 has no keyword, and the twenty entries
  // cover 0 to 19, which is why the EvaluatePostfix test uses 20 as an unknown function.
  static const char* const kNames[] = {"?",   "abs",   "acos", "asin", "atan", "acot", "cos",
                                       "cosh", "cot",  "exp",  "floor", "mod", "ln",   "log",
                                       "pow",  "sin",  "sinh", "sqrt", "tan",  "tanh"};
  // Built up with single blanks between items, e.g. tokens 2, 3, 4, '*', '+', '#' render as "2 3 4
  // * +".
  std::string text;
  // Indexed loop, because the last position needs the special end-mark check below.
  for (std::size_t i = 0; i < postfix.size(); ++i) {
    const Token& token = postfix[i];
    // True only for the final token, where the '#' end mark must sit.
    const bool last = i + 1 == postfix.size();
    // The end mark must be exactly the last token: a '#' earlier, or a last token that is not '#',
    // returns "bad end mark", which no expected string equals, so the case fails visibly.
    if ((token.kind == TokenKind::Operator && token.op == '#') != last) return "bad end mark";
    // The end mark is checked but never rendered, so the expected strings leave it out; an empty
    // expression renders as "".
    if (last) break;
    // No blank before the first item, so output never starts with a separator.
    if (!text.empty()) text += ' ';
    // Numbers go through NumberToText, so expected strings follow its format: "1e-005" for 1e-5
    // and "3.14159265359" for pi. The last branch prints a function token's keyword through
    // kNames.
    if (token.kind == TokenKind::Number) text += NumberToText(token.value);
    else if (token.kind == TokenKind::Operator) text += token.op;
    else text += kNames[token.function];
  }
  // The rendered postfix text, or "bad end mark".
  return text;
}

// Case label.
struct PostfixCase {
  // Raw text; the test validates it before converting.
  const char* name;
  // Value given to ToPostfix; each x in the text appears in the postfix list as this number, e.g.
  // "x*x" at 1.5 renders "1.5 1.5 *".
  const char* text;
  double x;
  const char* postfix;
};

// Parameterised fixture over PostfixCase.
class ToPostfix : public testing::TestWithParam<PostfixCase> {};

// ToPostfix works on the validated working copy, so each case goes through Validate first.
TEST_P(ToPostfix, ConvertsValidatedText) {
  // Mutable copy for Validate to rewrite.
  std::string text = GetParam().text;
  // ASSERT rather than EXPECT: converting refused text is not what this test describes, so the
  // case stops here.
  ASSERT_TRUE(ExpressionParse::Validate(text));
  // Converts the rewritten copy, with '#' appended and parentheses only, at the case's x.
  EXPECT_EQ(Render(ExpressionParse::ToPostfix(text, GetParam().x)), GetParam().postfix);
}

// In the expected strings '~' is unary minus and a plus sign disappears. An implied product shows
// up as an ordinary '*' that binds like times: "6/2(3)" gives "6 2 / 3 *". '^' groups to the
// right, and a leading minus covers a power ("-2^2" gives "2 2 ^ ~"). A sign after '^' covers the
// power that follows it. A lone "e" after a number is the constant, so "2e-x" means 2*e - x.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToPostfix,
    testing::Values(
        PostfixCase{"empty", "", 0, ""},
        PostfixCase{"products_before_sums", "2+3*4", 0, "2 3 4 * +"},
        PostfixCase{"left_grouping_of_quotients", "8/2/2", 0, "8 2 / 2 /"},
        PostfixCase{"left_grouping_of_differences", "8-2-2", 0, "8 2 - 2 -"},
        PostfixCase{"variable_takes_its_value", "x*x", 1.5, "1.5 1.5 *"},
        PostfixCase{"unary_minus_covers_the_product", "-2*3", 0, "2 3 * ~"},
        PostfixCase{"unary_minus_popped_by_plus", "-2+3", 0, "2 ~ 3 +"},
        PostfixCase{"unary_minus_after_bracket", "(-x)", 4, "4 ~"},
        PostfixCase{"implicit_product_before_bracket", "2(3+4)", 0, "2 3 4 + *"},
        PostfixCase{"implicit_product_before_keyword", "2sin(x)", 0.5, "2 0.5 sin *"},
        PostfixCase{"implicit_product_pops_products", "6/2(3)", 0, "6 2 / 3 *"},
        PostfixCase{"function_popped_by_product", "sin(x)*2", 1, "1 sin 2 *"},
        PostfixCase{"function_popped_by_sum", "pow(2,3)+1", 0, "2 3 pow 1 +"},
        PostfixCase{"function_inside_product", "2*sin(x)/4", 1, "2 1 sin * 4 /"},
        PostfixCase{"comma_separates_arguments", "mod(7+1,3*2)", 0, "7 1 + 3 2 * mod"},
        PostfixCase{"nested_functions", "sqrt(abs(x))", -4, "-4 abs sqrt"},
        PostfixCase{"product_before_variable", "2x", 3, "2 3 *"},
        PostfixCase{"product_after_bracket", "(1)(2)", 0, "1 2 *"},
        PostfixCase{"product_after_point", "2.(3)", 0, "2 3 *"},
        PostfixCase{"product_after_variable", "x(2)", 3, "3 2 *"},
        PostfixCase{"product_of_variables", "xx", 3, "3 3 *"},
        PostfixCase{"product_with_constant", "2pi", 0, "2 3.14159265359 *"},
        PostfixCase{"products_group_left", "3sin(x)cos(x)", 1, "3 1 sin * 1 cos *"},
        PostfixCase{"implied_product_binds_like_times", "1+2^x(3)", 2, "1 2 2 ^ 3 * +"},
        PostfixCase{"power_groups_right", "2^3^2", 0, "2 3 2 ^ ^"},
        PostfixCase{"power_before_leading_sign", "-2^2", 0, "2 2 ^ ~"},
        PostfixCase{"power_before_product", "2*x^2", 3, "2 3 2 ^ *"},
        PostfixCase{"power_of_function", "sin(x)^2", 1, "1 sin 2 ^"},
        PostfixCase{"sign_after_power", "2^-1*3", 0, "2 1 ~ ^ 3 *"},
        PostfixCase{"sign_after_power_covers_power", "2^-x^2", 3, "2 3 2 ^ ~ ^"},
        PostfixCase{"sign_after_product", "x*-x*2", 3, "3 3 ~ * 2 *"},
        PostfixCase{"sign_after_quotient", "2/-x", 3, "2 3 ~ /"},
        PostfixCase{"plus_sign_is_dropped", "x*+2", 3, "3 2 *"},
        PostfixCase{"sign_after_comma", "pow(2,-3*x)", 1, "2 3 1 * ~ pow"},
        PostfixCase{"scientific_number", "1e-5*x", 2, "1e-005 2 *"},
        PostfixCase{"e_without_exponent_digits", "2e", 0, "2 2.718281828459 *"},
        PostfixCase{"e_with_sign_but_no_digit", "2e-x", 1, "2 2.718281828459 * 1 -"},
        PostfixCase{"exp_stays_a_function", "2exp(x)", 0, "2 0 exp *"}),
    kCaseName);

// ---------------------------------------------------------------- evaluation

struct EvaluateCase {
  // Case label.
  const char* name;
  // Expression text given both to SetExpression and to Validate.
  const char* text;
  // Point of evaluation.
  double x;
  // 0 on success, -1 for text with nothing to evaluate; the table maps 1 to 8 to division by zero,
  // acos, asin, cot, mod by zero, ln, log and sqrt.
  std::int32_t code;
  // Ignored when code is not 0; failed cases carry 0 there.
  double value;  // for code 0
};

// Parameterised fixture over EvaluateCase.
class Evaluate : public testing::TestWithParam<EvaluateCase> {};

// Every case is run through two routes that must agree: the object API and the three static steps
// in a row.
TEST_P(Evaluate, GivesCodeAndValue) {
  // Reference to avoid repeated GetParam calls.
  const EvaluateCase& c = GetParam();

  // Through the engine object: validate and convert once, evaluate at x.
  ExpressionParse parser;
  // Every row here is expected to be accepted; refusals have their own table.
  ASSERT_TRUE(parser.SetExpression(c.text));
  // Sentinel that a failed evaluation must not overwrite.
  double value = 12345;
  // EvaluateAt uses the postfix kept by SetExpression and puts x in place.
  EXPECT_EQ(parser.EvaluateAt(c.x, value), c.code);
  // kSuccess is 0, matching the code column.
  if (c.code == ExpressionParse::kSuccess) {
    // Same, so that the NaN row (pow(-8,1/3)) passes as well.
    EXPECT_TRUE(Same(value, c.value)) << value << " instead of " << c.value;
  } else {
    // On any non-zero code the output argument must still hold the sentinel.
    EXPECT_EQ(value, 12345) << "no value on failure";
  }

  // Through the separate steps.
  std::string text = c.text;
  // The separate route needs its own validated copy.
  ASSERT_TRUE(ExpressionParse::Validate(text));
  // Separate output, so the two routes cannot share a stale value.
  double stepValue = 0;
  // ToPostfix places x during conversion and EvaluatePostfix reduces the list; the code must equal
  // the table's code.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix(ExpressionParse::ToPostfix(text, c.x), stepValue),
            c.code);
  // Values are compared only on success, since failures leave their outputs untouched.
  if (c.code == ExpressionParse::kSuccess) {
    // Compared with the object's value rather than the table, so the two routes must give the same
    // double, not merely a close one.
    EXPECT_TRUE(Same(stepValue, value));
  }
}

// Worked points: mixed_functions at x = 1 has log(1) = 0, so the denominator is exactly 8.
// first_failure_wins gives 8 because sqrt(-1) is reached before 1/0. Overflow to infinity and NaN
// from pow are successes with code 0, not failures. Division by -0 counts as division by zero. mod
// follows fmod, taking the sign of the dividend (mod(-7,3) = -1). The empty text yields -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Evaluate,
    testing::Values(
        EvaluateCase{"mixed_functions", "3*exp(x)*tan(x)/(8+log(x))", 1, 0,
                     3 * std::exp(1.0) * std::tan(1.0) / 8},
        EvaluateCase{"implicit_product", "2(3+4)", 0, 0, 14},
        EvaluateCase{"implicit_product_after_two_digits", "10(2)", 0, 0, 20},
        EvaluateCase{"implicit_product_with_keyword", "2sin(x)", 0, 0, 0},
        EvaluateCase{"implicit_product_with_two_argument_keyword", "2pow(2,3)", 0, 0, 16},
        EvaluateCase{"cosh", "cosh(0)", 0, 0, 1},
        EvaluateCase{"cos", "cos(0)", 0, 0, 1},
        EvaluateCase{"sinh", "sinh(1)", 0, 0, std::sinh(1.0)},
        EvaluateCase{"tanh", "tanh(1)", 0, 0, std::tanh(1.0)},
        EvaluateCase{"cot", "cot(1)", 0, 0, 1 / std::tan(1.0)},
        EvaluateCase{"acot_of_zero_is_half_pi", "acot(0)", 0, 0, 1.5707963267948966},
        EvaluateCase{"acot_of_one", "acot(1)", 0, 0, std::numbers::pi / 2 - std::atan(1.0)},
        EvaluateCase{"abs", "abs(-3)", 0, 0, 3},
        EvaluateCase{"acos", "acos(0.5)", 0, 0, std::acos(0.5)},
        EvaluateCase{"asin", "asin(-1)", 0, 0, std::asin(-1.0)},
        EvaluateCase{"atan", "atan(x)", 2, 0, std::atan(2.0)},
        EvaluateCase{"exp", "exp(x)", 0.5, 0, std::exp(0.5)},
        EvaluateCase{"floor_of_negative", "floor(-1.5)", 0, 0, -2},
        EvaluateCase{"ln", "ln(x)", 3, 0, std::log(3.0)},
        EvaluateCase{"log", "log(1000)", 0, 0, 3},
        EvaluateCase{"sin", "sin(x)", 0.25, 0, std::sin(0.25)},
        EvaluateCase{"sqrt", "sqrt(2)", 0, 0, std::sqrt(2.0)},
        EvaluateCase{"tan", "tan(x)", -0.75, 0, std::tan(-0.75)},
        EvaluateCase{"brackets_of_every_kind", "[1+{2*3}]", 0, 0, 7},
        EvaluateCase{"unary_minus_then_sum", "-2+3", 0, 0, 1},
        EvaluateCase{"unary_minus_of_bracket", "-(2)", 0, 0, -2},
        EvaluateCase{"unary_minus_of_variable", "(-x)", 4, 0, -4},
        EvaluateCase{"unary_minus_of_product", "-2*3+4", 0, 0, -2},
        EvaluateCase{"unary_minus_of_function", "-sin(x)", 1, 0, -std::sin(1.0)},
        EvaluateCase{"minus_negative", "2-(-3)", 0, 0, 5},
        EvaluateCase{"leading_plus_sign", "+5", 0, 0, 5},
        EvaluateCase{"quotients_group_left", "8/2/2", 0, 0, 2},
        EvaluateCase{"differences_group_left", "8-2-2", 0, 0, 4},
        EvaluateCase{"pow", "pow(2,3)", 0, 0, 8},
        EvaluateCase{"pow_with_expressions", "pow(x+1,1/2)", 3, 0, 2},
        EvaluateCase{"mod", "mod(7,3)", 0, 0, 1},
        EvaluateCase{"mod_keeps_sign_of_dividend", "mod(-7,3)", 0, 0, -1},
        EvaluateCase{"constant", "5", 123, 0, 5},
        EvaluateCase{"overflow_is_no_failure", "exp(1000)", 0, 0, kInfinity},
        EvaluateCase{"negative_base_fractional_power", "pow(-8,1/3)", 0, 0, kNan},
        EvaluateCase{"domain_edge_of_acos", "acos(-1)", 0, 0, std::numbers::pi},
        EvaluateCase{"division_by_zero", "1/0", 0, 1, 0},
        EvaluateCase{"division_by_negative_zero", "1/(-0)", 0, 1, 0},
        EvaluateCase{"division_by_vanishing_difference", "1/(x-x)", 7.5, 1, 0},
        EvaluateCase{"acos_above_one", "acos(1.5)", 0, 2, 0},
        EvaluateCase{"acos_below_minus_one", "acos(-1.5)", 0, 2, 0},
        EvaluateCase{"asin_above_one", "asin(2)", 0, 3, 0},
        EvaluateCase{"cot_of_zero", "cot(0)", 0, 4, 0},
        EvaluateCase{"mod_by_zero", "mod(1,0)", 0, 5, 0},
        EvaluateCase{"ln_of_zero", "ln(0)", 0, 6, 0},
        EvaluateCase{"ln_of_negative", "ln(x)", -1, 6, 0},
        EvaluateCase{"log_of_zero", "log(0)", 0, 7, 0},
        EvaluateCase{"log_of_negative", "log(-2)", 0, 7, 0},
        EvaluateCase{"sqrt_of_negative", "sqrt(-1)", 0, 8, 0},
        EvaluateCase{"first_failure_wins", "sqrt(-1)+1/0", 0, 8, 0},
        EvaluateCase{"empty_text", "", 0, -1, 0},
        EvaluateCase{"variable_after_digit", "2x", 1.5, 0, 3},
        EvaluateCase{"bracket_after_variable", "x(2)", 1.5, 0, 3},
        EvaluateCase{"bracket_after_bracket", "(1)(2)", 0, 0, 2},
        EvaluateCase{"sign_after_comma", "pow(2,-3)", 0, 0, 0.125},
        EvaluateCase{"sign_of_the_divisor", "mod(7,-2)", 0, 0, std::fmod(7.0, -2.0)},
        EvaluateCase{"sign_of_a_product_after_comma", "pow(x,-2*x)", 0.5, 0, std::pow(0.5, -1.0)},
        EvaluateCase{"bracketed_negative_argument", "pow(2,(-3))", 0, 0, 0.125}),
    kCaseName);

// ------------------------------------------------------------- typed forms

// The forms people type into other calculators, alone and combined; each
// value is computed here in the order the operators apply.
struct TypedCase {
  // Case label.
  const char* name;
  // Text in the forms people type: implied products, '^', constants, exponents and blanks.
  const char* text;
  // Point of evaluation.
  double x;
  // Reference value written as plain C++ in the order the operators apply.
  double value;
};

// Parameterised fixture over TypedCase.
class TypedForms : public testing::TestWithParam<TypedCase> {};

// The object route alone; the separate steps are covered by the random typed test.
TEST_P(TypedForms, EvaluateLikeDirectComputation) {
  const TypedCase& c = GetParam();
  ExpressionParse parser;
  // On refusal the message shows the worded reason, so a wrongly refused form is easy to read.
  ASSERT_TRUE(parser.SetExpression(c.text))
      << ExpressionParse::RefusalText(parser.LastRefusal());
  // Output for EvaluateAt.
  double value = 0;
  // Every typed form here must succeed; a failure code stops the case before the value check.
  ASSERT_EQ(parser.EvaluateAt(c.x, value), 0);
  // Same, so a NaN result would still compare equal to a NaN reference.
  EXPECT_TRUE(Same(value, c.value)) << value << " instead of " << c.value;
}

// e as the reference values use it; the engine's "e" must give this double.
const double kE = std::numbers::e;
// pi for the reference values; named apart from kPi, which the integration tests use.
const double kPiValue = std::numbers::pi;

// Worked points: "1/2x" at 4 is (1/2)*4 = 2, since the implied product binds like times from the
// left. "-2^2" is -4 and "2^3^2" is 512. "pie" is pi*e. "1e -5" is e minus 5, because the blank
// keeps "-5" from being an exponent. "2e-3x" at 4 is 0.002*4. Exponents beyond the double range
// give infinity or 0, and "2--4*3" is 2 - (-12) = 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedForms,
    testing::Values(
        TypedCase{"number_times_variable", "2x", 3, 6},
        TypedCase{"product_of_brackets", "(x+1)(x-1)", 3, (3.0 + 1) * (3.0 - 1)},
        TypedCase{"variable_times_bracket", "x(x+1)", 3, 3 * (3.0 + 1)},
        TypedCase{"variable_times_variable", "xx", 3, 9},
        TypedCase{"three_factors", "3sin(x)cos(x)", 0.4, 3 * std::sin(0.4) * std::cos(0.4)},
        TypedCase{"bracket_times_function", "(x+1)sqrt(x)", 4, (4.0 + 1) * 2},
        TypedCase{"function_times_variable", "sin(x)x", 0.4, std::sin(0.4) * 0.4},
        TypedCase{"quotient_then_product", "1/2x", 4, 1.0 / 2 * 4},
        TypedCase{"square", "x^2", 1.1, std::pow(1.1, 2)},
        TypedCase{"power_of_negative_base", "(-2)^3", 0, -8},
        TypedCase{"power_groups_right", "2^3^2", 0, 512},
        TypedCase{"leading_minus_covers_power", "-2^2", 0, -4},
        TypedCase{"negative_exponent", "2^-1", 0, 0.5},
        TypedCase{"power_before_product", "2x^2", 3, 2 * std::pow(3.0, 2)},
        TypedCase{"power_equals_pow", "x^x", 1.7, std::pow(1.7, 1.7)},
        TypedCase{"fractional_power", "x^0.5", 2, std::pow(2.0, 0.5)},
        TypedCase{"power_of_function", "sin(x)^2+cos(x)^2", 0.3,
                  std::pow(std::sin(0.3), 2) + std::pow(std::cos(0.3), 2)},
        TypedCase{"sign_of_exponent_covers_power", "2^-x^2", 1.5, std::pow(2, -std::pow(1.5, 2))},
        TypedCase{"pi", "pi", 0, kPiValue},
        TypedCase{"e", "e", 0, kE},
        TypedCase{"e_to_the_x", "e^x", 1.5, std::pow(kE, 1.5)},
        TypedCase{"number_times_pi", "2pi", 0, 2 * kPiValue},
        TypedCase{"pi_times_variable", "pix", 2, kPiValue * 2},
        TypedCase{"pi_times_e", "pie", 0, kPiValue * kE},
        TypedCase{"e_times_variable", "ex", 2, kE * 2},
        TypedCase{"sine_of_pi_over_six", "sin(pi/6)", 0, std::sin(kPiValue / 6)},
        TypedCase{"exp_is_the_function", "exp(x)", 1, std::exp(1.0)},
        TypedCase{"number_then_exp", "2exp(x)", 1, 2 * std::exp(1.0)},
        TypedCase{"scientific_times_variable", "1e-5*x", 3, 1e-5 * 3},
        TypedCase{"avogadro", "6.02E23", 0, 6.02E23},
        TypedCase{"exponent_with_plus", "2.5E+3", 0, 2500},
        TypedCase{"exponent_after_point", "5.e-1", 0, 0.5},
        TypedCase{"exponent_after_fraction", ".5e1", 0, 5},
        TypedCase{"digits_after_e", "2e3", 0, 2000},
        TypedCase{"e_alone_after_number", "2e", 0, 2 * kE},
        TypedCase{"e_then_sign_then_variable", "2e-x", 1, 2 * kE - 1},
        TypedCase{"scientific_then_variable", "2e-3x", 4, 2e-3 * 4},
        TypedCase{"exponent_too_large", "1e400", 0, kInfinity},
        TypedCase{"exponent_too_small", "1e-400", 0, 0},
        TypedCase{"smallest_subnormal", "4.9e-324", 0, 4.9e-324},
        TypedCase{"sign_after_times", "x*-x", 3, 3 * -3.0},
        TypedCase{"sign_after_divide", "2/-x", 4, 2 / -4.0},
        TypedCase{"plus_sign_after_times", "x*+x", 3, 9},
        TypedCase{"sign_then_function", "2*-sin(x)", 1, 2 * -std::sin(1.0)},
        TypedCase{"sign_then_bracket", "2/-(x+1)", 1, 2 / -(1.0 + 1)},
        TypedCase{"sign_after_comma", "pow(x,-1)", 4, 0.25},
        TypedCase{"mod_with_negative_divisor", "mod(7,-2)", 0, std::fmod(7.0, -2.0)},
        TypedCase{"plus_in_brackets", "(+x)", 3, 3},
        TypedCase{"sign_after_plus", "2+-4", 0, -2},
        TypedCase{"sign_after_minus", "2--4", 0, 6},
        TypedCase{"sign_after_minus_covers_product", "2--4*3", 0, 14},
        TypedCase{"sign_after_minus_covers_power", "2--x^2", 3, 11},
        TypedCase{"plus_sign_after_minus", "2-+x", 3, -1},
        TypedCase{"blanks_between_items", " 2 x ^ 2 - 3 * sin (x) ", 0.5,
                  2 * std::pow(0.5, 2) - 3 * std::sin(0.5)},
        TypedCase{"blank_keeps_the_exponent_apart", "1e -5", 0, kE - 5},
        TypedCase{"tab_between_items", "x\t+\t1", 2, 3},
        TypedCase{"all_together", "2x^2-3pi(x+1)e^-x", 0.5,
                  2 * std::pow(0.5, 2) - 3 * kPiValue * (0.5 + 1) * std::pow(kE, -0.5)},
        TypedCase{"taylor_series_of_e", "1+x+x^2/2+x^3/6+x^4/24", 1,
                  1 + 1.0 + std::pow(1.0, 2) / 2 + std::pow(1.0, 3) / 6 + std::pow(1.0, 4) / 24}),
    kCaseName);

// Failures of the new forms keep their codes.
TEST(TypedFormFailures, KeepTheirCodes) {
  // At x = 2 each text hits its failure: (x-2)^2 and -(x-2) are 0 as divisors, ln(0) fails,
  // sqrt(-2) fails, and x^2/0 divides by a literal zero.
  const std::pair<const char*, std::int32_t> kCases[] = {
      {"1/(x-2)^2", ExpressionParse::kDivisionByZero}, {"2/-(x-2)", ExpressionParse::kDivisionByZero},
      {"ln(x-2)pi", ExpressionParse::kLnOfNonPositive}, {"sqrt(-x)e", ExpressionParse::kSqrtOfNegative},
      {"x^2/0", ExpressionParse::kDivisionByZero}};
  // Structured binding over the pairs.
  for (const auto& [text, code] : kCases) {
    // A fresh object per text, so no refusal or postfix carries over.
    ExpressionParse parser;
    // The text is streamed into the message so a refusal names which one.
    ASSERT_TRUE(parser.SetExpression(text)) << text;
    // Output; its value is not checked here.
    double value = 0;
    // Every text is evaluated at 2, the point that makes each one fail.
    EXPECT_EQ(parser.EvaluateAt(2, value), code) << text;
  }
}

// A number with an exponent is the double nearest to it, as the C library's
// correctly rounded reading gives it.
TEST(ScientificNumbers, AreCorrectlyRounded) {
  // Mantissas longer than a double holds, exponents in the subnormal range, and mixed 'e' and 'E';
  // each must read to exactly the double strtod gives.
  const char* const kTexts[] = {"1e-5",
                                "6.02E23",
                                "2.2250738585072011e-308",
                                "2.2250738585072014E-308",
                                "1.7976931348623157e308",
                                "9007199254740993e0",
                                "0.30000000000000004441e0",
                                "123456789012345678901234567890e-10",
                                "7.0e-10",
                                "1.00000000000000011102230246251565404236316680908203125e0",
                                "5e-324",
                                "2.4703282292062328e-324"};
  // Each text is set and evaluated on its own object.
  for (const char* text : kTexts) {
    // A new object per text.
    ExpressionParse parser;
    // Each must be accepted as a plain number with an exponent.
    ASSERT_TRUE(parser.SetExpression(text)) << text;
    // Output.
    double value = 0;
    // x is irrelevant; these texts contain no x.
    ASSERT_EQ(parser.EvaluateAt(0, value), 0) << text;
    // strtod is the reference for correct rounding, and == demands the same bits.
    EXPECT_EQ(value, std::strtod(text, nullptr)) << text;
  }
}

// ---------------------------------------------------------------- refusals

struct RefusalCase {
  // Case label.
  const char* name;
  // Text that must be refused.
  const char* text;
  // Expected reason.
  ExpressionParse::RefusalReason reason;
  std::size_t position;
};

// Parameterised fixture over RefusalCase.
class Refusals : public testing::TestWithParam<RefusalCase> {};

// Checks both the static Validate with a Refusal out-parameter and the object's LastRefusal.
TEST_P(Refusals, SayWhyAndWhere) {
  // Reference to the case.
  const RefusalCase& c = GetParam();
  // Mutable copy for Validate.
  std::string text = c.text;
  // Filled by Validate on refusal.
  ExpressionParse::Refusal refusal;
  // Second argument receives the reason and position.
  EXPECT_FALSE(ExpressionParse::Validate(text, &refusal));
  // Refusal never rewrites the text, even when brackets were already seen.
  EXPECT_EQ(text, c.text) << "a refused text stays as it was";
  // The reason must match the table.
  EXPECT_EQ(refusal.reason, c.reason);
  // The position must match the table.
  EXPECT_EQ(refusal.position, c.position);

  // The object route must refuse the same text for the same reason.
  ExpressionParse parser;
  // Refused by SetExpression as well.
  EXPECT_FALSE(parser.SetExpression(c.text));
  // Only the reason is compared here; the position was checked through the static call.
  EXPECT_EQ(parser.LastRefusal().reason, c.reason);
  // Output for the evaluation that must not happen.
  double value = 0;
  // After a refusal nothing remains to evaluate, so EvaluateAt reports kMalformed.
  EXPECT_EQ(parser.EvaluateAt(1, value), ExpressionParse::kMalformed);
}

using Reason = ExpressionParse::RefusalReason;

// Positions are 1-based characters. An unclosed bracket is reported at its opening bracket, the
// innermost one in "(x+sin(1", which is 7. An unopened or mismatched one is reported at the
// closer, and an empty argument at the closing bracket or comma after it. A multi-byte character
// counts as one character: "x*(1+2)" has seven characters, so the following wide bracket is the
// eighth.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    testing::Values(
        RefusalCase{"unclosed_bracket", "(x+1", Reason::kUnmatchedBracket, 1},
        RefusalCase{"innermost_unclosed_bracket", "(x+sin(1", Reason::kUnmatchedBracket, 7},
        RefusalCase{"unopened_bracket", "x+1)", Reason::kUnmatchedBracket, 4},
        RefusalCase{"mismatched_kind", "(1+2]", Reason::kUnmatchedBracket, 5},
        RefusalCase{"function_never_closed", "sin(", Reason::kUnmatchedBracket, 4},
        RefusalCase{"percent", "50%", Reason::kUnknownCharacter, 3},
        RefusalCase{"typed_end_mark", "1#2", Reason::kUnknownCharacter, 2},
        RefusalCase{"unknown_word", "2*foo(1)", Reason::kUnknownWord, 3},
        RefusalCase{"upper_case_keyword", "SIN(1)", Reason::kUnknownWord, 1},
        RefusalCase{"upper_case_e_alone", "2E", Reason::kUnknownWord, 2},
        RefusalCase{"letters_after_keyword", "2+eps", Reason::kUnknownWord, 4},
        RefusalCase{"two_operators", "x*/x", Reason::kOperatorPair, 3},
        RefusalCase{"product_after_minus", "1-*2", Reason::kOperatorPair, 3},
        RefusalCase{"three_signs", "1-+-2", Reason::kOperatorPair, 4},
        RefusalCase{"blank_inside_a_number", "1 2", Reason::kDigitAfterOperand, 3},
        RefusalCase{"two_signs", "x*-+x", Reason::kOperatorPair, 4},
        RefusalCase{"product_after_sign", "-*2", Reason::kOperatorPair, 2},
        RefusalCase{"function_without_bracket", "2+sin x", Reason::kFunctionWithoutBracket, 3},
        RefusalCase{"function_then_digit", "sqrt2", Reason::kFunctionWithoutBracket, 1},
        RefusalCase{"keyword_at_end", "cosh", Reason::kFunctionWithoutBracket, 1},
        RefusalCase{"trailing_operator", "2+", Reason::kMissingOperand, 2},
        RefusalCase{"trailing_sign", "2*-", Reason::kMissingOperand, 3},
        RefusalCase{"leading_times", "*2", Reason::kMissingOperand, 1},
        RefusalCase{"power_after_bracket", "(^2)", Reason::kMissingOperand, 2},
        RefusalCase{"empty_brackets", "()", Reason::kMissingOperand, 2},
        RefusalCase{"empty_nested_brackets", "{[()]}", Reason::kMissingOperand, 4},
        RefusalCase{"function_without_argument", "sin()", Reason::kMissingOperand, 5},
        RefusalCase{"operator_before_bracket", "(x+)", Reason::kMissingOperand, 4},
        RefusalCase{"empty_second_argument", "pow(2,)", Reason::kMissingOperand, 7},
        RefusalCase{"empty_first_argument", "mod(,2)", Reason::kMissingOperand, 5},
        RefusalCase{"comma_outside_brackets", "1,2", Reason::kMisplacedComma, 2},
        RefusalCase{"comma_in_plain_bracket", "(1,2)", Reason::kMisplacedComma, 3},
        RefusalCase{"comma_in_one_argument_function", "sin(1,2)", Reason::kMisplacedComma, 6},
        RefusalCase{"third_argument", "pow(1,2,3)", Reason::kMisplacedComma, 8},
        RefusalCase{"comma_in_inner_bracket", "pow((1,2))", Reason::kMisplacedComma, 7},
        RefusalCase{"one_argument_for_pow", "pow(2)", Reason::kMissingArgument, 6},
        RefusalCase{"one_argument_for_mod", "mod(x+1)", Reason::kMissingArgument, 8},
        RefusalCase{"digit_after_variable", "x2", Reason::kDigitAfterOperand, 2},
        RefusalCase{"digit_after_constant", "pi2", Reason::kDigitAfterOperand, 3},
        RefusalCase{"digit_after_bracket", "(x+1)2", Reason::kDigitAfterOperand, 6},
        RefusalCase{"number_after_exponent", "1e5.5", Reason::kDigitAfterOperand, 4},
        RefusalCase{"exponent_after_two_points", "1.2.3e4", Reason::kMalformedNumber, 4},
        RefusalCase{"two_points", "1.2.3", Reason::kMalformedNumber, 4},
        RefusalCase{"points_in_a_row", "x+1..2", Reason::kMalformedNumber, 5},
        RefusalCase{"lone_point", ".", Reason::kPointWithoutDigits, 1},
        RefusalCase{"point_between_operators", "2*.+1", Reason::kPointWithoutDigits, 3},
        RefusalCase{"point_before_exponent", ".e5", Reason::kPointWithoutDigits, 1},
        // Positions count characters as typed, not bytes.
        RefusalCase{"after_chinese_characters", "\xe4\xb8\xad\xe6\x96\x87+x)",
                    Reason::kUnknownCharacter, 1},
        RefusalCase{"full_width_digit", "1+\xef\xbc\x92", Reason::kUnknownCharacter, 3},
        RefusalCase{"full_width_bracket_later", "x*(1+2)\xef\xbc\x89", Reason::kUnknownCharacter,
                    8},
        RefusalCase{"bracket_after_double_byte_text", "(\xc3\xa9", Reason::kUnknownCharacter, 2},
        RefusalCase{"control_character", "1\x01", Reason::kUnknownCharacter, 2}),
    kCaseName);

// RefusalText prefixes the 1-based position and follows it with the reason's wording.
TEST(RefusalText, NamesThePositionAndTheReason) {
  // Expected wording for an unmatched bracket at the fifth character.
  EXPECT_EQ(ExpressionParse::RefusalText({Reason::kUnmatchedBracket, 5}), "第5个字符：括号不匹配");
  // A two-digit position is written out in full.
  EXPECT_EQ(ExpressionParse::RefusalText({Reason::kMissingOperand, 12}), "第12个字符：缺少运算数");
  // kNone gives an empty string, which callers can use to test for "no refusal".
  EXPECT_EQ(ExpressionParse::RefusalText({Reason::kNone, 0}), "");

  // One object reused, so LastRefusal must follow each SetExpression call.
  ExpressionParse parser;
  // Text that starts with multi-byte characters.
  EXPECT_FALSE(parser.SetExpression("中文x*/x"));
  // The first multi-byte character is the first character, so the position reads 1.
  EXPECT_EQ(ExpressionParse::RefusalText(parser.LastRefusal()), "第1个字符：不认识的字符");
  // A refusal for an operator pair replaces the earlier one.
  EXPECT_FALSE(parser.SetExpression("x*/x"));
  // The '/' at character 3 is named, with the operator-pair wording.
  EXPECT_EQ(ExpressionParse::RefusalText(parser.LastRefusal()), "第3个字符：两个运算符连在一起");
  // An accepted text follows two refusals.
  EXPECT_TRUE(parser.SetExpression("x"));
  // Acceptance resets LastRefusal to kNone rather than keeping the older reason.
  EXPECT_EQ(parser.LastRefusal().reason, Reason::kNone) << "acceptance clears the refusal";
}

// Every reason has its own text.
TEST(RefusalText, EveryReasonIsWorded) {
  // Wordings gathered so far, checked pairwise for duplicates.
  std::vector<std::string> texts;
  // Walks every reason from 1 to kMalformedNumber; this assumes the reasons are numbered without
  // gaps and kMalformedNumber is the last, with 0 (kNone) left out.
  for (int reason = 1; reason <= static_cast<int>(Reason::kMalformedNumber); ++reason) {
    // Position 1 for every reason, so the texts differ only in their wording.
    const std::string text = ExpressionParse::RefusalText({static_cast<Reason>(reason), 1});
    // Longer than the bare position prefix, so some wording follows it.
    ASSERT_GT(text.size(), std::string("第1个字符：").size()) << reason;
    // No two reasons may share a wording.
    for (const std::string& other : texts) EXPECT_NE(text, other);
    // Kept for the comparisons with later reasons.
    texts.push_back(text);
  }
}

// ------------------------------------------------------ values kept to the bit

// Texts accepted before signs after operators, powers, constants, exponents
// and implied products existed, with their values as that evaluator gave
// them, bit for bit, at five points (codes other than 0 are failures).
struct LegacyCase {
  // A text from the earlier accepted set.
  const char* text;
  // One code per entry of kLegacyPoints, in the same order.
  std::int32_t codes[5];
  // Raw IEEE-754 bit patterns of the expected values, read only where the code at the same index
  // is 0.
  std::uint64_t bits[5];
};

// The five points every legacy text is evaluated at; index i here matches index i in codes and
// bits.
const double kLegacyPoints[] = {-2.5, -0.3, 0.7, 1, 3.25};

// Rows whose value failed carry zero bits that are never read; for example ln(x) has codes 6 at
// the two negative points and 0 at the others.
const LegacyCase kLegacyCases[] = {
    {"3*exp(x)*tan(x)/(8+log(x))",
     {7, 7, 0, 0, 0},
     {0x0000000000000000, 0x0000000000000000, 0x3fe4c17d22558adb, 0x3ff9669d5d872c17, 0x3fefa8258dd5ff6b}},
    {"2(3+4)",
     {0, 0, 0, 0, 0},
     {0x402c000000000000, 0x402c000000000000, 0x402c000000000000, 0x402c000000000000, 0x402c000000000000}},
    {"10(2)",
     {0, 0, 0, 0, 0},
     {0x4034000000000000, 0x4034000000000000, 0x4034000000000000, 0x4034000000000000, 0x4034000000000000}},
    {"2sin(x)",
     {0, 0, 0, 0, 0},
     {0xbff326af0dcfcab1, 0xbfe2e9cd95baba33, 0x3ff49d6e694619b8, 0x3ffaed548f090cee, 0xbfcbb2ad2464a48c}},
    {"2pow(2,x)",
     {0, 0, 0, 0, 0},
     {0x3fd6a09e667f3bcd, 0x3ff9fdf8bcce533e, 0x4009fdf8bcce533d, 0x4010000000000000, 0x403306fe0a31b715}},
    {"cosh(x)",
     {0, 0, 0, 0, 0},
     {0x40188776e4b30aa3, 0x3ff0b9b4e0b6ec4c, 0x3ff4152c1862342f, 0x3ff8b07551d9f550, 0x4029d440d2c3a213}},
    {"cos(x)",
     {0, 0, 0, 0, 0},
     {0xbfe9a2f7ef858b7d, 0x3fee921dd42f09ba, 0x3fe87996529f9d93, 0x3fe14a280fb5068c, 0xbfefcfe909d7f7f8}},
    {"sinh(x)",
     {0, 0, 0, 0, 0},
     {0xc0183368cdb0b6d3, 0xbfd37d42af54b926, 0x3fe8465153d5bdbc, 0x3ff2cd9fc44eb982, 0x4029c0669c3e8083}},
    {"tanh(x)",
     {0, 0, 0, 0, 0},
     {0xbfef9258260a71c2, 0xbfd2a4dda7d914fa, 0x3fe356fb17af2e92, 0x3fe85efab514f394, 0x3fefe76795d353a0}},
    {"cot(x)",
     {0, 0, 0, 0, 0},
     {0x3ff56b1a4cbeafe4, 0xc009dca092b2aa04, 0x3ff2fef14a96d5da, 0x3fe48c05d04e1cfd, 0x402260693f3ebc58}},
    {"acot(x)",
     {0, 0, 0, 0, 0},
     {0x400616b466d73d60, 0x3ffdcbc9edcbd8da, 0x3feeb8e57b0c8583, 0x3fe921fb54442d18, 0x3fd31a9b43436de0}},
    {"abs(x)",
     {0, 0, 0, 0, 0},
     {0x4004000000000000, 0x3fd3333333333333, 0x3fe6666666666666, 0x3ff0000000000000, 0x400a000000000000}},
    {"acos(x/4)",
     {0, 0, 0, 0, 0},
     {0x4001f7a90695ca90, 0x3ffa557871c5485d, 0x3ff65178c32d1f17, 0x3ff51700e0c14b25, 0x3fe3ea71520cf3d4}},
    {"asin(x/4)",
     {0, 0, 0, 0, 0},
     {0xbfe59aad71ced00f, 0xbfb337d1d811b44c, 0x3fc6841488b8700c, 0x3fd02be9ce0b87cd, 0x3fee5985567b665d}},
    {"atan(x)",
     {0, 0, 0, 0, 0},
     {0xbff30b6d796a4da8, 0xbfd2a73a661eaf06, 0x3fe38b112d7bd4ad, 0x3fe921fb54442d18, 0x3ff45b54837351a0}},
    {"exp(x)",
     {0, 0, 0, 0, 0},
     {0x3fb50385c094f425, 0x3fe7b4c869c37c05, 0x40001c2a61268987, 0x4005bf0a8b145769, 0x4039ca53b781114b}},
    {"floor(x)",
     {0, 0, 0, 0, 0},
     {0xc008000000000000, 0xbff0000000000000, 0x0000000000000000, 0x3ff0000000000000, 0x4008000000000000}},
    {"ln(x)",
     {6, 6, 0, 0, 0},
     {0x0000000000000000, 0x0000000000000000, 0xbfd6d3c324e13f50, 0x0000000000000000, 0x3ff2dbc55768deb3}},
    {"log(x)",
     {7, 7, 0, 0, 0},
     {0x0000000000000000, 0x0000000000000000, 0xbfc3d3d3d21ccf04, 0x0000000000000000, 0x3fe0615936d8aaa0}},
    {"sin(x)",
     {0, 0, 0, 0, 0},
     {0xbfe326af0dcfcab1, 0xbfd2e9cd95baba33, 0x3fe49d6e694619b8, 0x3feaed548f090cee, 0xbfbbb2ad2464a48c}},
    {"sqrt(x)",
     {8, 8, 0, 0, 0},
     {0x0000000000000000, 0x0000000000000000, 0x3feac5eb3f7ab2f8, 0x3ff0000000000000, 0x3ffcd82b446159f3}},
    {"tan(x)",
     {0, 0, 0, 0, 0},
     {0x3fe7e79b4e00bb15, 0xbfd3cc2a44e29998, 0x3feaf406c2fc78ae, 0x3ff8eb245cbee3a6, 0x3fbbdc8bf445936c}},
    {"[1+{2*x}]",
     {0, 0, 0, 0, 0},
     {0xc010000000000000, 0x3fd999999999999a, 0x4003333333333333, 0x4008000000000000, 0x401e000000000000}},
    {"-2+x",
     {0, 0, 0, 0, 0},
     {0xc012000000000000, 0xc002666666666666, 0xbff4cccccccccccd, 0xbff0000000000000, 0x3ff4000000000000}},
    {"-(x)",
     {0, 0, 0, 0, 0},
     {0x4004000000000000, 0x3fd3333333333333, 0xbfe6666666666666, 0xbff0000000000000, 0xc00a000000000000}},
    {"(-x)",
     {0, 0, 0, 0, 0},
     {0x4004000000000000, 0x3fd3333333333333, 0xbfe6666666666666, 0xbff0000000000000, 0xc00a000000000000}},
    {"-2*x+4",
     {0, 0, 0, 0, 0},
     {0x4022000000000000, 0x4012666666666666, 0x4004cccccccccccd, 0x4000000000000000, 0xc004000000000000}},
    {"-sin(x)",
     {0, 0, 0, 0, 0},
     {0x3fe326af0dcfcab1, 0x3fd2e9cd95baba33, 0xbfe49d6e694619b8, 0xbfeaed548f090cee, 0x3fbbb2ad2464a48c}},
    {"2-(-x)",
     {0, 0, 0, 0, 0},
     {0xbfe0000000000000, 0x3ffb333333333333, 0x400599999999999a, 0x4008000000000000, 0x4015000000000000}},
    {"8/x/2",
     {0, 0, 0, 0, 0},
     {0xbff999999999999a, 0xc02aaaaaaaaaaaab, 0x4016db6db6db6db7, 0x4010000000000000, 0x3ff3b13b13b13b14}},
    {"8-x-2",
     {0, 0, 0, 0, 0},
     {0x4021000000000000, 0x4019333333333334, 0x4015333333333333, 0x4014000000000000, 0x4006000000000000}},
    {"pow(x,3)",
     {0, 0, 0, 0, 0},
     {0xc02f400000000000, 0xbf9ba5e353f7ced8, 0x3fd5f3b645a1cabf, 0x3ff0000000000000, 0x40412a0000000000}},
    {"pow(x+1,1/2)",
     {0, 0, 0, 0, 0},
     {0xfff8000000000000, 0x3feac5eb3f7ab2f8, 0x3ff4dc87d61451da, 0x3ff6a09e667f3bcd, 0x40007e0f66afed07}},
    {"mod(7,x)",
     {0, 0, 0, 0, 0},
     {0x4000000000000000, 0x3fb99999999999ac, 0x3cc0000000000000, 0x0000000000000000, 0x3fe0000000000000}},
    {"mod(-7,x)",
     {0, 0, 0, 0, 0},
     {0xc000000000000000, 0xbfb99999999999ac, 0xbcc0000000000000, 0x8000000000000000, 0xbfe0000000000000}},
    {"5",
     {0, 0, 0, 0, 0},
     {0x4014000000000000, 0x4014000000000000, 0x4014000000000000, 0x4014000000000000, 0x4014000000000000}},
    {"exp(1000*x)",
     {0, 0, 0, 0, 0},
     {0x0000000000000000, 0x24e245639c3a49f7, 0x7f0d945df4f8ec8e, 0x7ff0000000000000, 0x7ff0000000000000}},
    {"pow(-8,x)",
     {0, 0, 0, 0, 0},
     {0xfff8000000000000, 0xfff8000000000000, 0xfff8000000000000, 0xc020000000000000, 0xfff8000000000000}},
    {"1/(x-x)",
     {1, 1, 1, 1, 1},
     {0x0000000000000000, 0x0000000000000000, 0x0000000000000000, 0x0000000000000000, 0x0000000000000000}},
    {"x*x+2*x+1",
     {0, 0, 0, 0, 0},
     {0x4002000000000000, 0x3fdf5c28f5c28f5c, 0x40071eb851eb851e, 0x4010000000000000, 0x4032100000000000}},
    {"1+x+x*x/2+x*x*x/6+x*x*x*x/24+x*x*x*x*x/120",
     {0, 0, 0, 0, 0},
     {0xbfc52aaaaaaaaaa4, 0x3fe7b4c660a20147, 0x40001bcb54b5f325, 0x4005bbbbbbbbbbbb, 0x4036ec3c44444445}},
    {"sin(x)+sin(2*x)+sin(3*x)+sin(4*x)+sin(5*x)+sin(6*x)+sin(7*x)+sin(8*x)+sin(9*x)+sin(10*x)",
     {0, 0, 0, 0, 0},
     {0x3fb0911e724da2ee, 0xc01a9dbda3a26dad, 0x3fe54c7d7dc19f54, 0x3ff6943a41ee07a1, 0x3fdb5c1699f12aff}},
    {"3.14159265358979*x",
     {0, 0, 0, 0, 0},
     {0xc01f6a7a29553855, 0xbfee28c731eb6947, 0x400197c987c952bf, 0x400921fb54442d11, 0x40246b9c3477649e}},
    {"0.1+0.2*x",
     {0, 0, 0, 0, 0},
     {0xbfd999999999999a, 0x3fa47ae147ae147c, 0x3fceb851eb851eb8, 0x3fd3333333333334, 0x3fe8000000000000}},
    {"6/2(x)",
     {0, 0, 0, 0, 0},
     {0xc01e000000000000, 0xbfeccccccccccccc, 0x4000cccccccccccc, 0x4008000000000000, 0x4023800000000000}},
    {"-x/3*7",
     {0, 0, 0, 0, 0},
     {0x4017555555555556, 0x3fe6666666666666, 0xbffa222222222221, 0xc002aaaaaaaaaaaa, 0xc01e555555555555}},
    {"sqrt(abs(x))/(1+x*x)",
     {0, 0, 0, 0, 0},
     {0x3fcbea4fb3b326fa, 0x3fe014762e3f980a, 0x3fe1f7f2128cc3b6, 0x3fe0000000000000, 0x3fc3f50bf26cdec1}},
    {"mod(x*7.5,0.3)-floor(x/0.7)",
     {0, 0, 0, 0, 0},
     {0x400ecccccccccccb, 0x3feb333333333332, 0xbfeb333333333332, 0xbfeffffffffffffe, 0xc00f666666666664}},
    {"pow(x,-2)",
     {0, 0, 0, 0, 0},
     {0x3fc47ae147ae147b, 0x402638e38e38e38f, 0x40005397829cbc15, 0x3ff0000000000000, 0x3fb83c977ab2bedd}},
    {"pow(2,-x*3)",
     {0, 0, 0, 0, 0},
     {0x4066a09e667f3bcd, 0x3ffddb680117ab12, 0x3fcddb680117ab14, 0x3fc0000000000000, 0x3f5306fe0a31b715}},
    {"-(x+1)*(x-1)",
     {0, 0, 0, 0, 0},
     {0xc015000000000000, 0x3fed1eb851eb851e, 0x3fe051eb851eb852, 0x8000000000000000, 0xc023200000000000}},
    {"exp(-x*x)",
     {0, 0, 0, 0, 0},
     {0x3f5fa0e9586aebc7, 0x3fed3eec9cf11a26, 0x3fe39aa2aaf607f6, 0x3fd78b56362cef38, 0x3efb1fea4fbb871a}},
    {"1/(1+x*x)",
     {0, 0, 0, 0, 0},
     {0x3fc1a7b9611a7b96, 0x3fed5b98a919d5b9, 0x3fe579fc90527845, 0x3fe0000000000000, 0x3fb623fa77016240}},
    {"x-x-x-x",
     {0, 0, 0, 0, 0},
     {0x4014000000000000, 0x3fe3333333333333, 0xbff6666666666666, 0xc000000000000000, 0xc01a000000000000}},
    {"100000000000000000000*x",
     {0, 0, 0, 0, 0},
     {0xc42b1ae4d6e2ef50, 0xc3fa055690d9db80, 0x440e5b8fa8fe2abf, 0x4415af1d78b58c40, 0x44319e47f21381f4}},
    {"0.000000000000000000001+x",
     {0, 0, 0, 0, 0},
     {0xc004000000000000, 0xbfd3333333333333, 0x3fe6666666666666, 0x3ff0000000000000, 0x400a000000000000}},
    {"ln(abs(x)+1)*log(abs(x)+2)",
     {0, 0, 0, 0, 0},
     {0x3fea2fae5d2080ed, 0x3fb84ba895c88c46, 0x3fcd4c645c15fb51, 0x3fd52a704e700ced, 0x3ff0ac14f32988e0}},
    {"-pow(x,2)",
     {0, 0, 0, 0, 0},
     {0xc019000000000000, 0xbfb70a3d70a3d70a, 0xbfdf5c28f5c28f5b, 0xbff0000000000000, 0xc025200000000000}},
    {"acos(sin(x))",
     {0, 0, 0, 0, 0},
     {0x4001b2f8fe6643a5, 0x3ffdeec82110f9e5, 0x3febdd904221f3cb, 0x3fe243f6a8885a31, 0x3ffade04abbbd2e8}},
};

// Every legacy text must keep its code and its exact bits at all five points.
TEST(LegacyValues, KeepEveryBit) {
  // One object per text, set once and evaluated at each point.
  for (const LegacyCase& c : kLegacyCases) {
    // A new object per text.
    ExpressionParse parser;
    // Each legacy text must still be accepted.
    ASSERT_TRUE(parser.SetExpression(c.text)) << c.text;
    // One pass per point in kLegacyPoints.
    for (int i = 0; i < 5; ++i) {
      // Names the text and point in any failure below.
      SCOPED_TRACE(std::string(c.text) + " at x = " + std::to_string(kLegacyPoints[i]));
      // Output.
      double value = 0;
      // ASSERT, since the bits mean nothing if the code differs.
      ASSERT_EQ(parser.EvaluateAt(kLegacyPoints[i], value), c.codes[i]);
      // Failed points have no value to compare.
      if (c.codes[i] != 0) continue;
      // Holds the value's bit pattern.
      std::uint64_t bits = 0;
      // Copying the bytes gives the bit pattern; comparing bits separates -0.0 from 0.0 and one
      // NaN pattern from another, which == cannot.
      std::memcpy(&bits, &value, sizeof bits);
      // The value is printed too, for readability when the bits differ.
      EXPECT_EQ(bits, c.bits[i]) << value;
    }
  }
}

// EvaluatePostfix fed hand-built token lists rather than ToPostfix output.
TEST(EvaluatePostfix, EmptyListsAndForeignTokensAreMalformed) {
  // Output shared by the calls below.
  double value = 0;
  // An empty list has nothing to evaluate and yields -1.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({}, value), -1);

  // A list with only the end mark.
  Token end;
  // Operator kind carrying the end mark.
  end.kind = TokenKind::Operator;
  // '#' is the end mark.
  end.op = '#';
  // With no operand before it, the list is malformed.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({end}, value), -1);

  // Only value is set; the test expects the default kind to read as a number.
  Token one;
  // The number 1.
  one.value = 1;
  // Without '#', the list ends where it ends.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({one}, value), 0) << "the end mark is optional";
  // The single number becomes the result.
  EXPECT_EQ(value, 1);

  // '(' never belongs in postfix.
  Token bracket = end;
  // Copy of the end-mark token with a different operator.
  bracket.op = '(';
  // The bracket makes the list malformed.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({one, bracket, end}, value), -1);
  // A function token.
  Token unknownFunction;
  // Function kind.
  unknownFunction.kind = TokenKind::Function;
  // 20 is one past the last function number 19, as the Render table shows.
  unknownFunction.function = 20;
  // An unknown function makes the list malformed.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({one, unknownFunction, end}, value), -1);
  // A token with a kind outside the enumeration.
  Token unknownKind;
  // 3 lies beyond the three kinds used here.
  unknownKind.kind = static_cast<TokenKind>(3);
  // An unknown kind makes the list malformed.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({one, unknownKind, end}, value), -1);
  // Tokens after the end mark are not read.
  EXPECT_EQ(ExpressionParse::EvaluatePostfix({one, end, bracket}, value), 0);
}

// The object's state before and after SetExpression calls.
TEST(ExpressionParseObject, EvaluatesNothingWithoutAnAcceptedExpression) {
  // A new object that has accepted nothing.
  ExpressionParse parser;
  // Sentinel that must survive both -1 results.
  double value = 3;
  // A new object has no expression, so it answers -1 and leaves value alone.
  EXPECT_EQ(parser.EvaluateAt(1, value), -1);
  // Accepted text.
  EXPECT_TRUE(parser.SetExpression("x+1"));
  // WorkingCopy is the rewritten text with the end mark.
  EXPECT_EQ(parser.WorkingCopy(), "x+1#");
  // The blank between '+' and '*' does not keep them from forming an operator pair, so the text is
  // refused.
  EXPECT_FALSE(parser.SetExpression("x +*1"));
  // A refusal discards the previously accepted expression too.
  EXPECT_EQ(parser.EvaluateAt(1, value), -1) << "the refused text replaces the accepted one";
  // The sentinel was left in place by both failed evaluations.
  EXPECT_EQ(value, 3);
}

// Converting once and putting each new x in place gives the same values as
// converting anew for every x.
TEST(ExpressionParseObject, ConvertingOnceEqualsConvertingPerPoint) {
  // Mixes x-dependent parts, constant parts, a two-argument keyword and an implied product; log(x)
  // fails for x <= 0, so some points give code 7.
  const std::string expression = "3*exp(x)*tan(x)/(8+log(x))+pow(x,x)-mod(x,0.3)*2(x+1)";
  // Set once.
  ExpressionParse parser;
  // Conversion happens once, inside SetExpression.
  ASSERT_TRUE(parser.SetExpression(expression));
  // Copy for the per-point route.
  std::string validated = expression;
  // Validated once, then converted anew at each point.
  ASSERT_TRUE(ExpressionParse::Validate(validated));
  // Fixed seed, so the 1000 points are the same on every run.
  std::mt19937 random(3);
  // Covers negative, zero-crossing and positive x.
  std::uniform_real_distribution<double> point(-2, 5);
  // 1000 points.
  for (int i = 0; i < 1000; ++i) {
    // Next random point.
    const double x = point(random);
    // Outputs of the two routes.
    double once = 0, anew = 0;
    // Code from the converted-once route.
    const std::int32_t code = parser.EvaluateAt(x, once);
    // The codes must agree at every point, failures included.
    EXPECT_EQ(code,
              ExpressionParse::EvaluatePostfix(ExpressionParse::ToPostfix(validated, x), anew));
    // Values compared only when evaluation succeeded.
    if (code == 0) {
      // Same, so NaN from pow(x,x) at a negative x still matches.
      EXPECT_TRUE(Same(once, anew)) << "x = " << x;
    }
  }
}

// ---------------------------------------------------- random valid expressions

struct Generated {
  // Expression text ready for SetExpression.
  std::string text;
  // Value computed directly in C++, in the order the operators apply.
  double value;
};

// Builds a random expression and computes its value directly, in the order
// the operators apply. Every composite part is bracketed; the arguments of
// functions with a restricted domain are shaped to stay inside it.
class ExpressionGenerator {
 public:
  // Each generator gets its own seed and a fixed x that the factors use.
  ExpressionGenerator(unsigned seed, double x) : random_(seed), x_(x) {}

  // Recurses at most depth levels; at each level a leaf is returned with probability 1/4,
  // otherwise one of 16 shapes built from a smaller expression. Case 15 falls through to
  // OneArgument.
  Generated Make(int depth) {
    // At depth 0 a factor is forced, which bounds the recursion.
    if (depth == 0 || Pick(4) == 0) return Factor();
    // The left operand is built first; the second operand, where there is one, comes from a
    // separate Make call.
    const Generated a = Make(depth - 1);
    // Sixteen shapes numbered 0 to 15.
    switch (Pick(16)) {
      // Each binary shape is wrapped in brackets, so the parser's precedence cannot change the
      // reference value.
      case 0: return Binary(a, Make(depth - 1), '+');
      // A bracketed difference of two generated parts.
      case 1: return Binary(a, Make(depth - 1), '-');
      // A bracketed product of two generated parts.
      case 2: return Binary(a, Make(depth - 1), '*');
      // Bracketed quotient with a divisor kept away from zero.
      case 3: {
        // Expression whose absolute value feeds the divisor.
        const Generated b = Make(depth - 1);
        // The divisor abs(b)+1 is at least 1, so code 1 can never arise.
        return {"(" + a.text + "/(abs(" + b.text + ")+1))", a.value / (std::fabs(b.value) + 1)};
      }
      // Unary minus of a bracket, itself bracketed.
      case 4: return {"(-(" + a.text + "))", -a.value};
      // The implied product "3(...)" of a number and a bracket.
      case 5: return {"(3(" + a.text + "))", 3 * a.value};
      // The implied product "2sin(...)" of a number and a keyword.
      case 6: return {"(2sin(" + a.text + "))", 2 * std::sin(a.value)};
      // mod with a divisor kept away from zero.
      case 7: {
        // Expression whose absolute value feeds the divisor.
        const Generated b = Make(depth - 1);
        // The divisor abs(b)+1 is at least 1, so mod never reports code 5.
        return {"mod(" + a.text + ",abs(" + b.text + ")+1)",
                std::fmod(a.value, std::fabs(b.value) + 1)};
      }
      // pow with unrestricted arguments.
      case 8: {
        // Second argument of pow.
        const Generated b = Make(depth - 1);
        // No domain limit: a negative base with a fractional exponent gives NaN, which the engine
        // reports as success, and Same matches NaN with NaN.
        return {"pow(" + a.text + "," + b.text + ")", std::pow(a.value, b.value)};
      }
      // sin keeps the acos argument within [-1, 1], so code 2 never arises.
      case 9: return {"acos(sin(" + a.text + "))", std::acos(std::sin(a.value))};
      // cos keeps the asin argument within [-1, 1].
      case 10: return {"asin(cos(" + a.text + "))", std::asin(std::cos(a.value))};
      // The argument abs(a)+1 is at least 1, so ln is positive-valued and defined.
      case 11: return {"ln(abs(" + a.text + ")+1)", std::log(std::fabs(a.value) + 1)};
      // The same bound keeps log defined.
      case 12: return {"log(abs(" + a.text + ")+1)", std::log10(std::fabs(a.value) + 1)};
      // abs keeps the sqrt argument non-negative.
      case 13: return {"sqrt(abs(" + a.text + "))", std::sqrt(std::fabs(a.value))};
      // The argument abs(a)+1 is at least 1, which keeps it away from cot(0).
      case 14: return {"cot(abs(" + a.text + ")+1)", 1 / std::tan(std::fabs(a.value) + 1)};
      // Case 15: a one-argument function defined for every real.
      default: return OneArgument(a);
    }
  }

  // A flat chain such as -a*b+c/d-e*f: products and quotients first, then
  // sums and differences, each from the left; a leading minus negates the
  // first product.
  Generated Chain(int terms) {
    // Accumulates text and value term by term.
    Generated result{"", 0};
    // Half the chains start with a leading minus.
    const bool negate = Pick(2) == 0;
    // The minus is written before the first factor.
    if (negate) result.text = "-";
    // terms sums or differences, each a run of products and quotients.
    for (int t = 0; t < terms; ++t) {
      // Drawn for every term; the first term's sign is drawn but not used.
      const char sign = Pick(2) ? '+' : '-';
      // Only terms after the first are joined by a sign.
      if (t > 0) result.text += sign;
      // First factor of the term.
      Generated term = Factor();
      // Appended before its following factors.
      result.text += term.text;
      // Zero to two extra factors per term.
      for (int f = Pick(3); f > 0; --f) {
        // Next factor.
        const Generated factor = Factor();
        // Each extra factor is multiplied or divided with equal chance.
        const char op = Pick(2) ? '*' : '/';
        // char + std::string concatenates, e.g. '/' and "4.05" give "/4.05".
        result.text += op + factor.text;
        // Folded from the left, like the parser's equal-precedence grouping: a/b*c is (a/b)*c.
        // Divisors are numbers of at least 1 or x, and the test keeps x away from 0.
        term.value = op == '*' ? term.value * factor.value : term.value / factor.value;
      }
      // The leading minus negates the first product as a whole, matching a unary minus that covers
      // the product: "-2*3+4" is -(2*3)+4.
      if (t == 0) result.value = negate ? -term.value : term.value;
      else result.value = sign == '+' ? result.value + term.value : result.value - term.value;
    }
    // Finished chain.
    return result;
  }

 private:
  // A fresh distribution per call over 0 to n-1, drawing from the generator's own engine.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // A positive number or x.
  Generated Factor() {
    // One time in three the factor is x.
    if (Pick(3) == 0) return {"x", x_};
    // Otherwise a whole number from 1 to 99.
    std::string text = std::to_string(1 + Pick(99));
    // Half the numbers get two decimals with a non-zero last digit, e.g. "37.05".
    if (Pick(2)) text += "." + std::to_string(Pick(10)) + std::to_string(1 + Pick(9));
    // strtod gives the reference, so the parser must round the same text to the same double.
    return {text, std::strtod(text.c_str(), nullptr)};
  }

  // Bracketed binary operation for '+', '-' or '*'.
  static Generated Binary(const Generated& a, const Generated& b, char op) {
    // Computes the value for the chosen operator.
    const double value = op == '+' ? a.value + b.value : op == '-' ? a.value - b.value
                                                                   : a.value * b.value;
    // The brackets make the text's grouping match the computed value.
    return {"(" + a.text + op + b.text + ")", value};
  }

  // Wraps a in a one-argument function with no domain limit.
  Generated OneArgument(const Generated& a) {
    // Pairs a keyword with its direct computation.
    struct Function {
      // Keyword as typed.
      const char* name;
      // Plain function pointer; the non-capturing lambdas below convert to it.
      double (*apply)(double);
    };
    // Eleven functions, each defined for every finite argument.
    static const Function kFunctions[] = {
        {"abs", [](double v) { return std::fabs(v); }},
        {"atan", [](double v) { return std::atan(v); }},
        {"acot", [](double v) { return std::numbers::pi / 2 - std::atan(v); }},
        {"cos", [](double v) { return std::cos(v); }},
        {"cosh", [](double v) { return std::cosh(v); }},
        {"exp", [](double v) { return std::exp(v); }},
        {"floor", [](double v) { return std::floor(v); }},
        {"sin", [](double v) { return std::sin(v); }},
        {"sinh", [](double v) { return std::sinh(v); }},
        {"tan", [](double v) { return std::tan(v); }},
        {"tanh", [](double v) { return std::tanh(v); }},
    };
    // Picks one entry uniformly.
    const Function& f = kFunctions[Pick(std::size(kFunctions))];
    // The value comes from the same std function the engine is compared against.
    return {std::string(f.name) + "(" + a.text + ")", f.apply(a.value)};
  }

  // Engine seeded per generator.
  std::mt19937 random_;
  // Value substituted for every x.
  double x_;
};

// Compares random nested expressions and random flat chains with their directly computed values.
TEST(RandomExpressions, EvaluateLikeDirectComputation) {
  // Fixed seed, so the 3000 expressions are the same on every run.
  std::mt19937 seeds(2026);
  // Points are drawn from [-3, 3).
  std::uniform_real_distribution<double> point(-3, 3);
  // Counts the compared expressions.
  int compared = 0;
  // 3000 expressions.
  for (int i = 0; i < 3000; ++i) {
    // Next point.
    double x = point(seeds);
    // Chains divide by x when x is drawn as a factor, so an exact zero is replaced by 0.5.
    if (x == 0) x = 0.5;
    // Each expression gets a seed drawn from the outer engine.
    ExpressionGenerator generator(seeds(), x);
    // Only i of 0 or 3 mod 6 reaches Chain, so chains have 1 or 4 terms and Make gets depths 2, 3,
    // 5 or 6.
    const Generated expression =
        i % 3 == 0 ? generator.Chain(1 + i % 6) : generator.Make(1 + i % 6);
    // A new object per expression.
    ExpressionParse parser;
    // Generated text is always valid, so a refusal is a failure.
    ASSERT_TRUE(parser.SetExpression(expression.text)) << expression.text;
    // Output.
    double value = 0;
    // The generators avoid every failing domain, so any non-zero code is a failure.
    ASSERT_EQ(parser.EvaluateAt(x, value), 0) << expression.text << " at x = " << x;
    // Same, so that a NaN reference from pow still passes.
    EXPECT_TRUE(Same(value, expression.value))
        << expression.text << " at x = " << x << ": " << value << " instead of "
        << expression.value;
    // Counted only after the checks above ran.
    ++compared;
  }
  // Confirms every iteration reached the comparison.
  EXPECT_EQ(compared, 3000);
}

// Random expressions in the typed forms: powers, constants, exponents,
// implied products and signs after operators, each value computed directly.
class TypedExpressionGenerator {
 public:
  // Same construction as ExpressionGenerator.
  TypedExpressionGenerator(unsigned seed, double x) : random_(seed), x_(x) {}

  // Leaves are returned with probability 1/4; otherwise one of twelve typed shapes is built, with
  // case 11 as the default.
  Generated Make(int depth) {
    // At depth 0 a factor is forced, which bounds the recursion.
    if (depth == 0 || Pick(4) == 0) return Factor();
    // Left part built first.
    const Generated a = Make(depth - 1);
    // Twelve shapes numbered 0 to 11.
    switch (Pick(12)) {
      // General power of two bracketed parts.
      case 0: {
        // Exponent part.
        const Generated b = Make(depth - 1);
        // Both sides bracketed; a negative base with a fractional exponent gives NaN, which Same
        // accepts.
        return {"(" + a.text + ")^(" + b.text + ")", std::pow(a.value, b.value)};
      }
      // Small whole power.
      case 1: {
        // Exponent from 1 to 3, written without brackets, e.g. "(a)^2".
        const int k = 1 + Pick(3);
        return {"(" + a.text + ")^" + std::to_string(k), std::pow(a.value, k)};
      }
      // Implied product of two brackets.
      case 2: {
        // Second factor.
        const Generated b = Make(depth - 1);
        // The implied product of two brackets, "(a)(b)".
        return {"(" + a.text + ")(" + b.text + ")", a.value * b.value};
      }
      // Sign after times.
      case 3: {
        // Negated right factor.
        const Generated b = Make(depth - 1);
        // A minus sign right after '*', e.g. "(a*-(b))".
        return {"(" + a.text + "*-(" + b.text + "))", a.value * -b.value};
      }
      // Sign after divide, with a divisor kept away from zero.
      case 4: {
        // Expression whose absolute value feeds the divisor.
        const Generated b = Make(depth - 1);
        // The divisor abs(b)+1 is at least 1, so division by zero never arises.
        return {"(" + a.text + "/-(abs(" + b.text + ")+1))", a.value / -(std::fabs(b.value) + 1)};
      }
      // Number, constant and bracket in an implied product.
      case 5: return {"(2pi(" + a.text + "))", 2 * std::numbers::pi * a.value};
      // The constant e raised to a bracket.
      case 6: return {"e^(" + a.text + ")", std::pow(std::numbers::e, a.value)};
      // The leading minus covers the power: -(a)^2 is -(a squared), never (-a) squared.
      case 7: return {"(-(" + a.text + ")^2)", -std::pow(a.value, 2)};
      // Sign after caret.
      case 8: {
        // Exponent part.
        const Generated b = Make(depth - 1);
        // The sign after '^' belongs to the exponent: "(a)^-(b)" is a to the power -b.
        return {"(" + a.text + ")^-(" + b.text + ")", std::pow(a.value, -b.value)};
      }
      // Number, x and bracket in an implied product.
      case 9: return {"(3x(" + a.text + "))", 3 * x_ * a.value};
      // a.text appears twice: a bracket followed by a keyword as an implied product.
      case 10: return {"(" + a.text + ")sin(" + a.text + ")", a.value * std::sin(a.value)};
      // Sign after comma.
      default: {
        // Second argument, negated.
        const Generated b = Make(depth - 1);
        // A minus right after the comma in pow.
        return {"pow(" + a.text + ",-(" + b.text + "))", std::pow(a.value, -b.value)};
      }
    }
  }

 private:
  // Same drawing helper as in ExpressionGenerator.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // x, a constant, or a positive number, with an exponent now and then.
  Generated Factor() {
    // Two in five draws return x or pi, one returns e, and the remaining two fall through to a
    // number.
    switch (Pick(5)) {
      // The variable.
      case 0: return {"x", x_};
      // The constant pi.
      case 1: return {"pi", std::numbers::pi};
      // The constant e.
      case 2: return {"e", std::numbers::e};
      // Falls through to a number.
      default: break;
    }
    // A whole number from 1 to 99.
    std::string text = std::to_string(1 + Pick(99));
    // Half the numbers get two decimals.
    if (Pick(2)) text += "." + std::to_string(Pick(10)) + std::to_string(1 + Pick(9));
    // One number in three gets an exponent with 'e' or 'E', an optional '-', and one digit from 0
    // to 3, e.g. "37.05E-2".
    if (Pick(3) == 0) text += std::string(Pick(2) ? "e" : "E") + (Pick(2) ? "-" : "") +
                              std::to_string(Pick(4));
    // strtod is the reference, as in the ScientificNumbers test.
    return {text, std::strtod(text.c_str(), nullptr)};
  }

  // Engine seeded per generator.
  std::mt19937 random_;
  // Value substituted for x.
  double x_;
};

// No shape divides by a bare generated part, only by abs(...)+1, so x needs no guard against 0
// here.
TEST(RandomExpressions, TypedFormsEvaluateLikeDirectComputation) {
  // Fixed seed, so the expressions are the same on every run.
  std::mt19937 seeds(4711);
  // Points are drawn from [-3, 3).
  std::uniform_real_distribution<double> point(-3, 3);
  // 3000 expressions.
  for (int i = 0; i < 3000; ++i) {
    // Next point.
    const double x = point(seeds);
    // Seeded from the outer engine.
    TypedExpressionGenerator generator(seeds(), x);
    // Depth cycles from 1 to 5.
    const Generated expression = generator.Make(1 + i % 5);
    // A new object per expression.
    ExpressionParse parser;
    // The worded refusal is printed, so a wrongly refused form shows its reason.
    ASSERT_TRUE(parser.SetExpression(expression.text))
        << expression.text << ": " << ExpressionParse::RefusalText(parser.LastRefusal());
    // Output.
    double value = 0;
    // Every typed shape avoids every failing domain.
    ASSERT_EQ(parser.EvaluateAt(x, value), 0) << expression.text << " at x = " << x;
    // Value matches the direct computation.
    EXPECT_TRUE(Same(value, expression.value))
        << expression.text << " at x = " << x << ": " << value << " instead of "
        << expression.value;

    // Output for the separate route.
    double stepValue = 0;
    // WorkingCopy is already validated, with '#' appended, so it goes straight to ToPostfix.
    ASSERT_EQ(ExpressionParse::EvaluatePostfix(
                  ExpressionParse::ToPostfix(parser.WorkingCopy(), x), stepValue),
              0);
    // Both routes must give the same double.
    EXPECT_TRUE(Same(stepValue, value)) << expression.text;
  }
}

// Parts without x are computed once when the expression is set; a part that
// fails stays where it was, so that the first failure in the order of
// evaluation still decides the code.
TEST(ConstantParts, FailuresKeepTheirPlace) {
  // Text, point and code expected there.
  struct Case {
    // Expression mixing constant and x-dependent parts.
    const char* text;
    // Point of evaluation.
    double x;
    // Expected code.
    std::int32_t code;
  };
  // "ln(x)+1/0" gives code 6 at x = -1, because ln comes first even though 1/0 is constant, and
  // gives code 1 at x = 1, where ln succeeds. Reversing the order reverses the winner.
  const Case kCases[] = {
      {"ln(x)+1/0", -1, ExpressionParse::kLnOfNonPositive},
      {"ln(x)+1/0", 1, ExpressionParse::kDivisionByZero},
      {"1/0+ln(x)", -1, ExpressionParse::kDivisionByZero},
      {"sqrt(-1)+ln(x)", -1, ExpressionParse::kSqrtOfNegative},
      {"x+mod(2,2-2)*sqrt(x)", -1, ExpressionParse::kModuloByZero},
      {"sqrt(x)+mod(2,2-2)", -1, ExpressionParse::kSqrtOfNegative},
      {"acos(2)", 0, ExpressionParse::kAcosOutOfRange},
      {"x*cot(0)", 0, ExpressionParse::kCotangentOfZeroTangent},
  };
  // A new object per case.
  for (const Case& c : kCases) {
    // Each case on its own object.
    ExpressionParse parser;
    // Every text here is accepted; failing constant parts do not cause a refusal.
    ASSERT_TRUE(parser.SetExpression(c.text));
    // Output.
    double value = 0;
    // The code reflects evaluation order, not the order parts were computed.
    EXPECT_EQ(parser.EvaluateAt(c.x, value), c.code) << c.text << " at x = " << c.x;
  }
  // An expression whose constant part can be computed once.
  ExpressionParse parser;
  // 2^10*sin(pi/2) contains no x.
  ASSERT_TRUE(parser.SetExpression("2^10*sin(pi/2)+x"));
  // Output.
  double value = 0;
  // Succeeds at 0.5.
  ASSERT_EQ(parser.EvaluateAt(0.5, value), 0);
  // Exact equality: the part computed ahead must carry the same bits as direct computation, here
  // 1024*1 + 0.5 = 1024.5.
  EXPECT_EQ(value, std::pow(2, 10) * std::sin(std::numbers::pi / 2) + 0.5);
}

// ------------------------------------------------------------- capacity

TEST(Capacity, LongSumsAreNeitherRefusedNorCut) {
  // A sum of 20000 ones.
  std::string text = "1";
  // Appends "+1" 19999 times.
  for (int i = 1; i < 20000; ++i) text += "+1";
  // New object.
  ExpressionParse parser;
  // No length limit refuses it.
  ASSERT_TRUE(parser.SetExpression(text));
  // Output.
  double value = 0;
  // Must evaluate successfully.
  ASSERT_EQ(parser.EvaluateAt(0, value), 0);
  // Every term is counted, with none dropped.
  EXPECT_EQ(value, 20000);
}

TEST(Capacity, DeepBracketsAreAccepted) {
  // 200000 bracket levels.
  const int depth = 200000;
  // Balanced brackets around "x+1".
  const std::string text = std::string(depth, '(') + "x+1" + std::string(depth, ')');
  // New object.
  ExpressionParse parser;
  // No fixed depth may refuse this nesting.
  ASSERT_TRUE(parser.SetExpression(text));
  // Output.
  double value = 0;
  // Evaluated at 2.
  ASSERT_EQ(parser.EvaluateAt(2, value), 0);
  // x+1 at 2 gives exactly 3.
  EXPECT_EQ(value, 3);
}

TEST(Capacity, DeeplyNestedFunctions) {
  // 20000 nested calls.
  const int depth = 20000;
  // Built from alternating keywords and brackets.
  std::string text;
  // Even levels open "cos{" and odd levels "sin[", so both bracket kinds are nested after
  // keywords.
  for (int i = 0; i < depth; ++i) text += i % 2 ? "sin[" : "cos{";
  // Innermost argument.
  text += "x";
  // Closers run from the innermost level outward, so each closer's kind matches its opener.
  for (int i = depth; i-- > 0;) text += i % 2 ? "]" : "}";
  // Starts at the same point given to EvaluateAt.
  double expected = 0.3;
  // Applies the functions innermost first, as the nesting does.
  for (int i = depth; i-- > 0;) expected = i % 2 ? std::sin(expected) : std::cos(expected);
  // New object.
  ExpressionParse parser;
  // Accepted despite the depth.
  ASSERT_TRUE(parser.SetExpression(text));
  // Output.
  double value = 0;
  // Evaluated at 0.3.
  ASSERT_EQ(parser.EvaluateAt(0.3, value), 0);
  // Exact equality, so every step must give the same double as std::sin and std::cos here.
  EXPECT_EQ(value, expected);
}

TEST(Capacity, DeepUnaryMinusAndImplicitProducts) {
  // 10000 levels.
  const int depth = 10000;
  // Built level by level.
  std::string text;
  // Each level "(-1(" is a unary minus covering an implied product: -(1*(...)).
  for (int i = 0; i < depth; ++i) text += "(-1(";
  // Innermost operand.
  text += "x";
  // Two closers per level.
  for (int i = 0; i < depth; ++i) text += "))";
  // New object.
  ExpressionParse parser;
  // Accepted despite the depth.
  ASSERT_TRUE(parser.SetExpression(text));
  // Output.
  double value = 0;
  // Evaluated at 5.
  ASSERT_EQ(parser.EvaluateAt(5, value), 0);
  // Exact 5.
  EXPECT_EQ(value, 5) << "an even number of sign changes";
}

TEST(Capacity, UnbalancedDeepTextIsRefused) {
  // 100000 openers but 99999 square closers; the final ')' meets the outermost '[', so the counts
  // balance and the kinds do not.
  std::string text = std::string(100000, '[') + "1" + std::string(99999, ']') + ")";
  // Must be refused, not merely fail to crash.
  EXPECT_FALSE(ExpressionParse::Validate(text));
}

// Arbitrary bytes, mostly the characters of expressions, thousands long: the
// steps must answer with a verdict or a code and never fail otherwise.
TEST(Robustness, ArbitraryTextNeverBreaksTheEngine) {
  // Holds the internal marks '#' and '~', digits, brackets, the comma, the blank and lower-case
  // letters.
  static const std::string kAlphabet = "0123456789.,x+-*/()[]{}#~ abcdefghijklmnopqrstuvwxyz";
  // Fixed seed.
  std::mt19937 random(99);
  // Counts texts SetExpression accepts.
  int accepted = 0;
  // 3000 texts.
  for (int i = 0; i < 3000; ++i) {
    // Every tenth text may be up to 4000 characters; the rest up to 40.
    const std::size_t longest = i % 10 ? 40 : 4000;
    // Drawn length.
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, longest)(random);
    // Text under construction.
    std::string text;
    // One character per step.
    for (std::size_t k = 0; k < length; ++k) {
      // One character in eight is any byte value, including NUL and high bytes.
      if (random() % 8 == 0) text += static_cast<char>(random() % 256);
      else text += kAlphabet[random() % kAlphabet.size()];
    }

    // Output, never checked.
    double value = 0;
    // The steps on text that was never validated.
    const std::int32_t raw =
        ExpressionParse::EvaluatePostfix(ExpressionParse::ToPostfix(text, 1), value);
    // Nothing outside -1 to 8 may come back.
    EXPECT_TRUE(raw >= -1 && raw <= 8);

    // New object.
    ExpressionParse parser;
    // Refused texts are skipped.
    if (!parser.SetExpression(text)) continue;
    // Counted for the final check.
    ++accepted;
    // Evaluated at 0.5.
    const std::int32_t code = parser.EvaluateAt(0.5, value);
    // Codes stay in range for accepted text too.
    EXPECT_TRUE(code >= -1 && code <= 8) << code;
  }
  // At least one random text must pass, so the evaluation branch is exercised.
  EXPECT_GT(accepted, 0);
}

TEST(Robustness, ValidatedExpressionsBuiltFromKeywordsAndOperators) {
  // ")" appears twice, so a closer is drawn twice as often as each other piece.
  static const char* const kPieces[] = {"sin(", "pow(", "mod(", "(", ")", ")", ",", "x", "1",
                                        "2.5", "+",    "-",    "*",  "/", "cosh(", "."};
  // Fixed seed.
  std::mt19937 random(7);
  // Counts accepted texts.
  int accepted = 0;
  // 20000 texts.
  for (int i = 0; i < 20000; ++i) {
    // Text under construction.
    std::string text;
    // Zero to 29 pieces per text.
    for (int k = random() % 30; k > 0; --k) text += kPieces[random() % std::size(kPieces)];
    // New object.
    ExpressionParse parser;
    // Refused texts are skipped.
    if (!parser.SetExpression(text)) continue;
    // Counted for the final check.
    ++accepted;
    // Output.
    double value = 0;
    // Evaluated at 1.5.
    const std::int32_t code = parser.EvaluateAt(1.5, value);
    // Accepted text never gives a code outside -1 to 8.
    EXPECT_TRUE(code >= -1 && code <= 8) << text;
  }
  // More than 100 of the 20000 texts must be accepted, so evaluation of these shapes really runs.
  EXPECT_GT(accepted, 100);
}

// ------------------------------------------------------------- Integrate

struct IntegralCase {
  // Case label.
  const char* name;
  // Integrand text.
  const char* expression;
  // Integrate takes the upper limit before the lower, so upper 1 and lower 2 gives a negative
  // result.
  double upper, lower, tolerance;
  // Expected return of Integrate.
  bool success;
  // Ignored when success is false.
  double expected;  // when successful
  // Allowed distance for EXPECT_NEAR; 0 demands an exact result.
  double accuracy;
  // Expected pass count, compared with Passes().
  int passes;  // 0: not checked
};

// Parameterised fixture over IntegralCase.
class Integrate : public testing::TestWithParam<IntegralCase> {};

// Integrates each case and checks result, flag and passes.
TEST_P(Integrate, Romberg) {
  // Reference to the case.
  const IntegralCase& c = GetParam();
  // New object per case.
  ExpressionParse parser;
  // Sentinel that a failed integration must not overwrite.
  double result = 12345;
  // Integrate sets and checks the expression itself.
  EXPECT_EQ(parser.Integrate(c.expression, c.upper, c.lower, c.tolerance, result), c.success);
  // On success the value must be near the expected one.
  if (c.success) {
    // Within the case's accuracy.
    EXPECT_NEAR(result, c.expected, c.accuracy);
    // A successful integration never reports a failed sample.
    EXPECT_FALSE(parser.EvaluationFailed());
  } else {
    // On failure the output keeps the sentinel.
    EXPECT_EQ(result, 12345) << "no result on failure";
  }
  // Passes checked only where the table gives one.
  if (c.passes) {
    // The count of passes actually run.
    EXPECT_EQ(parser.Passes(), c.passes);
  }
}

// pi for the integration expectations.
const double kPi = std::numbers::pi;

// Polynomials up to x*x settle in 4 passes, so "line" and "constant" are exact. Equal limits give
// 0. Integrands undefined exactly at a limit still integrate, because the rule's midpoints never
// touch the limit. A pole at a limit, a pole inside, sqrt over negative samples, empty text and
// refused text fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, Integrate,
    testing::Values(
        IntegralCase{"line", "x", 1, 0, 1e-6, true, 0.5, 0, 4},
        IntegralCase{"parabola", "x*x", 1, 0, 1e-6, true, 1.0 / 3, 1e-15, 4},
        IntegralCase{"constant", "5", 3, 1, 1e-6, true, 10, 0, 4},
        IntegralCase{"reciprocal", "1/x", 2, 1, 1e-6, true, 0.693147183, 1e-9, 0},
        IntegralCase{"reciprocal_with_limits_exchanged", "1/x", 1, 2, 1e-6, true, -0.693147183,
                     1e-9, 0},
        IntegralCase{"equal_limits", "sin(x)/x", 2, 2, 1e-6, true, 0, 0, 4},
        IntegralCase{"sine_over_half_a_period", "sin(x)", 3.14159265358979, 0, 1e-6, true,
                     2.0000000001, 1e-10, 5},
        IntegralCase{"cubic_across_zero", "x*x*x", 2, -1, 1e-9, true, 3.75, 1e-12, 0},
        IntegralCase{"exponential", "exp(x)", 1, 0, 1e-12, true, std::numbers::e - 1, 1e-13, 0},
        IntegralCase{"arc_tangent_derivative", "1/(1+x*x)", 1, 0, 1e-12, true, kPi / 4, 1e-13,
                     0},
        IntegralCase{"gaussian", "exp(-x*x)", 1, 0, 1e-12, true,
                     std::sqrt(kPi) / 2 * std::erf(1.0), 1e-13, 0},
        IntegralCase{"cosine_quarter_period", "cos(x)", kPi / 2, 0, 1e-12, true, 1, 1e-13, 0},
        IntegralCase{"logarithm", "ln(x)", std::numbers::e, 1, 1e-10, true, 1, 1e-11, 0},
        IntegralCase{"square_root", "sqrt(x)", 1, 0, 1e-7, true, 2.0 / 3, 1e-6, 0},
        IntegralCase{"power_function", "pow(x,4)", 1, 0, 1e-12, true, 0.2, 1e-14, 0},
        // ∫ e^x sin x dx = e^x (sin x − cos x) / 2
        IntegralCase{"growing_oscillation", "sin(x)*exp(x)", 10, 0, 1e-10, true,
                     (std::exp(10.0) * (std::sin(10.0) - std::cos(10.0)) + 1) / 2, 1e-9, 0},
        // Removable singularities at a limit: midpoint sums, which never
        // evaluate the limit.
        IntegralCase{"sinc_from_zero", "sin(x)/x", 1, 0, 1e-12, true, 0.946083070367183, 1e-13, 0},
        IntegralCase{"sinc_to_zero", "sin(x)/x", 0, -1, 1e-12, true, 0.946083070367183, 1e-13, 0},
        IntegralCase{"sinc_limits_exchanged", "sin(x)/x", 0, 1, 1e-12, true, -0.946083070367183,
                     1e-13, 0},
        IntegralCase{"exponential_quotient", "(exp(x)-1)/x", 1, 0, 1e-12, true, 1.317902151454404,
                     1e-13, 0},
        IntegralCase{"cancelled_pole_at_both_limits", "(x*x-x)/(x*(x-1))", 1, 0, 1e-12, true, 1,
                     1e-13, 0},
        // A logarithmic singularity is integrable: ∫₀¹ ln x dx = −1.
        IntegralCase{"logarithm_at_zero", "ln(x)", 1, 0, 1e-6, true, -1, 1e-5, 0},
        IntegralCase{"reciprocal_at_zero", "1/x", 1, 0, 1e-6, false, 0, 0, 0},
        IntegralCase{"root_of_negative_samples", "sqrt(x)", 1, -1, 1e-6, false, 0, 0, 0},
        IntegralCase{"empty_expression", "", 1, 0, 1e-6, false, 0, 0, 0},
        IntegralCase{"blanks_between_items", "1 + x", 1, 0, 1e-6, true, 1.5, 1e-15, 4},
        IntegralCase{"bracket_mismatch_is_refused", "(1+x]", 1, 0, 1e-6, false, 0, 0, 0}),
    kCaseName);

// x*x over [0, 1] shown through NumberToText.
TEST(IntegrateDetails, ShowsTheParabolaAsThirteenDigits) {
  // New object.
  ExpressionParse parser;
  // Output.
  double result = 0;
  // Tolerance 1e-6.
  ASSERT_TRUE(parser.Integrate("x*x", 1, 0, 1e-6, result));
  // The result prints as 13 significant digits of 1/3.
  EXPECT_EQ(NumberToText(result), "0.3333333333333");
}

// Swapping the limits must negate the result.
TEST(IntegrateDetails, ExchangingTheLimitsNegates) {
  // New object.
  ExpressionParse parser;
  // One result per direction.
  double forward = 0, backward = 0;
  // Upper 2, lower -1.
  ASSERT_TRUE(parser.Integrate("exp(x)*sin(3*x)", 2, -1, 1e-10, forward));
  // Upper -1, lower 2.
  ASSERT_TRUE(parser.Integrate("exp(x)*sin(3*x)", -1, 2, 1e-10, backward));
  // Negation holds to 1e-12.
  EXPECT_NEAR(forward, -backward, 1e-12);
  // ∫ e^x sin 3x dx = e^x (sin 3x − 3 cos 3x) / 10
  const auto antiderivative = [](double x) {
    // e^x times (sin 3x - 3 cos 3x), over 10.
    return std::exp(x) * (std::sin(3 * x) - 3 * std::cos(3 * x)) / 10;
  };
  // The forward result matches F(2) - F(-1).
  EXPECT_NEAR(forward, antiderivative(2) - antiderivative(-1), 1e-9);
}

// A refused text never reaches the integration loop.
TEST(IntegrateDetails, RefusedTextRunsNoPass) {
  // New object.
  ExpressionParse parser;
  // Output.
  double result = 0;
  // Refused text.
  EXPECT_FALSE(parser.Integrate("2*/x", 1, 0, 1e-6, result));
  // No pass ran.
  EXPECT_EQ(parser.Passes(), 0);
  // A refusal is not an evaluation failure; the two are reported apart.
  EXPECT_FALSE(parser.EvaluationFailed());
}

// A sample that fails sets EvaluationFailed.
TEST(IntegrateDetails, FailedSampleIsReported) {
  // New object.
  ExpressionParse parser;
  // Output.
  double result = 0;
  // Over [-1, 1] the first midpoint is x = 0, where 1/x fails.
  EXPECT_FALSE(parser.Integrate("1/x", 1, -1, 1e-6, result)) << "x = 0 is the first midpoint";
  // The failed sample is reported through the flag.
  EXPECT_TRUE(parser.EvaluationFailed());
  // The next call resets the flag before it runs.
  EXPECT_TRUE(parser.Integrate("x", 1, 0, 1e-6, result)) << "the flag is cleared per call";
  // Cleared.
  EXPECT_FALSE(parser.EvaluationFailed());
}

// A tolerance that is never met ends after the last pass with a failure.
TEST(IntegrateDetails, GivesUpAfterTheLastPass) {
  // New object.
  ExpressionParse parser;
  // Sentinel.
  double result = 7;
  // A tolerance of 0 can never be met.
  EXPECT_FALSE(parser.Integrate("x", 1, 0, 0, result));
  // Every pass up to kMaxPasses runs before giving up.
  EXPECT_EQ(parser.Passes(), ExpressionParse::kMaxPasses);
  // No sample failed.
  EXPECT_FALSE(parser.EvaluationFailed());
  // The output keeps the sentinel.
  EXPECT_EQ(result, 7);

  // A negative tolerance is never met either.
  EXPECT_FALSE(parser.Integrate("x*x", 1, 0, -1, result)) << "a negative tolerance";
  // Also runs to kMaxPasses.
  EXPECT_EQ(parser.Passes(), ExpressionParse::kMaxPasses);
}

// A caller on another thread watches the passes and stops the integration.
TEST(IntegrateControl, ReportsEveryPassAndGivesTheSameResult) {
  // Progress and cancellation are passed as pointers to atomics that another thread may read or
  // write.
  ExpressionParse parser;
  // Left false, so no cancellation.
  std::atomic<bool> cancel = false;
  // Receives the pass count as it runs.
  std::atomic<int> pass = 0;
  // Results with and without the control.
  double controlled = 0, plain = 0;
  // {&cancel, &pass} fills the control's first two members in order.
  ASSERT_TRUE(parser.Integrate("exp(x)*sin(3*x)", 2, -1, 1e-10, controlled, {&cancel, &pass}));
  // Pass count of the controlled run.
  const int passes = parser.Passes();
  // The progress counter ends equal to Passes().
  EXPECT_EQ(pass, passes);
  // Never cancelled.
  EXPECT_FALSE(parser.Cancelled());
  // The same integral without control.
  ASSERT_TRUE(parser.Integrate("exp(x)*sin(3*x)", 2, -1, 1e-10, plain));
  // The same number of passes.
  EXPECT_EQ(parser.Passes(), passes);
  // bit_cast compares exact bits: watching progress must not change the arithmetic.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(controlled), std::bit_cast<std::uint64_t>(plain));

  // A tolerance of 0 never converges.
  EXPECT_FALSE(parser.Integrate("x", 1, 0, 0, plain, {&cancel, &pass}));
  // The counter still reaches kMaxPasses.
  EXPECT_EQ(pass, ExpressionParse::kMaxPasses) << "a run that never converges counts every pass";
  // Failure from no convergence is not a cancellation.
  EXPECT_FALSE(parser.Cancelled());
}

TEST(IntegrateControl, RaisedFlagRunsNoPass) {
  // New object.
  ExpressionParse parser;
  // Raised before the call.
  std::atomic<bool> cancel = true;
  // Sentinel.
  double result = 7;
  // The designated initializer sets only cancel, leaving the progress pointer unset.
  EXPECT_FALSE(parser.Integrate("x", 1, 0, 1e-6, result, {.cancel = &cancel}));
  // Reported as cancelled.
  EXPECT_TRUE(parser.Cancelled());
  // The flag is checked before the first pass runs.
  EXPECT_EQ(parser.Passes(), 0);
  // Output untouched.
  EXPECT_EQ(result, 7);
  // Lowered before the next call.
  cancel = false;
  // Now it integrates normally.
  EXPECT_TRUE(parser.Integrate("x", 1, 0, 1e-6, result, {.cancel = &cancel}));
  // The cancelled state is reset at each call.
  EXPECT_FALSE(parser.Cancelled()) << "the state is cleared per call";
}

// A tolerance of 0 is never met: without the flag this runs 2^25 samples.
TEST(IntegrateControl, FlagRaisedDuringALongRunEndsIt) {
  // New object.
  ExpressionParse parser;
  // Raised by the watcher.
  std::atomic<bool> cancel = false;
  // Updated by Integrate on this thread and read by the watcher.
  std::atomic<int> pass = 0;
  // The watcher spins until the 12th pass is reported, then raises the flag.
  std::thread watcher([&] {
    while (pass < 12) std::this_thread::yield();
    // Raises the flag.
    cancel = true;
  });
  // Sentinel.
  double result = 7;
  // Tolerance 0, so only cancellation ends the run early.
  const bool integrated = parser.Integrate("x*x+sin(x)", 1, 0, 0, result, {&cancel, &pass});
  // Joined before the checks, so the watcher is done before Passes() is read.
  watcher.join();
  // Cancellation is a failure.
  EXPECT_FALSE(integrated);
  // Reported as cancelled.
  EXPECT_TRUE(parser.Cancelled());
  // At least 12 passes, since the flag is raised only after the 12th and may be seen a pass later.
  EXPECT_GE(parser.Passes(), 12);
  // No sample failed.
  EXPECT_FALSE(parser.EvaluationFailed());
  // Output untouched.
  EXPECT_EQ(result, 7);
}

// Samples that are not-a-number or infinite values (no evaluation fails) can
// never converge; the integration fails in the pass that meets them, or
// before the first pass when a limit has them.
TEST(IntegrateDetails, NonFiniteSumsFailAtOnce) {
  // New object.
  ExpressionParse parser;
  // Sentinel.
  double result = 7;
  // pow(-1, 0.5) at the lower limit is NaN, not a failed evaluation, so it is refused before any
  // pass.
  EXPECT_FALSE(parser.Integrate("pow(x,0.5)", 1, -1, 1e-6, result));
  // No pass ran.
  EXPECT_EQ(parser.Passes(), 0);
  // A non-finite value at a limit is reported as kNotFinite.
  EXPECT_EQ(parser.Failure(), ExpressionParse::IntegralFailure::kNotFinite);
  // No sample failed.
  EXPECT_FALSE(parser.EvaluationFailed());

  // exp(1000) at the upper limit is infinite.
  EXPECT_FALSE(parser.Integrate("exp(x)", 1000, 0, 1e-6, result));
  // No pass ran.
  EXPECT_EQ(parser.Passes(), 0);
  // An infinite value at a limit is reported as kUnboundedAtLimit.
  EXPECT_EQ(parser.Failure(), ExpressionParse::IntegralFailure::kUnboundedAtLimit);

  // Both limits are finite, but 1e308 - (-1e308) overflows to infinity, so the first pass yields a
  // non-finite sum.
  EXPECT_FALSE(parser.Integrate("5", 1e308, -1e308, 1e-6, result)) << "the width overflows";
  // One pass ran.
  EXPECT_EQ(parser.Passes(), 1);
  // Reported as kNotFinite.
  EXPECT_EQ(parser.Failure(), ExpressionParse::IntegralFailure::kNotFinite);

  // An infinite sample, pow(0, -1), at x = 0.25: a midpoint of the second pass.
  EXPECT_FALSE(parser.Integrate("pow(x-0.25,(-1))", 1, 0, 1e-6, result));
  // The second pass is the first to sample x = 0.25.
  EXPECT_EQ(parser.Passes(), 2);
  // An infinite sample is not a failed evaluation.
  EXPECT_FALSE(parser.EvaluationFailed());
  // Output untouched.
  EXPECT_EQ(result, 7);
}

// Every failed integral says why, and where when a point is at fault.
struct IntegralFailureCase {
  // Case label.
  const char* name;
  // Integrand.
  const char* expression;
  // Upper first, then lower, as in Integrate.
  double upper, lower, tolerance;
  // Expected kind.
  ExpressionParse::IntegralFailure failure;
  // Expected FailureText wording; for an evaluation failure it names the point and the operation
  // that failed.
  const char* text;
};

// Parameterised fixture over IntegralFailureCase.
class IntegralFailures : public testing::TestWithParam<IntegralFailureCase> {};

// Every failure kind must be reported with its wording.
TEST_P(IntegralFailures, SayWhy) {
  // Reference to the case.
  const IntegralFailureCase& c = GetParam();
  // New object.
  ExpressionParse parser;
  // Sentinel.
  double result = 7;
  // Every case fails.
  EXPECT_FALSE(parser.Integrate(c.expression, c.upper, c.lower, c.tolerance, result));
  // Kind of failure.
  EXPECT_EQ(parser.Failure(), c.failure);
  // For a refused text the expected wording is empty.
  EXPECT_EQ(parser.FailureText(), c.text);
  // Output untouched.
  EXPECT_EQ(result, 7);
}

using Failure = ExpressionParse::IntegralFailure;

// Failures at a point name it: sqrt(x) over [-1, 1] fails at the limit -1, and ln(x-0.5) over [0,
// 1] at the limit 0. 1/x over [-1, 1] fails at the midpoint 0. 1/sqrt(x) is integrable but
// reported as unbounded at its limit rather than given a wrong value.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralFailures,
    testing::Values(
        IntegralFailureCase{"pole_at_the_lower_limit", "1/x", 1, 0, 1e-6, Failure::kUnboundedAtLimit,
                            "被积函数在积分限 x = 0 附近趋于无穷，无法计算"},
        IntegralFailureCase{"pole_at_the_upper_limit", "1/(x-2)", 2, 1, 1e-6,
                            Failure::kUnboundedAtLimit, "被积函数在积分限 x = 2 附近趋于无穷，无法计算"},
        // Integrable, but too steep for the rule: refused, never a wrong value.
        IntegralFailureCase{"inverse_root_at_zero", "1/sqrt(x)", 1, 0, 1e-6,
                            Failure::kUnboundedAtLimit, "被积函数在积分限 x = 0 附近趋于无穷，无法计算"},
        IntegralFailureCase{"pole_inside", "1/x", 1, -1, 1e-6, Failure::kEvaluationFailed,
                            "x = 0 处除数为0"},
        IntegralFailureCase{"undefined_beyond_a_limit", "sqrt(x)", 1, -1, 1e-6,
                            Failure::kEvaluationFailed, "x = -1 处sqrt的参数为负数"},
        IntegralFailureCase{"logarithm_inside", "ln(x-0.5)", 1, 0, 1e-6, Failure::kEvaluationFailed,
                            "x = 0 处ln的参数不大于0"},
        IntegralFailureCase{"infinite_sample", "pow(x-0.25,(-1))", 1, 0, 1e-6, Failure::kNotFinite,
                            "被积函数或积分值超出了双精度数的范围"},
        IntegralFailureCase{"never_converges", "x", 1, 0, 0, Failure::kNoConvergence,
                            "计算25遍后仍未达到误差要求"},
        IntegralFailureCase{"refused_text", "2*/x", 1, 0, 1e-6, Failure::kRefused, ""}),
    kCaseName);

// An integration limit is an expression without x, or blanks, which read as 0.
struct LimitCase {
  // Case label.
  const char* name;
  // Limit text.
  const char* text;
  // Whether EvaluateLimit accepts it.
  bool taken;
  // Ignored when taken is false.
  double value;
  // Expected reason text; empty when taken.
  const char* reason;
};

// Parameterised fixture over LimitCase.
class Limits : public testing::TestWithParam<LimitCase> {};

// A limit is an expression without x; text of blanks only reads as 0.
TEST_P(Limits, AreExpressionsWithoutX) {
  // Reference to the case.
  const LimitCase& c = GetParam();
  // Sentinel that a rejected limit must leave in place.
  double value = 7;
  // Stays empty when the limit is taken.
  std::string reason;
  // Returns whether the limit was taken.
  EXPECT_EQ(ExpressionParse::EvaluateLimit(c.text, value, reason), c.taken);
  // The value is written only when taken.
  EXPECT_EQ(value, c.taken ? c.value : 7);
  // On rejection the reason is a refusal text, a note about x, the evaluation failure, or the
  // finiteness note.
  EXPECT_EQ(reason, c.reason);
}

// A failed evaluation gives its wording without a position, and 1e400 is rejected as infinite even
// though it evaluates.
INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    testing::Values(LimitCase{"pi", "pi", true, std::numbers::pi, ""},
                    LimitCase{"product", "2*3", true, 6, ""},
                    LimitCase{"exponent", "1e-3", true, 1e-3, ""},
                    LimitCase{"blanks", " \t", true, 0, ""},
                    LimitCase{"refused_text", "2*/3", false, 0, "第3个字符：两个运算符连在一起"},
                    LimitCase{"variable", "x+1", false, 0, "积分限不能含有x"},
                    LimitCase{"failed_evaluation", "ln(0)", false, 0, "ln的参数不大于0"},
                    LimitCase{"infinite", "1e400", false, 0, "积分限必须是有限的数"}),
    kCaseName);

}  // namespace

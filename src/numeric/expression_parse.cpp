/*
 * Checks, converts and evaluates text formulas in double precision, and integrates them over x
 * with Romberg's method. Validate checks the brackets, operator pairs, commas and keywords,
 * rewrites every bracket as "(" and appends the end mark. Convert then turns the text into a
 * postfix token list with a shunting-yard pass, and Evaluate runs that list on a value stack,
 * returning a ResultCode. SetExpression converts once and records where x occurs, so EvaluateAt
 * only writes the new x into those tokens; Integrate relies on this for its many evaluations of
 * one formula.
 */
#include "expression_parse.h"

#include <cmath>
#include <numbers>

namespace {

using Token = ExpressionParse::Token;
using TokenKind = ExpressionParse::TokenKind;

// Ends validated text and every postfix list; Convert and Evaluate stop at it.
constexpr char kEndMark = '#';
// Marks a negation in the postfix list, kept apart from binary "-".
constexpr char kUnaryMinus = '~';

struct Keyword {
  std::string_view text;
  std::int32_t code;
};

// MatchKeyword keeps the longest match, so the order of the entries does not matter: "cosh("
// matches both "cos" and "cosh", and "cosh" wins.
constexpr Keyword kKeywords[] = {
    {"abs", ExpressionParse::kAbs},     {"acos", ExpressionParse::kAcos},
    {"asin", ExpressionParse::kAsin},   {"atan", ExpressionParse::kAtan},
    {"acot", ExpressionParse::kAcot},   {"cos", ExpressionParse::kCos},
    {"cosh", ExpressionParse::kCosh},   {"cot", ExpressionParse::kCot},
    {"exp", ExpressionParse::kExp},     {"floor", ExpressionParse::kFloor},
    {"mod", ExpressionParse::kMod},     {"ln", ExpressionParse::kLn},
    {"log", ExpressionParse::kLog},     {"pow", ExpressionParse::kPow},
    {"sin", ExpressionParse::kSin},     {"sinh", ExpressionParse::kSinh},
    {"sqrt", ExpressionParse::kSqrt},   {"tan", ExpressionParse::kTan},
    {"tanh", ExpressionParse::kTanh},
};

// The double closest to π/2, so that acot(0) is exactly atan's limit.
constexpr double kHalfPi = std::numbers::pi / 2;

// The Richardson factors of Romberg's scheme.
constexpr double kOneThird = 0.3333333333333333;
constexpr double kOneFifteenth = 0.06666666666666667;
constexpr double kOneSixtyThird = 0.015873015873015872;
// Checks that each literal is the double nearest to its fraction.
static_assert(kOneThird == 1.0 / 3 && kOneFifteenth == 1.0 / 15 && kOneSixtyThird == 1.0 / 63);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsArithmetic(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool IsOpening(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClosing(char c) { return c == ')' || c == ']' || c == '}'; }

// Only called with a closing character; anything other than ")" or "]" maps to "{".
char OpeningOf(char closing) {
  return closing == ')' ? '(' : closing == ']' ? '[' : '{';
}

// The longest keyword with which the text continues at position; its length
// goes to length. nullptr when none does.
const Keyword* MatchKeyword(std::string_view text, std::size_t position, std::size_t& length) {
  const Keyword* best = nullptr;
  for (const Keyword& keyword : kKeywords) {
    // substr clamps at the end of the text, so a keyword that would run past it simply does not
    // match.
    if (text.substr(position, keyword.text.size()) != keyword.text) continue;
    if (best == nullptr || keyword.text.size() > best->text.size()) best = &keyword;
  }
  length = best ? best->text.size() : 0;
  return best;
}

Token OperatorToken(char op) {
  Token token;
  token.kind = TokenKind::Operator;
  token.op = op;
  return token;
}

// Only the value is set; kind stays at the Token default, which Evaluate treats as a number.
Token NumberToken(double value) {
  Token token;
  token.value = value;
  return token;
}

bool IsOperator(const Token& token, char op) {
  return token.kind == TokenKind::Operator && token.op == op;
}

bool IsEndMark(const Token& token) { return IsOperator(token, kEndMark); }

// The conversion behind ToPostfix. The operator stack is an explicit array
// whose empty state stands for its bottom entry. When variablePositions is
// given, it receives the index of every token that holds x.
void Convert(std::string_view text, double x, std::vector<Token>& output,
             std::vector<std::size_t>* variablePositions) {
  output.clear();
  if (variablePositions) variablePositions->clear();
  std::vector<Token> stack;
  stack.reserve(text.size());

  const auto popToOutput = [&] {
    output.push_back(stack.back());
    stack.pop_back();
  };
  // Stops at "(" without removing it. ")", "," and both "+" and "-" use it, so they pop everything
  // above the innermost open bracket, including functions and negations.
  const auto popToBracket = [&] {
    while (!stack.empty() && !IsOperator(stack.back(), '(')) popToOutput();
  };
  // "*" and "/" pop only these and functions, so pending "+", "-" and negations stay below them:
  // "-2*3" becomes 2 3 * ~.
  const auto tightensProduct = [](const Token& token) {
    return IsOperator(token, '*') || IsOperator(token, '/') || token.kind == TokenKind::Function;
  };
  // A bracket or keyword directly after a digit multiplies.
  const auto implicitMultiplication = [&] {
    while (!stack.empty() && tightensProduct(stack.back())) popToOutput();
    stack.push_back(OperatorToken('*'));
  };

  std::size_t i = 0;
  while (i < text.size() && text[i] != kEndMark) {
    const char c = text[i];
    // Only a digit directly before counts; "x(", ".(" and ")(" get no implicit product.
    const bool afterDigit = i > 0 && IsDigit(text[i - 1]);
    // A run of digits and dots is read as one literal, whatever the number of dots.
    if (IsDigit(c) || c == '.') {
      std::size_t end = i;
      while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
      output.push_back(NumberToken(ExpressionParse::ReadNumber(text.substr(i, end - i))));
      i = end;
      continue;
    }
    std::size_t length = 0;
    if (c == 'x') {
      if (variablePositions) variablePositions->push_back(output.size());
      // Number tokens holding x are written over in place by EvaluateAt, so their indexes must
      // stay valid.
      output.push_back(NumberToken(x));
    } else if (c == '(') {
      if (afterDigit) implicitMultiplication();
      stack.push_back(OperatorToken('('));
    } else if (c == ')') {
      popToBracket();
      // Removes the "(" itself. A function token below it stays on the stack and is emitted by a
      // later operator or at the end, after its arguments.
      if (!stack.empty()) stack.pop_back();
    } else if (c == '-' && (i == 0 || text[i - 1] == '(' || text[i - 1] == ',')) {
      stack.push_back(OperatorToken(kUnaryMinus));
    } else if (c == '+' || c == '-') {
      popToBracket();
      stack.push_back(OperatorToken(c));
    } else if (c == '*' || c == '/') {
      while (!stack.empty() && tightensProduct(stack.back())) popToOutput();
      stack.push_back(OperatorToken(c));
    } else if (c == ',') {
      // Flushes the first argument, so "pow(2,3)" becomes 2 3 pow.
      popToBracket();
    } else if (const Keyword* keyword = MatchKeyword(text, i, length)) {
      if (afterDigit) implicitMultiplication();
      Token token;
      token.kind = TokenKind::Function;
      token.function = keyword->code;
      stack.push_back(token);
      // Validate guarantees an opening bracket here, which the next step pushes.
      i += length;  // on to the bracket
      continue;
    }
    // Validated text has no other characters; unvalidated text may, and they
    // are passed over.
    ++i;
  }
  while (!stack.empty()) popToOutput();
  output.push_back(OperatorToken(kEndMark));
}

// Applies a one-argument function to v in place; returns its ResultCode.
std::int32_t ApplyFunction(std::int32_t code, double& v) {
  // The trigonometric functions take and give radians.
  switch (code) {
    case ExpressionParse::kAbs: v = std::fabs(v); break;
    case ExpressionParse::kAcos:
      if (v < -1 || v > 1) return ExpressionParse::kAcosOutOfRange;
      v = std::acos(v);
      break;
    case ExpressionParse::kAsin:
      if (v < -1 || v > 1) return ExpressionParse::kAsinOutOfRange;
      v = std::asin(v);
      break;
    case ExpressionParse::kAtan: v = std::atan(v); break;
    // Gives values between 0 and π; acot(0) is kHalfPi.
    case ExpressionParse::kAcot: v = kHalfPi - std::atan(v); break;
    case ExpressionParse::kCos: v = std::cos(v); break;
    case ExpressionParse::kCosh: v = std::cosh(v); break;
    case ExpressionParse::kCot: {
      const double tangent = std::tan(v);
      // Only an exactly zero tangent is refused, as at v = 0; near π the tangent is tiny but not
      // zero.
      if (tangent == 0) return ExpressionParse::kCotangentOfZeroTangent;
      v = 1 / tangent;
      break;
    }
    case ExpressionParse::kExp: v = std::exp(v); break;
    case ExpressionParse::kFloor: v = std::floor(v); break;
    case ExpressionParse::kLn:
      if (v <= 0) return ExpressionParse::kLnOfNonPositive;
      v = std::log(v);
      break;
    case ExpressionParse::kLog:
      if (v <= 0) return ExpressionParse::kLogOfNonPositive;
      v = std::log10(v);
      break;
    case ExpressionParse::kSin: v = std::sin(v); break;
    case ExpressionParse::kSinh: v = std::sinh(v); break;
    case ExpressionParse::kSqrt:
      if (v < 0) return ExpressionParse::kSqrtOfNegative;
      v = std::sqrt(v);
      break;
    case ExpressionParse::kTan: v = std::tan(v); break;
    case ExpressionParse::kTanh: v = std::tanh(v); break;
    default: return ExpressionParse::kMalformed;
  }
  return ExpressionParse::kSuccess;
}

// Applies a two-argument operator or function to a and b; returns its
// ResultCode.
std::int32_t ApplyBinary(const Token& token, double a, double b, double& result) {
  // Every function other than pow is mod here, via fmod, so the result has the sign of a:
  // mod(-7,3) is -1.
  if (token.kind == TokenKind::Function) {
    if (token.function == ExpressionParse::kPow) {
      result = std::pow(a, b);
      return ExpressionParse::kSuccess;
    }
    if (b == 0) return ExpressionParse::kModuloByZero;
    result = std::fmod(a, b);
    return ExpressionParse::kSuccess;
  }
  switch (token.op) {
    case '+': result = a + b; break;
    case '-': result = a - b; break;
    case '*': result = a * b; break;
    // Evaluate passes only the four arithmetic operators, so this branch is "/".
    default:
      if (b == 0) return ExpressionParse::kDivisionByZero;
      result = a / b;
      break;
  }
  return ExpressionParse::kSuccess;
}

// The evaluation behind EvaluatePostfix, on a value stack the caller owns.
std::int32_t Evaluate(const std::vector<Token>& postfix, std::vector<double>& stack,
                      double& value) {
  stack.clear();
  // An empty formula yields only the end mark.
  if (postfix.empty() || IsEndMark(postfix.front())) return ExpressionParse::kMalformed;
  for (const Token& token : postfix) {
    if (IsEndMark(token)) break;
    int arguments = 0;
    switch (token.kind) {
      case TokenKind::Number:
        stack.push_back(token.value);
        continue;
      case TokenKind::Operator:
        if (token.op == kUnaryMinus) arguments = 1;
        else if (IsArithmetic(token.op)) arguments = 2;
        else return ExpressionParse::kMalformed;
        break;
      case TokenKind::Function:
        // Codes outside the range kAbs to kTanh are refused as malformed.
        if (token.function < ExpressionParse::kAbs || token.function > ExpressionParse::kTanh)
          return ExpressionParse::kMalformed;
        arguments = token.function == ExpressionParse::kMod ||
                            token.function == ExpressionParse::kPow
                        ? 2
                        : 1;
        break;
      default:
        return ExpressionParse::kMalformed;
    }
    // Covers a missing operand, as in "2+" or "sin()".
    if (stack.size() < static_cast<std::size_t>(arguments)) return ExpressionParse::kMalformed;

    if (arguments == 1) {
      if (token.kind == TokenKind::Operator) {
        stack.back() = -stack.back();
        continue;
      }
      const std::int32_t code = ApplyFunction(token.function, stack.back());
      if (code != ExpressionParse::kSuccess) return code;
      continue;
    }
    const double b = stack.back();
    stack.pop_back();
    double result = 0;
    // a is the deeper value, so 8 2 / gives 4.
    const std::int32_t code = ApplyBinary(token, stack.back(), b, result);
    if (code != ExpressionParse::kSuccess) return code;
    stack.back() = result;
  }
  // Exactly one value must remain: "x2" leaves two numbers and no operator, and is malformed.
  if (stack.size() != 1) return ExpressionParse::kMalformed;
  value = stack.front();
  return ExpressionParse::kSuccess;
}

}  // namespace

// Walks the text once with a stack of open brackets. On success the text is rewritten for Convert;
// on failure it may be left unchanged or partly read, but never rewritten.
bool ExpressionParse::Validate(std::string& text) {
  std::string open;  // the bracket stack
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsOpening(c)) {
      open.push_back(c);
    } else if (IsClosing(c)) {
      // A closing bracket must match the innermost open one by kind: "(]" fails.
      if (open.empty() || open.back() != OpeningOf(c)) return false;
      open.pop_back();
    } else if (IsArithmetic(c)) {
      // Two arithmetic characters in a row fail, so "2*-3" must be written "2*(-3)".
      if (i + 1 < text.size() && IsArithmetic(text[i + 1])) return false;
    } else if (c == ',') {
      // Separates the arguments of pow and mod; outside every bracket pair it
      // has no meaning.
      if (open.empty()) return false;
    } else if (!(IsDigit(c) || c == '.' || c == 'x')) {
      std::size_t length = 0;
      // Any other character must begin a keyword followed at once by an opening bracket, which
      // counts as open like any other.
      if (!MatchKeyword(text, i, length)) return false;
      i += length;
      if (i >= text.size() || !IsOpening(text[i])) return false;
      open.push_back(text[i]);
    }
    ++i;
  }
  if (!open.empty()) return false;

  for (char& c : text) {
    if (IsOpening(c)) c = '(';
    else if (IsClosing(c)) c = ')';
  }
  text.push_back(kEndMark);
  return true;
}

// The integer digits build ten times their value, which the point or the final step divides back:
// "12.5" gives 10, 120, then 12 at the point, then 12.5.
double ExpressionParse::ReadNumber(std::string_view run) {
  long double value = 0;
  long double weight = 0.1L;
  bool pointSeen = false;
  for (char c : run) {
    if (c == '.') {
      value *= 0.1L;
      pointSeen = true;
    } else if (IsDigit(c)) {
      const int digit = c - '0';
      if (!pointSeen) {
        value = (value + digit) * 10;
      } else {
        value += digit * weight;
        weight *= 0.1L;
      }
    }
  }
  if (!pointSeen) value *= 0.1L;
  return static_cast<double>(value);
}

std::vector<ExpressionParse::Token> ExpressionParse::ToPostfix(std::string_view validated,
                                                               double x) {
  // x is put straight into the tokens and no positions are recorded, so the list serves only that
  // one x.
  std::vector<Token> postfix;
  Convert(validated, x, postfix, nullptr);
  return postfix;
}

std::int32_t ExpressionParse::EvaluatePostfix(const std::vector<Token>& postfix,
                                              double& value) {
  std::vector<double> stack;
  stack.reserve(postfix.size());
  return Evaluate(postfix, stack, value);
}

bool ExpressionParse::SetExpression(std::string_view expression) {
  // Validate works on a copy, because it rewrites the text.
  workingCopy_.assign(expression);
  prepared_ = Validate(workingCopy_);
  if (!prepared_) {
    postfix_.clear();
    variablePositions_.clear();
    return false;
  }
  // The structure of the postfix list does not depend on x: convert once and
  // put each new x into the recorded tokens.
  Convert(workingCopy_, 0, postfix_, &variablePositions_);
  // The value stack is reused by every EvaluateAt, and its size never exceeds the token count.
  valueStack_.clear();
  valueStack_.reserve(postfix_.size());
  return true;
}

std::int32_t ExpressionParse::EvaluateAt(double x, double& value) {
  if (!prepared_) return kMalformed;
  // Writes x into each recorded token before evaluating.
  for (std::size_t position : variablePositions_) postfix_[position].value = x;
  return Evaluate(postfix_, valueStack_, value);
}

bool ExpressionParse::Integrate(std::string_view expression, double upper, double lower,
                                double tolerance, double& result) {
  // Reset before SetExpression, so a failed formula leaves no state from the previous call.
  evaluationFailed_ = false;
  passes_ = 0;
  if (!SetExpression(expression)) return false;

  // A failing evaluation counts as 0 and marks the whole integral as failed.
  const auto f = [this](double point) {
    double value = 0;
    if (EvaluateAt(point, value) != kSuccess) {
      evaluationFailed_ = true;
      return 0.0;
    }
    return value;
  };

  double h = upper - lower;  // panel width, negative when upper < lower
  // T1 over one panel: (f(lower) + f(upper)) × h / 2.
  double trapezoid = (f(lower) + f(upper)) * h * 0.5;
  std::uint64_t panels = 1;
  double simpson0 = 0, cotes0 = 0, romberg0 = 0;
  // Pass p evaluates 2^(p-1) new midpoints and halves the panels.
  for (int pass = 1;; ++pass) {
    passes_ = pass;
    double sum = 0;
    double point = lower + h * 0.5;
    for (std::uint64_t i = 0; i < panels; ++i) {
      sum += f(point);
      point += h;
    }
    // T2n = (Tn + h × sum of midpoints) / 2, which reuses every earlier point.
    const double refined = (sum * h + trapezoid) * 0.5;
    // A trapezoid value that is infinite or not a number makes every later
    // Romberg value not a number (inf − inf), so the tolerance can never be
    // met: fail now rather than after the last pass.
    if (!std::isfinite(refined)) return false;
    // Each Richardson step removes one more error order: S = T2n + (T2n − Tn)/3, C = S2n + (S2n −
    // Sn)/15, R = C2n + (C2n − Cn)/63.
    const double simpson = refined + (refined - trapezoid) * kOneThird;
    const double cotes = simpson + (simpson - simpson0) * kOneFifteenth;
    const double romberg = cotes + (cotes - cotes0) * kOneSixtyThird;
    // Only from pass 4 are two Romberg values available to compare. For f(x) = x every value is
    // exact, so the difference is 0 and pass 4 returns.
    if (pass >= 4) {
      // The test is strict, so a tolerance of 0 or less can never be met.
      if (std::fabs(romberg - romberg0) < tolerance) {
        if (evaluationFailed_) return false;
        result = romberg;
        return true;
      }
      // A failed evaluation in any pass ends the integral here at the latest.
      if (evaluationFailed_ || pass == kMaxPasses) return false;
    }
    // Before pass 4 only the values the pass has completed are kept: the
    // Cotes value from pass 2 on, the Romberg value from pass 3 on.
    simpson0 = simpson;
    if (pass >= 2) cotes0 = cotes;
    if (pass >= 3) romberg0 = romberg;
    trapezoid = refined;
    h *= 0.5;
    panels *= 2;
  }
}

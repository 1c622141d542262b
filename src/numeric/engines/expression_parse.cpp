#include "expression_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

using Token = ExpressionParse::Token;
using TokenKind = ExpressionParse::TokenKind;
using RefusalReason = ExpressionParse::RefusalReason;

constexpr char kEndMark = '#';
constexpr char kSign = '~';
// A sign after *, / or ^ on the operator stack; it leaves as kSign.
constexpr char kTightSign = '!';

// Operations of the evaluator: the function codes, the arithmetic operators
// after them. The operator ^ is kPow.
enum Operation : std::uint8_t {
  kAdd = ExpressionParse::kTanh + 1,
  kSubtract,
  kMultiply,
  kDivide,
  kNegate,
};

struct Keyword {
  std::string_view text;
  std::int32_t code;  // a FunctionCode, or 0 for a constant
  double value;       // of a constant
};

constexpr Keyword kKeywords[] = {
    {"abs", ExpressionParse::kAbs, 0},     {"acos", ExpressionParse::kAcos, 0},
    {"asin", ExpressionParse::kAsin, 0},   {"atan", ExpressionParse::kAtan, 0},
    {"acot", ExpressionParse::kAcot, 0},   {"cos", ExpressionParse::kCos, 0},
    {"cosh", ExpressionParse::kCosh, 0},   {"cot", ExpressionParse::kCot, 0},
    {"exp", ExpressionParse::kExp, 0},     {"floor", ExpressionParse::kFloor, 0},
    {"mod", ExpressionParse::kMod, 0},     {"ln", ExpressionParse::kLn, 0},
    {"log", ExpressionParse::kLog, 0},     {"pow", ExpressionParse::kPow, 0},
    {"sin", ExpressionParse::kSin, 0},     {"sinh", ExpressionParse::kSinh, 0},
    {"sqrt", ExpressionParse::kSqrt, 0},   {"tan", ExpressionParse::kTan, 0},
    {"tanh", ExpressionParse::kTanh, 0},   {"pi", 0, std::numbers::pi},
    {"e", 0, std::numbers::e},
};

// The double closest to π/2, so that acot(0) is exactly atan's limit.
constexpr double kHalfPi = std::numbers::pi / 2;

// The Richardson factors of Romberg's scheme.
constexpr double kOneThird = 0.3333333333333333;
constexpr double kOneFifteenth = 0.06666666666666667;
constexpr double kOneSixtyThird = 0.015873015873015872;
static_assert(kOneThird == 1.0 / 3 && kOneFifteenth == 1.0 / 15 && kOneSixtyThird == 1.0 / 63);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsArithmetic(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}
bool IsOpening(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClosing(char c) { return c == ')' || c == ']' || c == '}'; }
// Blanks may stand between the items of an expression.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

char OpeningOf(char closing) {
  return closing == ')' ? '(' : closing == ']' ? '[' : '{';
}

bool TakesTwoArguments(std::int32_t function) {
  return function == ExpressionParse::kMod || function == ExpressionParse::kPow;
}

// The longest keyword with which the text continues at position, or nullptr.
const Keyword* MatchKeyword(std::string_view text, std::size_t position) {
  const Keyword* best = nullptr;
  for (const Keyword& keyword : kKeywords) {
    if (text.substr(position, keyword.text.size()) != keyword.text) continue;
    if (best == nullptr || keyword.text.size() > best->text.size()) best = &keyword;
  }
  return best;
}

// ------------------------------------------------------------------ lexing

enum class Lexeme {
  kNumber,
  kVariable,
  kConstant,
  kFunction,
  kOpening,
  kClosing,
  kOperator,
  kComma,
  kEndMark,
  kUnknownCharacter,
  kUnknownWord,
  kMalformedNumber,
  kPointWithoutDigits,
};

struct Item {
  Lexeme kind;
  std::size_t end;  // one past the item
  double value = 0;        // of a number or constant
  std::int32_t function = 0;
  std::size_t fault = 0;   // of a malformed number: the character at fault
};

// A number with an exponent, correctly rounded; digits, at most one point,
// "e" or "E", an optional sign and digits.
double ReadScientific(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity or zero by the sign of
    // the exponent.
    const std::size_t mark = text.find_first_of("eE");
    return text[mark + 1] == '-' ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return value;
}

// The item that starts at position (which is inside the text).
Item Lex(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (IsDigit(c) || c == '.') {
    std::size_t end = i;
    std::size_t secondPoint = 0;
    int points = 0;
    bool digits = false;
    for (; end < text.size() && (IsDigit(text[end]) || text[end] == '.'); ++end) {
      if (text[end] != '.') digits = true;
      else if (++points == 2) secondPoint = end;
    }
    // A number has at most one point and at least one digit.
    if (points > 1) return {Lexeme::kMalformedNumber, end, 0, 0, secondPoint};
    if (!digits) return {Lexeme::kPointWithoutDigits, end, 0, 0, i};
    // "e" starts an exponent only when a digit, or a sign and a digit,
    // follow it; otherwise it is the constant.
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (end >= text.size() || (text[end] != 'e' && text[end] != 'E') ||
        exponent >= text.size() || !IsDigit(text[exponent])) {
      return {Lexeme::kNumber, end, ExpressionParse::ReadNumber(text.substr(i, end - i))};
    }
    while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
    return {Lexeme::kNumber, exponent, ReadScientific(text.substr(i, exponent - i))};
  }
  if (c == 'x') return {Lexeme::kVariable, i + 1};
  if (IsOpening(c)) return {Lexeme::kOpening, i + 1};
  if (IsClosing(c)) return {Lexeme::kClosing, i + 1};
  if (IsArithmetic(c)) return {Lexeme::kOperator, i + 1};
  if (c == ',') return {Lexeme::kComma, i + 1};
  if (c == kEndMark) return {Lexeme::kEndMark, i + 1};
  if (const Keyword* keyword = MatchKeyword(text, i)) {
    const std::size_t end = i + keyword->text.size();
    if (keyword->code == 0) return {Lexeme::kConstant, end, keyword->value};
    return {Lexeme::kFunction, end, 0, keyword->code};
  }
  if (IsLetter(c)) {
    std::size_t end = i;
    while (end < text.size() && IsLetter(text[end])) ++end;
    return {Lexeme::kUnknownWord, end};
  }
  return {Lexeme::kUnknownCharacter, i + 1};
}

bool EndsOperand(Lexeme kind) {
  return kind == Lexeme::kNumber || kind == Lexeme::kVariable || kind == Lexeme::kConstant ||
         kind == Lexeme::kClosing;
}

bool BeginsOperand(Lexeme kind) {
  return kind == Lexeme::kVariable || kind == Lexeme::kConstant ||
         kind == Lexeme::kFunction || kind == Lexeme::kOpening;
}

// The position, counted in UTF-8 characters from 1, of the character whose
// first byte is at index.
std::size_t CharacterPosition(std::string_view text, std::size_t index) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i <= index && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
  return characters == 0 ? 1 : characters;
}

// ------------------------------------------------------------- operations

// One operation on a (and b for two operands); writes result and returns
// kSuccess, or returns the failure's ResultCode. The conversion, the folding
// of constants and both evaluators go through here, so every path computes
// each operation alike to the last bit.
template <int operation>
[[gnu::always_inline]] inline std::int32_t Apply(double a, double b, double& result) {
  using E = ExpressionParse;
  if constexpr (operation == kAdd) result = a + b;
  else if constexpr (operation == kSubtract) result = a - b;
  else if constexpr (operation == kMultiply) result = a * b;
  else if constexpr (operation == kDivide) {
    if (b == 0) return E::kDivisionByZero;
    result = a / b;
  } else if constexpr (operation == kNegate) result = -a;
  else if constexpr (operation == E::kPow) result = std::pow(a, b);
  else if constexpr (operation == E::kMod) {
    if (b == 0) return E::kModuloByZero;
    result = std::fmod(a, b);
  } else if constexpr (operation == E::kAbs) result = std::fabs(a);
  else if constexpr (operation == E::kAcos) {
    if (a < -1 || a > 1) return E::kAcosOutOfRange;
    result = std::acos(a);
  } else if constexpr (operation == E::kAsin) {
    if (a < -1 || a > 1) return E::kAsinOutOfRange;
    result = std::asin(a);
  } else if constexpr (operation == E::kAtan) result = std::atan(a);
  else if constexpr (operation == E::kAcot) result = kHalfPi - std::atan(a);
  else if constexpr (operation == E::kCos) result = std::cos(a);
  else if constexpr (operation == E::kCosh) result = std::cosh(a);
  else if constexpr (operation == E::kCot) {
    const double tangent = std::tan(a);
    if (tangent == 0) return E::kCotangentOfZeroTangent;
    result = 1 / tangent;
  } else if constexpr (operation == E::kExp) result = std::exp(a);
  else if constexpr (operation == E::kFloor) result = std::floor(a);
  else if constexpr (operation == E::kLn) {
    if (a <= 0) return E::kLnOfNonPositive;
    result = std::log(a);
  } else if constexpr (operation == E::kLog) {
    if (a <= 0) return E::kLogOfNonPositive;
    result = std::log10(a);
  } else if constexpr (operation == E::kSin) result = std::sin(a);
  else if constexpr (operation == E::kSinh) result = std::sinh(a);
  else if constexpr (operation == E::kSqrt) {
    if (a < 0) return E::kSqrtOfNegative;
    result = std::sqrt(a);
  } else if constexpr (operation == E::kTan) result = std::tan(a);
  else if constexpr (operation == E::kTanh) result = std::tanh(a);
  else static_assert(operation < 0, "no such operation");
  return E::kSuccess;
}

// Calls body(std::integral_constant<int, operation>) for a known operation;
// false for any other value.
#define QINGWU_EXPRESSION_OPERATIONS(X)                                                   \
  X(kAdd) X(kSubtract) X(kMultiply) X(kDivide) X(kNegate) X(ExpressionParse::kAbs)        \
  X(ExpressionParse::kAcos) X(ExpressionParse::kAsin) X(ExpressionParse::kAtan)           \
  X(ExpressionParse::kAcot) X(ExpressionParse::kCos) X(ExpressionParse::kCosh)            \
  X(ExpressionParse::kCot) X(ExpressionParse::kExp) X(ExpressionParse::kFloor)            \
  X(ExpressionParse::kMod) X(ExpressionParse::kLn) X(ExpressionParse::kLog)               \
  X(ExpressionParse::kPow) X(ExpressionParse::kSin) X(ExpressionParse::kSinh)             \
  X(ExpressionParse::kSqrt) X(ExpressionParse::kTan) X(ExpressionParse::kTanh)

std::int32_t ApplyOperation(int operation, double a, double b, double& result) {
  switch (operation) {
#define QINGWU_CASE(operation) \
  case operation: return Apply<operation>(a, b, result);
    QINGWU_EXPRESSION_OPERATIONS(QINGWU_CASE)
#undef QINGWU_CASE
    default: return ExpressionParse::kMalformed;
  }
}

// The one-operand operations.
#define QINGWU_ONE_OPERAND_OPERATIONS(X)                                                \
  X(kNegate) X(ExpressionParse::kAbs) X(ExpressionParse::kAcos) X(ExpressionParse::kAsin) \
  X(ExpressionParse::kAtan) X(ExpressionParse::kAcot) X(ExpressionParse::kCos)            \
  X(ExpressionParse::kCosh) X(ExpressionParse::kCot) X(ExpressionParse::kExp)             \
  X(ExpressionParse::kFloor) X(ExpressionParse::kLn) X(ExpressionParse::kLog)             \
  X(ExpressionParse::kSin) X(ExpressionParse::kSinh) X(ExpressionParse::kSqrt)            \
  X(ExpressionParse::kTan) X(ExpressionParse::kTanh)

// Codes of fused steps (see ExpressionParse::Instruction): a pair is named
// by its second operation, a triple by its middle one.
constexpr int PairCode(int second) { return 32 + second; }
constexpr int TripleCode(int middle) { return 64 + middle; }

// Arithmetic leads a pair or a triple and ends a triple.
bool IsArithmeticOperation(int operation) { return operation >= kAdd && operation <= kDivide; }

int OperandCount(int operation) {
  return operation == kNegate || (operation >= ExpressionParse::kAbs &&
                                  operation <= ExpressionParse::kTanh &&
                                  !TakesTwoArguments(operation))
             ? 1
             : 2;
}

// The operation of a postfix token; -1 for a token that is none.
int OperationOf(const Token& token) {
  if (token.kind == TokenKind::Function) {
    return token.function >= ExpressionParse::kAbs && token.function <= ExpressionParse::kTanh
               ? token.function
               : -1;
  }
  if (token.kind != TokenKind::Operator) return -1;
  switch (token.op) {
    case '+': return kAdd;
    case '-': return kSubtract;
    case '*': return kMultiply;
    case '/': return kDivide;
    case '^': return ExpressionParse::kPow;
    case kSign: return kNegate;
    default: return -1;
  }
}

// One of + - * / chosen at run time, each exactly as Apply does it.
[[gnu::always_inline]] inline std::int32_t ApplyArithmetic(int operation, double a, double b,
                                                           double& result) {
  switch (operation) {
    case kAdd: return Apply<kAdd>(a, b, result);
    case kSubtract: return Apply<kSubtract>(a, b, result);
    case kMultiply: return Apply<kMultiply>(a, b, result);
    default: return Apply<kDivide>(a, b, result);
  }
}

// A fused pair: t = lead(registers[a], registers[b]), then second on t and
// registers[c], t on the right when step.right.
template <int second>
[[gnu::always_inline]] inline std::int32_t ApplyPair(const ExpressionParse::Instruction& step,
                                                     double* r) {
  double t = 0;
  if (const std::int32_t code = ApplyArithmetic(step.lead, r[step.a], r[step.b], t);
      code != ExpressionParse::kSuccess)
    return code;
  const double other = r[step.c];
  return Apply<second>(step.right ? other : t, step.right ? t : other, r[step.result]);
}

// A fused triple: as a pair whose t first goes through the one-operand
// middle, and whose last step is the arithmetic step.trail.
template <int middle>
[[gnu::always_inline]] inline std::int32_t ApplyTriple(const ExpressionParse::Instruction& step,
                                                       double* r) {
  double t = 0;
  if (const std::int32_t code = ApplyArithmetic(step.lead, r[step.a], r[step.b], t);
      code != ExpressionParse::kSuccess)
    return code;
  if (const std::int32_t code = Apply<middle>(t, 0, t); code != ExpressionParse::kSuccess)
    return code;
  const double other = r[step.c];
  return ApplyArithmetic(step.trail, step.right ? other : t, step.right ? t : other,
                         r[step.result]);
}

// ------------------------------------------------------------- conversion

Token OperatorToken(char op) {
  Token token;
  token.kind = TokenKind::Operator;
  token.op = op;
  return token;
}

Token NumberToken(double value) {
  Token token;
  token.value = value;
  return token;
}

bool IsOperator(const Token& token, char op) {
  return token.kind == TokenKind::Operator && token.op == op;
}

bool IsEndMark(const Token& token) { return IsOperator(token, kEndMark); }

// How tightly an entry of the operator stack holds its operands; an incoming
// operator pops the entries that hold at least as tightly as it must.
int Rank(const Token& token) {
  if (token.kind == TokenKind::Function) return 6;
  switch (token.op) {
    case '^': return 5;
    case kTightSign: return 4;
    case '*':
    case '/': return 3;
    case kSign: return 2;
    case '+':
    case '-': return 1;
    default: return 0;  // "(" and the bottom
  }
}

constexpr int kProductRank = 3;
constexpr int kFunctionRank = 6;

// What came before the current item in the conversion.
enum class Before { kStart, kOpening, kComma, kOperand, kSumOperator, kProductOperator, kSign };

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
    Token token = stack.back();
    stack.pop_back();
    if (IsOperator(token, kTightSign)) token.op = kSign;
    output.push_back(token);
  };
  const auto popToBracket = [&] {
    while (!stack.empty() && !IsOperator(stack.back(), '(')) popToOutput();
  };
  const auto popRanked = [&](int rank) {
    while (!stack.empty() && Rank(stack.back()) >= rank) popToOutput();
  };

  Before before = Before::kStart;
  Lexeme previous = Lexeme::kEndMark;  // nothing yet
  std::size_t i = 0;
  while ((i = SkipBlanks(text, i)) < text.size() && text[i] != kEndMark) {
    const Item item = Lex(text, i);
    const char c = text[i];
    i = item.end;
    // One operand right after another: a product.
    if (EndsOperand(previous) && BeginsOperand(item.kind)) {
      popRanked(kProductRank);
      stack.push_back(OperatorToken('*'));
    }
    previous = item.kind;
    switch (item.kind) {
      case Lexeme::kNumber:
      case Lexeme::kConstant:
        output.push_back(NumberToken(item.value));
        before = Before::kOperand;
        break;
      case Lexeme::kVariable:
        if (variablePositions) variablePositions->push_back(output.size());
        output.push_back(NumberToken(x));
        before = Before::kOperand;
        break;
      case Lexeme::kFunction: {
        Token token;
        token.kind = TokenKind::Function;
        token.function = item.function;
        stack.push_back(token);
        before = Before::kStart;
        break;
      }
      case Lexeme::kOpening:
        stack.push_back(OperatorToken('('));
        before = Before::kOpening;
        break;
      case Lexeme::kClosing:
        popToBracket();
        if (!stack.empty()) stack.pop_back();
        before = Before::kOperand;
        break;
      case Lexeme::kComma:
        popToBracket();
        before = Before::kComma;
        break;
      case Lexeme::kOperator:
        if ((c == '+' || c == '-') && before != Before::kOperand && before != Before::kSign) {
          // A sign; + changes nothing. At the start, after "(", "," or a
          // sum operator it covers the products that follow (-2*3 is
          // -(2×3)); after *, / or ^ only a power.
          if (c == '-') {
            stack.push_back(OperatorToken(before == Before::kProductOperator ? kTightSign : kSign));
          }
          before = Before::kSign;
        } else if (c == '+' || c == '-') {
          popToBracket();
          stack.push_back(OperatorToken(c));
          before = Before::kSumOperator;
        } else {
          popRanked(c == '^' ? kFunctionRank : kProductRank);
          stack.push_back(OperatorToken(c));
          before = Before::kProductOperator;
        }
        break;
      default:
        // Validated text has no other items; unvalidated text may, and they
        // are passed over.
        previous = Lexeme::kEndMark;
        break;
    }
  }
  while (!stack.empty()) popToOutput();
  output.push_back(OperatorToken(kEndMark));
}

// ------------------------------------------------------------- evaluation

// The evaluation behind EvaluatePostfix, on a value stack the caller owns.
std::int32_t Evaluate(const std::vector<Token>& postfix, std::vector<double>& stack,
                      double& value) {
  stack.clear();
  if (postfix.empty() || IsEndMark(postfix.front())) return ExpressionParse::kMalformed;
  for (const Token& token : postfix) {
    if (IsEndMark(token)) break;
    if (token.kind == TokenKind::Number) {
      stack.push_back(token.value);
      continue;
    }
    const int operation = OperationOf(token);
    if (operation < 0) return ExpressionParse::kMalformed;
    const int operands = OperandCount(operation);
    if (stack.size() < static_cast<std::size_t>(operands)) return ExpressionParse::kMalformed;
    double b = 0;
    if (operands == 2) {
      b = stack.back();
      stack.pop_back();
    }
    double result = 0;
    const std::int32_t code = ApplyOperation(operation, stack.back(), b, result);
    if (code != ExpressionParse::kSuccess) return code;
    stack.back() = result;
  }
  if (stack.size() != 1) return ExpressionParse::kMalformed;
  value = stack.front();
  return ExpressionParse::kSuccess;
}

}  // namespace

// ---------------------------------------------------------------- Validate

namespace {

// What came before the current item in validation.
enum class Expecting { kStart, kOpening, kComma, kOperand, kSumOperator, kProductOperator, kSign };

struct OpenBracket {
  char kind;
  std::size_t index;
  bool twoArguments;  // the bracket of pow or mod
  bool commaSeen;
};

}  // namespace

bool ExpressionParse::Validate(std::string& text, Refusal* refusal) {
  std::vector<OpenBracket> open;
  Expecting before = Expecting::kStart;
  const auto refuse = [&](RefusalReason reason, std::size_t index) {
    if (refusal) *refusal = {reason, CharacterPosition(text, index)};
    return false;
  };
  std::size_t i = 0;
  while ((i = SkipBlanks(text, i)) < text.size()) {
    const Item item = Lex(text, i);
    const char c = text[i];
    const bool afterOperand = before == Expecting::kOperand;
    switch (item.kind) {
      case Lexeme::kUnknownCharacter:
      case Lexeme::kEndMark: return refuse(RefusalReason::kUnknownCharacter, i);
      case Lexeme::kUnknownWord: return refuse(RefusalReason::kUnknownWord, i);
      case Lexeme::kMalformedNumber: return refuse(RefusalReason::kMalformedNumber, item.fault);
      case Lexeme::kPointWithoutDigits:
        return refuse(RefusalReason::kPointWithoutDigits, item.fault);
      case Lexeme::kNumber:
        if (afterOperand) return refuse(RefusalReason::kDigitAfterOperand, i);
        before = Expecting::kOperand;
        break;
      case Lexeme::kVariable:
      case Lexeme::kConstant: before = Expecting::kOperand; break;
      case Lexeme::kFunction: {
        const std::size_t bracket = SkipBlanks(text, item.end);
        if (bracket >= text.size() || !IsOpening(text[bracket]))
          return refuse(RefusalReason::kFunctionWithoutBracket, i);
        open.push_back({text[bracket], bracket, TakesTwoArguments(item.function), false});
        before = Expecting::kOpening;
        i = bracket + 1;
        continue;
      }
      case Lexeme::kOpening:
        open.push_back({c, i, false, false});
        before = Expecting::kOpening;
        break;
      case Lexeme::kClosing:
        if (open.empty() || open.back().kind != OpeningOf(c))
          return refuse(RefusalReason::kUnmatchedBracket, i);
        if (!afterOperand) return refuse(RefusalReason::kMissingOperand, i);
        if (open.back().twoArguments && !open.back().commaSeen)
          return refuse(RefusalReason::kMissingArgument, i);
        open.pop_back();
        before = Expecting::kOperand;
        break;
      case Lexeme::kComma:
        if (open.empty() || !open.back().twoArguments || open.back().commaSeen)
          return refuse(RefusalReason::kMisplacedComma, i);
        if (!afterOperand) return refuse(RefusalReason::kMissingOperand, i);
        open.back().commaSeen = true;
        before = Expecting::kComma;
        break;
      case Lexeme::kOperator:
        if (afterOperand) {
          before = c == '+' || c == '-' ? Expecting::kSumOperator : Expecting::kProductOperator;
        } else if ((c == '+' || c == '-') && before != Expecting::kSign) {
          before = Expecting::kSign;
        } else if (before == Expecting::kSumOperator || before == Expecting::kProductOperator ||
                   before == Expecting::kSign) {
          return refuse(RefusalReason::kOperatorPair, i);
        } else {
          return refuse(RefusalReason::kMissingOperand, i);
        }
        break;
    }
    i = item.end;
  }
  if (before == Expecting::kSumOperator || before == Expecting::kProductOperator ||
      before == Expecting::kSign || before == Expecting::kComma) {
    return refuse(RefusalReason::kMissingOperand, text.size() - 1);
  }
  if (!open.empty()) return refuse(RefusalReason::kUnmatchedBracket, open.back().index);

  for (char& c : text) {
    if (IsOpening(c)) c = '(';
    else if (IsClosing(c)) c = ')';
  }
  text.push_back(kEndMark);
  if (refusal) *refusal = {};
  return true;
}

std::string ExpressionParse::RefusalText(const Refusal& refusal) {
  const char* reason = "";
  switch (refusal.reason) {
    case RefusalReason::kNone: return "";
    case RefusalReason::kUnmatchedBracket: reason = "括号不匹配"; break;
    case RefusalReason::kUnknownCharacter: reason = "不认识的字符"; break;
    case RefusalReason::kUnknownWord: reason = "不认识的单词"; break;
    case RefusalReason::kOperatorPair: reason = "两个运算符连在一起"; break;
    case RefusalReason::kFunctionWithoutBracket: reason = "函数后面缺少括号"; break;
    case RefusalReason::kMissingOperand: reason = "缺少运算数"; break;
    case RefusalReason::kMisplacedComma: reason = "逗号只能分隔pow或mod的两个参数"; break;
    case RefusalReason::kMissingArgument: reason = "pow和mod需要两个参数"; break;
    case RefusalReason::kDigitAfterOperand: reason = "数字前面缺少运算符"; break;
    case RefusalReason::kMalformedNumber: reason = "一个数只能有一个小数点"; break;
    case RefusalReason::kPointWithoutDigits: reason = "小数点前后没有数字"; break;
  }
  return "第" + std::to_string(refusal.position) + "个字符：" + reason;
}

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
  workingCopy_.assign(expression);
  prepared_ = Validate(workingCopy_, &refusal_);
  postfix_.clear();
  variablePositions_.clear();
  program_.clear();
  compiled_ = false;
  if (!prepared_) return false;
  // The structure of the postfix list does not depend on x: convert once,
  // then compile.
  Convert(workingCopy_, 0, postfix_, &variablePositions_);
  valueStack_.clear();
  valueStack_.reserve(postfix_.size());
  compiled_ = Compile();
  return true;
}

// Compiles the postfix list into a flat program over registers: an operand
// that is x or a constant is read from its register where it is used, and
// every part without x is computed now. A part without x that fails (1/0)
// stays in the program, at its place in the order of evaluation, so that the
// first failure still wins. Returns false for a malformed list, which
// EvaluateAt then evaluates token by token.
bool ExpressionParse::Compile() {
  struct Operand {
    bool constant;
    double value;         // of a constant
    std::uint32_t index;  // register of x, or temporary of the stack depth
  };
  // Temporaries are numbered from this flag while constants are still being
  // added, and moved behind the constants at the end.
  constexpr std::uint32_t kTemporary = 0x80000000u;
  program_.clear();
  registers_.assign(1, 0.0);  // x
  std::vector<Operand> stack;
  stack.reserve(postfix_.size());
  std::uint32_t temporaries = 0;
  const auto registerOf = [&](const Operand& operand) {
    if (!operand.constant) return operand.index;
    registers_.push_back(operand.value);
    return static_cast<std::uint32_t>(registers_.size() - 1);
  };

  std::size_t nextVariable = 0;
  for (std::size_t position = 0; position < postfix_.size(); ++position) {
    const Token& token = postfix_[position];
    if (IsEndMark(token)) break;
    if (token.kind == TokenKind::Number) {
      const bool variable = nextVariable < variablePositions_.size() &&
                            variablePositions_[nextVariable] == position;
      if (variable) ++nextVariable;
      stack.push_back({!variable, token.value, 0});
      continue;
    }
    const int operation = OperationOf(token);
    if (operation < 0) return false;
    const int operands = OperandCount(operation);
    if (stack.size() < static_cast<std::size_t>(operands)) return false;
    const Operand b = operands == 2 ? stack.back() : Operand{true, 0, 0};
    if (operands == 2) stack.pop_back();
    const Operand a = stack.back();
    stack.pop_back();

    double folded = 0;
    if (a.constant && b.constant &&
        ApplyOperation(operation, a.value, b.value, folded) == kSuccess) {
      stack.push_back({true, folded, 0});
      continue;
    }
    Instruction instruction;
    instruction.op = static_cast<std::uint16_t>(operation);
    instruction.a = registerOf(a);
    instruction.b = operands == 2 ? registerOf(b) : instruction.a;
    const std::uint32_t depth = static_cast<std::uint32_t>(stack.size());
    instruction.result = kTemporary | depth;
    if (depth + 1 > temporaries) temporaries = depth + 1;
    program_.push_back(instruction);
    stack.push_back({false, 0, instruction.result});
  }
  if (stack.size() != 1) return false;

  resultRegister_ = registerOf(stack.front());
  const std::uint32_t firstTemporary = static_cast<std::uint32_t>(registers_.size());
  const auto place = [&](std::uint32_t& index) {
    if (index & kTemporary) index = firstTemporary + (index & ~kTemporary);
  };
  for (Instruction& instruction : program_) {
    place(instruction.result);
    place(instruction.a);
    place(instruction.b);
  }
  place(resultRegister_);
  registers_.resize(firstTemporary + temporaries, 0.0);
  FusePairs();
  return true;
}

// Joins an arithmetic step and the step after it when that one takes its
// result, or three steps (arithmetic, a one-operand step, arithmetic) that
// hand their results on in a row, as in the k*x, sin and + of
// sin(x)+sin(2*x): one dispatch instead of two or three, and the values in
// between never go through memory. The operations and their order stay the
// same.
void ExpressionParse::FusePairs() {
  std::vector<Instruction> fused;
  fused.reserve(program_.size());
  // Whether step takes the result of before: 0 not, 1 as its left operand,
  // 2 as its right one.
  const auto takes = [](const Instruction& before, const Instruction& step) {
    const bool left = step.a == before.result;
    const bool right = OperandCount(step.op) == 2 && step.b == before.result;
    return left == right ? 0 : left ? 1 : 2;
  };
  for (std::size_t i = 0; i < program_.size(); ++i) {
    const Instruction& first = program_[i];
    if (IsArithmeticOperation(first.op) && i + 2 < program_.size() &&
        OperandCount(program_[i + 1].op) == 1 && takes(first, program_[i + 1]) == 1 &&
        IsArithmeticOperation(program_[i + 2].op) && takes(program_[i + 1], program_[i + 2]) != 0) {
      const Instruction& middle = program_[i + 1];
      const Instruction& third = program_[i + 2];
      const bool right = takes(middle, third) == 2;
      Instruction triple;
      triple.op = static_cast<std::uint16_t>(TripleCode(middle.op));
      triple.lead = static_cast<std::uint8_t>(first.op);
      triple.trail = static_cast<std::uint8_t>(third.op);
      triple.right = right;
      triple.result = third.result;
      triple.a = first.a;
      triple.b = first.b;
      triple.c = right ? third.a : third.b;
      fused.push_back(triple);
      i += 2;
      continue;
    }
    if (IsArithmeticOperation(first.op) && i + 1 < program_.size()) {
      const Instruction& second = program_[i + 1];
      const bool binary = OperandCount(second.op) == 2;
      const bool left = second.a == first.result;
      const bool right = binary && second.b == first.result;
      if (left != right) {
        Instruction pair;
        pair.op = static_cast<std::uint16_t>(PairCode(second.op));
        pair.lead = static_cast<std::uint8_t>(first.op);
        pair.right = right;
        pair.result = second.result;
        pair.a = first.a;
        pair.b = first.b;
        pair.c = right ? second.a : second.b;
        fused.push_back(pair);
        ++i;
        continue;
      }
    }
    fused.push_back(first);
  }
  program_.swap(fused);
}

std::int32_t ExpressionParse::EvaluateAt(double x, double& value) {
  if (!compiled_) {
    if (!prepared_) return kMalformed;
    for (std::size_t position : variablePositions_) postfix_[position].value = x;
    return Evaluate(postfix_, valueStack_, value);
  }
  double* const r = registers_.data();
  r[0] = x;
  const Instruction* const end = program_.data() + program_.size();
  for (const Instruction* next = program_.data(); next != end; ++next) {
    const Instruction& step = *next;
    std::int32_t code = kSuccess;
    switch (step.op) {
#define QINGWU_STEP(operation)                                          \
  case operation:                                                       \
    code = Apply<operation>(r[step.a], r[step.b], r[step.result]);      \
    break;
      QINGWU_EXPRESSION_OPERATIONS(QINGWU_STEP)
#undef QINGWU_STEP
#define QINGWU_PAIR(second)                                             \
  case PairCode(second):                                                \
    code = ApplyPair<second>(step, r);                                  \
    break;
      QINGWU_EXPRESSION_OPERATIONS(QINGWU_PAIR)
#undef QINGWU_PAIR
#define QINGWU_TRIPLE(middle)                                           \
  case TripleCode(middle):                                              \
    code = ApplyTriple<middle>(step, r);                                \
    break;
      QINGWU_ONE_OPERAND_OPERATIONS(QINGWU_TRIPLE)
#undef QINGWU_TRIPLE
      default: break;
    }
    if (code != kSuccess) return code;
  }
  value = r[resultRegister_];
  return kSuccess;
}

bool ExpressionParse::Integrate(std::string_view expression, double upper, double lower,
                                double tolerance, double& result) {
  return Integrate(expression, upper, lower, tolerance, result, Control{});
}

namespace {

// How close to a limit the integrand is tried, as fractions of the interval.
constexpr double kNearLimit = 0x1p-20;
constexpr double kNearerLimit = 0x1p-40;
// Towards a limit where the integrand is defined (a removable singularity,
// or one as mild as ln(x)), its size grows by no more than this factor from
// the nearer try to the nearest (1/x grows by 2^20, 1/sqrt(x) by 2^10).
constexpr double kBoundedGrowth = 1000;

std::string PointText(double x) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::string ExpressionParse::ResultCodeText(std::int32_t code) {
  switch (code) {
    case kDivisionByZero: return "除数为0";
    case kAcosOutOfRange: return "acos的参数不在[-1, 1]内";
    case kAsinOutOfRange: return "asin的参数不在[-1, 1]内";
    case kCotangentOfZeroTangent: return "cot的参数处正切为0";
    case kModuloByZero: return "mod的第二个参数为0";
    case kLnOfNonPositive: return "ln的参数不大于0";
    case kLogOfNonPositive: return "log的参数不大于0";
    case kSqrtOfNegative: return "sqrt的参数为负数";
    default: return "算式不完整";
  }
}

bool ExpressionParse::EvaluateLimit(std::string_view expression, double& value, std::string& reason) {
  if (SkipBlanks(expression, 0) == expression.size()) {
    value = 0;
    return true;
  }
  ExpressionParse parser;
  double limit = 0;
  if (!parser.SetExpression(expression)) {
    reason = RefusalText(parser.LastRefusal());
  } else if (parser.UsesVariable()) {
    reason = "积分限不能含有x";
  } else if (const std::int32_t code = parser.EvaluateAt(0, limit); code != kSuccess) {
    reason = ResultCodeText(code);
  } else if (!std::isfinite(limit)) {
    reason = "积分限必须是有限的数";
  } else {
    value = limit;
    return true;
  }
  return false;
}

std::string ExpressionParse::FailureText() const {
  switch (failure_) {
    case IntegralFailure::kEvaluationFailed:
      return "x = " + PointText(failedPoint_) + " 处" + ResultCodeText(failedCode_);
    case IntegralFailure::kUnboundedAtLimit:
      return "被积函数在积分限 x = " + PointText(failedPoint_) + " 附近趋于无穷，无法计算";
    case IntegralFailure::kNotFinite: return "被积函数或积分值超出了双精度数的范围";
    case IntegralFailure::kNoConvergence:
      return "计算" + std::to_string(kMaxPasses) + "遍后仍未达到误差要求";
    default: return "";
  }
}

bool ExpressionParse::Integrate(std::string_view expression, double upper, double lower,
                                double tolerance, double& result, const Control& control) {
  evaluationFailed_ = false;
  failure_ = IntegralFailure::kNone;
  failedPoint_ = 0;
  failedCode_ = kSuccess;
  openRule_ = false;
  passes_ = 0;
  cancelled_ = false;
  const auto fail = [this](IntegralFailure failure) {
    failure_ = failure;
    return false;
  };
  if (!SetExpression(expression)) return fail(IntegralFailure::kRefused);
  const auto cancelRequested = [&control, this] {
    cancelled_ = control.cancel && control.cancel->load(std::memory_order_relaxed);
    if (cancelled_) failure_ = IntegralFailure::kCancelled;
    return cancelled_;
  };

  // A failing evaluation counts as 0 and marks the whole integral as failed.
  const auto f = [this](double point) {
    double value = 0;
    if (const std::int32_t code = EvaluateAt(point, value); code != kSuccess) {
      if (!evaluationFailed_) {
        failedPoint_ = point;
        failedCode_ = code;
      }
      evaluationFailed_ = true;
      return 0.0;
    }
    return value;
  };
  const auto usable = [this](double point, double& value) {
    return EvaluateAt(point, value) == kSuccess && std::isfinite(value);
  };

  double h = upper - lower;  // panel width, negative when upper < lower
  double lowerValue = 0, upperValue = 0;
  const bool lowerUsable = usable(lower, lowerValue);
  const bool upperUsable = usable(upper, upperValue);
  openRule_ = !lowerUsable || !upperUsable;
  // Tried close to each limit it cannot use, the integrand must be defined
  // and bounded.
  for (const double side : {1.0, -1.0}) {
    if (side > 0 ? lowerUsable : upperUsable) continue;
    const double limit = side > 0 ? lower : upper;
    double near[2] = {};  // close to the limit, then closer
    for (int k = 0; k < 2; ++k) {
      const double point = limit + side * h * (k == 0 ? kNearLimit : kNearerLimit);
      if (const std::int32_t code = EvaluateAt(point, near[k]); code != kSuccess) {
        evaluationFailed_ = true;
        failedPoint_ = limit;
        failedCode_ = code;
        return fail(IntegralFailure::kEvaluationFailed);
      }
      if (std::isnan(near[k])) return fail(IntegralFailure::kNotFinite);
    }
    if (!std::isfinite(near[0]) || !std::isfinite(near[1]) ||
        std::fabs(near[1]) > kBoundedGrowth * std::max(1.0, std::fabs(near[0]))) {
      failedPoint_ = limit;
      return fail(IntegralFailure::kUnboundedAtLimit);
    }
  }

  // The first sum: the trapezoid over the whole interval, or for the open
  // rule the midpoint sum of one panel, after which the loop starts on two.
  double base = 0;
  std::uint64_t panels = 1;
  if (openRule_) {
    base = f(lower + h * 0.5) * h;
    h *= 0.5;
    panels = 2;
  } else {
    base = (lowerValue + upperValue) * h * 0.5;
  }
  double simpson0 = 0, cotes0 = 0, romberg0 = 0;
  // The midpoint sums take one pass more after meeting the tolerance: their
  // refined values approach the integral from farther than the trapezoid
  // ones, and the extra pass brings them as close.
  bool met = false;
  for (int pass = 1;; ++pass) {
    if (cancelRequested()) return false;
    passes_ = pass;
    if (control.pass) control.pass->store(pass, std::memory_order_relaxed);
    double sum = 0;
    double point = lower + h * 0.5;
    for (std::uint64_t done = 0; done < panels;) {
      const std::uint64_t end = std::min(panels, done + kCancelCheckSamples);
      for (; done < end; ++done) {
        sum += f(point);
        point += h;
      }
      if (done < panels && cancelRequested()) return false;
    }
    // The trapezoid sum of the halved panels, or the midpoint sum of the
    // current ones: both err by even powers of the panel width, so the same
    // Richardson steps refine them.
    const double refined = openRule_ ? sum * h : (sum * h + base) * 0.5;
    // A sum that is infinite or not a number makes every later Romberg value
    // not a number (inf − inf), so the tolerance can never be met: fail now
    // rather than after the last pass.
    if (!std::isfinite(refined)) {
      return fail(evaluationFailed_ ? IntegralFailure::kEvaluationFailed : IntegralFailure::kNotFinite);
    }
    const double simpson = refined + (refined - base) * kOneThird;
    const double cotes = simpson + (simpson - simpson0) * kOneFifteenth;
    const double romberg = cotes + (cotes - cotes0) * kOneSixtyThird;
    if (pass >= 4) {
      if (std::fabs(romberg - romberg0) < tolerance && (!openRule_ || met)) {
        if (evaluationFailed_) return fail(IntegralFailure::kEvaluationFailed);
        result = romberg;
        return true;
      }
      met = std::fabs(romberg - romberg0) < tolerance;
      if (evaluationFailed_) return fail(IntegralFailure::kEvaluationFailed);
      if (pass == kMaxPasses) return fail(IntegralFailure::kNoConvergence);
    }
    // Before pass 4 only the values the pass has completed are kept: the
    // Cotes value from pass 2 on, the Romberg value from pass 3 on.
    simpson0 = simpson;
    if (pass >= 2) cotes0 = cotes;
    if (pass >= 3) romberg0 = romberg;
    base = refined;
    h *= 0.5;
    panels *= 2;
  }
}

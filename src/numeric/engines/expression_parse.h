#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Arithmetic expressions in one variable x, typed as plain text: checking,
// conversion to postfix form, evaluation in doubles, and definite integration
// by Romberg's method.
//
// An expression holds numbers (digits with at most one point, optionally
// followed by an exponent: 1e-5, 6.02E23), the variable x, the constants pi and e, the
// operators + - * / ^ with signs, three kinds of brackets and the functions
// below; a function keyword is lower case and followed directly by a
// bracket. Multiplication is implied where one operand ends and the next
// begins (2x, 2pi, (x+1)(x-1), x(x+1), 3sin(x)cos(x)). Blanks and tabs may
// stand between the items (not inside a number or a word). Angles are in
// radians. Full-width forms are the caller's to fold (NormalizeFullWidth).
//
// Nothing here has a fixed capacity: the working storage is sized from the
// expression, and every stack is an explicit array (no recursion), so any
// length, depth or byte content is handled without reading or writing out of
// bounds.
class ExpressionParse {
 public:
  enum class TokenKind : std::int32_t { Number = 0, Operator = 1, Function = 2 };

  // One element of a postfix list. op is "+", "-", "*", "/", "^" or "~"
  // (a sign) for an Operator; the list ends with an Operator whose op is "#".
  struct Token {
    TokenKind kind = TokenKind::Number;
    double value = 0;  // of a Number
    char op = 0;       // of an Operator
    std::int32_t function = 0;  // FunctionCode of a Function
  };

  enum FunctionCode : std::int32_t {
    kAbs = 1,
    kAcos = 2,
    kAsin = 3,
    kAtan = 4,
    kAcot = 5,
    kCos = 6,
    kCosh = 7,
    kCot = 8,
    kExp = 9,
    kFloor = 10,
    kMod = 11,  // two arguments: fmod(a, b), the remainder with the sign of a
    kLn = 12,
    kLog = 13,  // base 10
    kPow = 14,  // two arguments
    kSin = 15,
    kSinh = 16,
    kSqrt = 17,
    kTan = 18,
    kTanh = 19,
  };

  // Result codes of an evaluation.
  enum ResultCode : std::int32_t {
    kSuccess = 0,
    kMalformed = -1,  // empty list, too few values for an operator or function,
                      // or not exactly one value left at the end
    kDivisionByZero = 1,
    kAcosOutOfRange = 2,  // argument below -1 or above 1
    kAsinOutOfRange = 3,
    kCotangentOfZeroTangent = 4,
    kModuloByZero = 5,
    kLnOfNonPositive = 6,
    kLogOfNonPositive = 7,
    kSqrtOfNegative = 8,
  };

  // Why Validate refused a text.
  enum class RefusalReason : std::int32_t {
    kNone = 0,
    kUnmatchedBracket,        // a closing bracket of another kind or none open,
                              // or an opening bracket never closed
    kUnknownCharacter,        // "%", "#", a line end, a double-byte character ...
    kUnknownWord,             // letters that are no keyword: "foo", "SIN", "E"
    kOperatorPair,            // two operators in a row: "x*/x", "1-*2", "x*-+x"
    kFunctionWithoutBracket,  // "sin x", "sqrt2"
    kMissingOperand,          // "2+", "()", "*2", "pow(2,)"
    kMisplacedComma,          // a comma outside the brackets of pow and mod,
                              // or a second one there
    kMissingArgument,         // pow or mod with one argument: "pow(2)"
    kDigitAfterOperand,       // a digit right after x, a constant or ")": "x2"
    kMalformedNumber,         // a second point in a number: "1.2.3", "1..2"
    kPointWithoutDigits,      // a point without digits: ".", "2*.+1"
  };

  // A refusal: the reason and where it was found, counted in characters of
  // the text as typed (UTF-8; a double-byte character counts once), from 1.
  struct Refusal {
    RefusalReason reason = RefusalReason::kNone;
    std::size_t position = 0;
  };

  // Integrate gives up when this many passes have not met the tolerance.
  static constexpr int kMaxPasses = 25;

  // Checks the text in one pass, reading it as the grammar of the expression:
  // brackets match in kind and nesting; every operator has its operands; a
  // sign (+ or -) stands only at the start, after an opening bracket, after a
  // comma, or directly after an operator (2+-4, 2--4, 2*-3), and two
  // operators never follow each other otherwise; a number has at most one
  // point and at least one digit; a function keyword (the longest that
  // matches, so "cosh" before "cos" and "exp" before "e") is followed by an
  // opening bracket; pow and mod take two arguments separated by a comma; a digit
  // never follows x, a constant or a closing bracket. On acceptance every
  // bracket becomes "(" or ")" and the end mark "#" is appended (the empty
  // text becomes "#"); on refusal the text is left as it was and refusal, when
  // given, tells why and where.
  static bool Validate(std::string& text, Refusal* refusal = nullptr);

  // The second line of the panel's refusal message, such as
  // "第5个字符：括号不匹配" (UTF-8).
  static std::string RefusalText(const Refusal& refusal);

  // The value of a run of digits and points, read in extended precision and
  // rounded to a double at the end. A second point multiplies the value read
  // so far by 0.1, so "1.2.3" reads as 0.15; Validate refuses such runs, so
  // an expression never holds one. A number with an exponent is read
  // elsewhere and correctly rounded.
  static double ReadNumber(std::string_view run);

  // Converts validated text (see Validate) to postfix form with x's value in
  // place of every x. Precedence from tight to loose: a function applied to
  // its bracket; ^ (grouping from the right); a sign after *, / or ^; * and /
  // and implied multiplication (grouping from the left); a sign at the start,
  // after "(" or after ","; + and - (from the left). So -2^2 is -(2^2),
  // 2^3^2 is 2^9, 2^-1 is 0.5 and -2*3 is -(2×3).
  static std::vector<Token> ToPostfix(std::string_view validated, double x);

  // Evaluates a postfix list up to its end mark. Returns a ResultCode; the
  // value is written only for kSuccess. Overflow and pow of a negative base
  // with a fractional exponent are no failures: they give infinities and
  // not-a-number values.
  static std::int32_t EvaluatePostfix(const std::vector<Token>& postfix, double& value);

  // Copies and validates the expression and compiles it once, so that
  // EvaluateAt can evaluate it at many points. Returns Validate's answer;
  // LastRefusal tells why a text was refused.
  bool SetExpression(std::string_view expression);
  // Whether the expression of the last successful SetExpression holds x.
  bool UsesVariable() const { return !variablePositions_.empty(); }
  // The validated working copy (with its end mark), or the refused text.
  const std::string& WorkingCopy() const { return workingCopy_; }
  // Why the last SetExpression (or Integrate) refused its text; kNone when
  // it accepted it.
  const Refusal& LastRefusal() const { return refusal_; }

  // The expression of the last successful SetExpression at x; kMalformed when
  // there is none. Same results, bit for bit and failure for failure, as
  // ToPostfix then EvaluatePostfix.
  std::int32_t EvaluateAt(double x, double& value);

  // The definite integral of the expression from lower to upper by Romberg's
  // method: trapezoid sums over halved panels refined by three Richardson
  // steps, stopping from the fourth pass on when two successive refined values
  // differ by less than tolerance. The panel width keeps its sign, so
  // exchanging the limits negates the result and equal limits give 0.
  //
  // Where the integrand cannot be evaluated at a limit, or is not finite
  // there (sin(x)/x at 0), the same scheme runs on midpoint sums, which never
  // evaluate a limit (open Romberg). The integrand is first tried close to
  // that limit: when it fails there too, or grows without bound towards it
  // (1/x, 1/sqrt(x) at 0), the integral is refused.
  //
  // Returns false when the expression is refused, when any evaluation failed
  // (EvaluationFailed tells which), when kMaxPasses passes did not meet the
  // tolerance, or as soon as a sum is infinite or not a number (no later pass
  // could meet it); Failure tells which. result is written only on success.
  //
  // Another thread may watch and stop a long integration through control:
  // pass, when given, is set to the number of each pass as it starts, and a
  // raised cancel flag ends the integration between passes (and between runs
  // of kCancelCheckSamples samples within a long pass) with false; Cancelled
  // then tells so.
  struct Control {
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<int>* pass = nullptr;
  };
  static constexpr std::uint64_t kCancelCheckSamples = 4096;
  bool Integrate(std::string_view expression, double upper, double lower, double tolerance,
                 double& result, const Control& control);
  bool Integrate(std::string_view expression, double upper, double lower, double tolerance,
                 double& result);
  // Whether an evaluation failed during the last Integrate.
  bool EvaluationFailed() const { return evaluationFailed_; }

  // Why the last Integrate gave no result.
  enum class IntegralFailure : std::int32_t {
    kNone = 0,
    kRefused,           // Validate refused the text: LastRefusal
    kEvaluationFailed,  // a sample could not be evaluated
    kUnboundedAtLimit,  // the integrand grows without bound towards a limit
    kNotFinite,         // a sum is infinite or not a number
    kNoConvergence,     // kMaxPasses passes did not meet the tolerance
    kCancelled,
  };
  IntegralFailure Failure() const { return failure_; }
  // The reason of the last failed Integrate in words (UTF-8), such as
  // "x = 0 处除数为0"; empty after a success, a refused text or a cancel.
  std::string FailureText() const;
  // A failing evaluation's ResultCode in words, such as "除数为0".
  static std::string ResultCodeText(std::int32_t code);

  // An integration limit: an expression without x ("pi", "2*3", "sqrt(2)"),
  // or blanks alone, which read as 0. True with its value when the text is
  // valid, holds no x and evaluates to a finite number; otherwise false with
  // the reason in words (RefusalText's position and cause, "积分限不能含有x",
  // a ResultCodeText, "积分限必须是有限的数").
  static bool EvaluateLimit(std::string_view expression, double& value, std::string& reason);
  // The passes the last Integrate ran; 0 when the expression was refused.
  int Passes() const { return passes_; }
  // Whether the last Integrate was ended by its cancel flag.
  bool Cancelled() const { return cancelled_; }

  // One step of a compiled expression: registers[result] = op(registers[a],
  // registers[b]). Register 0 holds x, the constants follow, then one
  // register for each depth of the value stack.
  // A fused pair computes t = lead(registers[a], registers[b]), then
  // registers[result] = op's operation on t and registers[c] (t on the right
  // when right is set); a fused triple applies op's one-operand operation to
  // t and then the arithmetic trail on t and registers[c].
  struct Instruction {
    std::uint16_t op = 0;
    std::uint8_t lead = 0;
    std::uint8_t trail = 0;
    bool right = false;
    std::uint32_t result = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
  };

 private:
  bool Compile();
  void FusePairs();

  bool prepared_ = false;
  std::string workingCopy_;
  Refusal refusal_;
  // The postfix list, kept for an expression the compiler cannot take
  // (only the empty one: every accepted text is otherwise well formed).
  std::vector<Token> postfix_;
  std::vector<std::size_t> variablePositions_;  // the tokens that hold x
  std::vector<double> valueStack_;
  bool compiled_ = false;
  std::vector<Instruction> program_;
  std::vector<double> registers_;
  std::uint32_t resultRegister_ = 0;
  bool evaluationFailed_ = false;
  IntegralFailure failure_ = IntegralFailure::kNone;
  // The first sample that failed, or the limit at which the integrand is
  // unbounded, and the ResultCode of the failure.
  double failedPoint_ = 0;
  std::int32_t failedCode_ = kSuccess;
  bool openRule_ = false;  // the last Integrate runs on midpoint sums
  int passes_ = 0;
  bool cancelled_ = false;
};

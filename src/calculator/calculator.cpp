/*
 * Implements the calculator's key handlers on a display text and a CalcState. Every edit of the
 * display goes through SetDisplay or ReplaceInDisplay, which keep the display text, the ByteKinds
 * counts and the view in step. An operator stores the display as the first operand. RunOperation
 * turns both operands into decimal text, Compute or Power evaluates them with UnlNum, Written
 * writes the result in the current radix, and Record hands it to the view and the tape. Radix
 * changes rewrite the display and a pending operand through the convert_radix functions, and every
 * public handler ends with ApplyFocusRule.
 */
#include "calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <utility>

#include "clipboard_text.h"
#include "convert_radix.h"
#include "number_text.h"
#include "unl_num.h"

// The digit enumerators start at 0 in digit order, so a digit key is enabled exactly when its
// value is below the radix: in radix 8, Digit7 (7) is enabled and Digit8 (8) is not.
bool IsKeyEnabledInRadix(RadixKey key, int radix) {
  const int index = static_cast<int>(key);
  if (key <= RadixKey::DigitF) return index < radix;
  if (key == RadixKey::DecimalPoint || key == RadixKey::ChangeSign) return true;
  return radix == 10;  // the scientific keys
}

std::string TrimFraction(const std::string& text, double places) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text == "-0" ? "0" : text;
  const double fractionLength = static_cast<double>(text.size() - point - 1);
  std::size_t end = text.size();
  // Only the characters beyond `places` are cut, with 1e-7 of tolerance for a fractional `places`.
  // For "1.23400" with places 2, the fraction length is 5, so 3 characters go, leaving "1.23"; the
  // zero scan then keeps all of it.
  if (fractionLength - places > 1e-7) end -= static_cast<std::size_t>(std::trunc(fractionLength - places));
  end = text.find_last_not_of('0', end - 1) + 1;  // stops at the point at the latest
  // Every fraction digit was a zero, so the point goes too: "2.000" becomes "2".
  if (end == point + 1) --end;
  std::string trimmed = text.substr(0, end);
  // "-0.00" trims to "-0", and "-.5" with places 0 trims to "-": both are shown as "0".
  return trimmed == "-0" || trimmed == "-" ? "0" : trimmed;
}

std::string PlainDecimalText(double value) {
  // "%.12e" gives the same 13 significant digits as "%.13g": d.dddddddddddde±x.
  char written[40];
  std::snprintf(written, sizeof written, "%.12e", value);
  const std::string text = written;
  const bool negative = text[0] == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t exponentMark = text.find('e');
  // The leading digit joined to the 12 after the point, skipping the point. For 1234.5,
  // "1.234500000000e+03" gives the digits "1234500000000" and the exponent 3.
  std::string digits = text.substr(mantissaStart, 1) + text.substr(mantissaStart + 2, exponentMark - mantissaStart - 2);
  const int exponent = std::atoi(text.c_str() + exponentMark + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Zero, including -0.0, is written without a sign.
  if (digits == "0") return "0";

  const auto length = static_cast<int>(digits.size());
  std::string plain;
  // With the trailing zeros gone, 1234.5 has the digits "12345", 5 of them, and the exponent 3, so
  // the point goes after 4 digits: "1234.5". 0.00012 has the exponent -4, so 3 zeros follow "0.":
  // "0.00012".
  if (exponent < 0)
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  else if (exponent + 1 >= length)
    plain = digits + std::string(static_cast<std::size_t>(exponent + 1 - length), '0');
  else
    plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  return negative ? "-" + plain : plain;
}

Calculator::Calculator(CalculatorView& view, const Settings& settings, Messages& messages)
    : view_(view), settings_(settings), messages_(messages) {}

// Resets every CalcState field to its default, then shows those defaults on the view.
void Calculator::Start() {
  state_ = CalcState{};
  view_.SetCheckedRadix(10);
  SetEnabledKeys(10);
  SetDisplay("0");
  ApplyFocusRule();
}

// Walks every RadixKey by its number, which relies on the enumerators running from 0 to
// kRadixKeyCount - 1 without gaps.
void Calculator::SetEnabledKeys(int radix) {
  for (int key = 0; key < kRadixKeyCount; ++key)
    view_.SetKeyEnabled(static_cast<RadixKey>(key), IsKeyEnabledInRadix(static_cast<RadixKey>(key), radix));
}

// Each byte goes to exactly one counter. Lower-case letters and every byte of a multi-byte
// character count as others, which is how a message text is told apart from a number. A removed
// span is subtracted, so edits never need a recount.
void Calculator::ByteKinds::Count(std::string_view bytes, bool removed) {
  for (const char c : bytes) {
    std::size_t& kind = c >= '0' && c <= '9' ? decimalDigits
                        : c >= 'A' && c <= 'F' ? hexLetters
                        : c == '.'             ? points
                        : c == '-'             ? minuses
                                               : others;
    if (removed)
      --kind;
    else
      ++kind;
  }
}

void Calculator::SetDisplay(std::string text) {
  display_ = std::move(text);
  // The counts must start from zero, or the bytes of the previous text would still be counted.
  displayBytes_ = {};
  displayBytes_.Count(display_, false);
  view_.SetDisplayText(display_);
}

void Calculator::ReplaceInDisplay(std::size_t position, std::size_t count, std::string_view text) {
  // The replaced bytes are subtracted before display_.replace overwrites them. After the replace,
  // the same span would hold the new bytes.
  displayBytes_.Count(std::string_view(display_).substr(position, count), true);
  displayBytes_.Count(text, false);
  display_.replace(position, count, text);
  view_.ReplaceDisplayText(position, count, text);
}

bool Calculator::DisplayIsNumber() const {
  const ByteKinds& kinds = displayBytes_;
  const std::size_t leadingMinus = !display_.empty() && display_[0] == '-' ? 1 : 0;
  const bool lettersAllowed = state_.radix == 16;
  // For "-1A.8" in radix 16, the counts are digits 2, letters 1, points 1 and minuses 1, and there
  // is a leading minus: a number. In radix 10 the letter makes it no number. "5-" has a minus that
  // is not leading, and "-" alone has no digit.
  return kinds.others == 0 && (lettersAllowed || kinds.hexLetters == 0) &&
         kinds.decimalDigits + kinds.hexLetters > 0 && kinds.points <= 1 && kinds.minuses == leadingMinus;
}

// Checks only for bytes that are no digit, letter A to F, point or minus, so ".", "-" or "A" in
// radix 10 pass and the empty text fails.
bool Calculator::DisplayIsNumberInSomeRadix() const { return !display_.empty() && displayBytes_.others == 0; }

void Calculator::EnterDigit(char digit) {
  // A digit replaces the display after an operator or a result, instead of a lone "0" (so "05"
  // never appears), and instead of a message. Otherwise it is appended as a one-byte edit.
  if (!state_.entryStarted || display_ == "0" || !DisplayIsNumberInSomeRadix())
    SetDisplay(std::string(1, digit));
  else
    ReplaceInDisplay(display_.size(), 0, std::string_view(&digit, 1));
  state_.entryStarted = true;
  state_.operandEntered = true;
}

void Calculator::Digit(char digit) {
  // Takes the digit as given, with no check against the radix; typed characters are filtered by
  // AcceptsTypedDigit first.
  EnterDigit(digit);
  ApplyFocusRule();
}

namespace {

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

void Calculator::DecimalPoint() {
  // A new entry starts as "0.". A second point on a started entry is ignored, yet it still counts
  // as entering an operand.
  if (!state_.entryStarted || !DisplayIsNumberInSomeRadix()) {
    SetDisplay("0.");
    state_.entryStarted = true;
  } else if (!Contains(display_, '.')) {
    ReplaceInDisplay(display_.size(), 0, ".");
  }
  state_.operandEntered = true;
  ApplyFocusRule();
}

void Calculator::Backspace() {
  if (!DisplayIsNumberInSomeRadix()) {
    SetDisplay("0");  // a message text: a new entry begins
    state_.entryStarted = true;
  } else if (display_ != "0") {
    // Numbers are ASCII: the last character is the last byte.
    const std::size_t kept = display_.size() - 1;
    // Deleting the only digit, or the digit after a minus, leaves "0": "-5" becomes "0", not "-".
    if (kept == 0 || (kept == 1 && display_[0] == '-'))
      SetDisplay("0");
    else
      ReplaceInDisplay(kept, 1, {});
    state_.entryStarted = true;
    state_.operandEntered = true;
  }
  ApplyFocusRule();
}

void Calculator::ClearEntry() {
  SetDisplay("0");
  // A pending operator, the first operand and operandEntered stay.
  state_.entryStarted = false;
  ApplyFocusRule();
}

void Calculator::ClearAll() {
  SetDisplay("0");
  // The first operand becomes empty, unlike Start's "0", so "=" repeats nothing until an operator
  // is pressed again. The radix, the angle mode and the repeat operation are kept.
  state_.firstOperand.clear();
  state_.secondOperand.clear();
  state_.pendingOperator = BinaryOperator::None;
  state_.entryStarted = false;
  state_.operandEntered = false;
  ApplyFocusRule();
}

void Calculator::ChangeSign() {
  // "0" gets no sign. The sign is added or removed as a one-byte edit at the front, so the view
  // never receives the whole text again.
  if (DisplayIsNumber() && display_ != "0") {
    if (display_[0] == '-')
      ReplaceInDisplay(0, 1, {});
    else
      ReplaceInDisplay(0, 0, "-");
    state_.operandEntered = true;
  }
  ApplyFocusRule();
}

bool Calculator::AcceptsTypedDigit(char32_t code) const {
  switch (state_.radix) {
    case 2: return code == '0' || code == '1';
    case 8: return code >= '0' && code <= '7';
    case 10: return code >= '0' && code <= '9';
    // Any radix other than 2, 8 and 10 is treated as 16. Lower-case letters are accepted here and
    // upper-cased by KeyTyped.
    default:
      return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
  }
}

void Calculator::KeyTyped(char32_t code) {
  switch (code) {
    // Backspace breaks instead of returning, so it reaches the digit check, which rejects code 8,
    // and the focus is set a second time. The other keys return because their handlers already set
    // it.
    case kBackspaceCode: Backspace(); break;
    case kEscapeCode: ClearAll(); return;
    case kDeleteCode: ClearEntry(); return;
    case kEnterCode:
    case '=': Evaluate(); return;
    case '+': OperatorPressed(BinaryOperator::加); return;
    // A typed '-' is always subtraction; the sign is changed only by ChangeSign.
    case '-': OperatorPressed(BinaryOperator::减); return;
    case '*': OperatorPressed(BinaryOperator::乘); return;
    case '/': OperatorPressed(BinaryOperator::除); return;
    case '\\': OperatorPressed(BinaryOperator::整除); return;
    case '^': OperatorPressed(BinaryOperator::N次方); return;
    case '.': DecimalPoint(); return;
    default: break;
  }
  if (AcceptsTypedDigit(code)) {
    // Only accepted lower-case letters reach this point at or above 'a', so 'b' becomes 'B'.
    const char digit = static_cast<char>(code >= 'a' ? code - 'a' + 'A' : code);
    EnterDigit(digit);
  }
  ApplyFocusRule();
}

void Calculator::OperatorPressed(BinaryOperator op) {
  // With 2 + 3 entered, pressing × runs 2 + 3 and pends × on 5. Pressing × straight after + only
  // swaps the operator. With nothing pending, the display becomes the first operand and the
  // display shows "0".
  const bool pending = state_.pendingOperator != BinaryOperator::None && !state_.firstOperand.empty();
  if (pending && state_.operandEntered) {
    RunOperation(display_, false);
  } else if (!pending) {
    state_.firstOperand = display_;
    SetDisplay("0");
  }  // else the operator only replaces the one pending
  state_.entryStarted = false;
  state_.operandEntered = false;
  state_.pendingOperator = op;
  ApplyFocusRule();
}

namespace {

UnlNum Number(const std::string& text) {
  UnlNum value;
  value.SetText(text);  // a text that is not a number counts as 0
  return value;
}

UnlNum WholeNumber(std::int32_t value) {
  UnlNum number;
  number.SetValue(value);
  return number;
}

// The exponent of x^y read exactly from a text of decimal digits; anything
// else counts as 0. Beyond 64 bits it saturates with its parity kept: no
// base but 0 and ±1 can be raised that far, and for those the parity decides.
std::uint64_t Exponent(const std::string& text) {
  // A sign, a point or an empty text yields 0, so 2^"" is 1.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const mpz_class exponent(text, 10);
  // At most 64 bits fits one uint64 word, which is exported least significant word first in native
  // byte order.
  if (mpz_sizeinbase(exponent.get_mpz_t(), 2) <= 64) {
    std::uint64_t value = 0;  // mpz_export writes nothing for zero
    mpz_export(&value, nullptr, -1, sizeof value, 0, 0, exponent.get_mpz_t());
    return value;
  }
  const std::uint64_t largest = UINT64_MAX;  // odd
  // An exponent of 2^70, which is even, becomes UINT64_MAX - 1, which keeps it even.
  return mpz_odd_p(exponent.get_mpz_t()) ? largest : largest - 1;
}

// The digits a result text holds: those of its integer part (none when it is
// 0) and of its fraction.
std::uint64_t WrittenDigits(const std::string& text) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const auto digits = static_cast<std::uint64_t>(std::ranges::count_if(text, [](char c) { return c >= '0' && c <= '9'; }));
  const bool zeroIntegerPart = text.compare(start, 2, "0.") == 0;
  // "-0.25" holds 3 digits, but its "0." part counts none: 2. A plain "0" does not match "0." and
  // counts 1.
  return zeroIntegerPart ? digits - 1 : digits;
}

// The written digits of base^exponent, estimated from the base's magnitude:
// exponent × log10|base| (plus one) for the integer part, and for the fraction
// exactly exponent × the base's fraction digits, since the last fraction digit
// of a power is never 0. Within a digit or two of the true count. `text` is
// that of |base|, neither 0 nor 1.
double EstimatedPowerDigits(std::string text, std::uint64_t exponent) {
  const std::size_t point = text.find('.');
  const std::size_t fractionDigits = point == std::string::npos ? 0 : text.size() - point - 1;
  if (point != std::string::npos) text.erase(point, 1);
  // The base must not be zero, or no significant digit is found.
  const std::size_t first = text.find_first_not_of('0');
  const std::string significant = text.substr(first);
  // |base| = 0.ddd… × 10^(digits after the leading zeros − fraction digits)
  const double leading = std::stod("0." + significant.substr(0, 17));
  const double log10Magnitude = std::log10(leading) + static_cast<double>(significant.size()) -
                                static_cast<double>(fractionDigits);
  const double e = static_cast<double>(exponent);
  // For a magnitude below 1, the integer part is floored at 0 digits.
  return std::max(0.0, e * log10Magnitude + 1) + e * static_cast<double>(fractionDigits);
}

std::string OperatorSymbol(BinaryOperator op) {
  switch (op) {
    case BinaryOperator::加: return "+";
    case BinaryOperator::减: return "−";
    case BinaryOperator::乘: return "×";
    case BinaryOperator::除: return "÷";
    case BinaryOperator::整除: return "\\";
    case BinaryOperator::求余: return "Mod";
    case BinaryOperator::N次方: return "^";
    // BinaryOperator::None and any other value give an empty symbol.
    default: return {};
  }
}

// The tape's form of a one-operand key: the name on the key, or the power it
// raises to.
TapeEntry FunctionEntry(UnaryFunction function, const std::string& operand) {
  switch (function) {
    case UnaryFunction::Sin: return {operand, "Sin", "", ""};
    case UnaryFunction::Cos: return {operand, "Cos", "", ""};
    case UnaryFunction::Tan: return {operand, "Tan", "", ""};
    case UnaryFunction::Cotan: return {operand, "Cotan", "", ""};
    case UnaryFunction::Abs: return {operand, "Abs", "", ""};
    case UnaryFunction::Int: return {operand, "Int", "", ""};
    case UnaryFunction::Square: return {operand, "^", "2", ""};
    case UnaryFunction::Cube: return {operand, "^", "3", ""};
  }
  // Reached only by a value outside the enumerators.
  return {"", "", "", ""};
}

// a ÷ b truncated after `places` digits of radix 2, 8 or 16, exactly: the
// quotient scaled by radix^places is a whole division, and radix^places
// divides 10^(4·places), so the last division ends within 4·places digits.
UnlNum RadixQuotient(const UnlNum& a, const UnlNum& b, int radix, int places) {
  const UnlNum scale = UnlNum::Power(WholeNumber(radix), static_cast<std::uint64_t>(places));
  const UnlNum scaled = UnlNum::IntDiv(UnlNum::Mul(a, scale), b);
  return UnlNum::Div(scaled, scale, 4 * places);
}

// Whether the angle is exactly `pole` + 180k degrees.
bool IsPole(const UnlNum& angle, std::int32_t pole) {
  const std::string remainder = UnlNum::Mod(angle, WholeNumber(180)).GetText();
  // The remainder is matched against both `pole` and `pole - 180`, so an angle such as -270 is
  // caught whether Mod gives 90 or -90.
  return remainder == std::to_string(pole) || remainder == std::to_string(pole - 180);
}

}  // namespace

std::optional<std::string> Calculator::GuardedPower(const UnlNum& base, std::uint64_t exponent) {
  // The estimate may be off by a digit or two: a power near the limit is
  // computed and its digits counted.
  constexpr double kEstimateMargin = 4;
  // A zero base or an exponent of 0 or 1 cannot outgrow its operand, so it is computed without an
  // estimate.
  bool fits = base.IsZero() || exponent <= 1;
  if (!fits) {
    // The base is written out once; a magnitude of 1 never grows.
    std::string magnitude = UnlNum::Abs(base).GetText();
    // For 2^3,400,000 the estimate is about 1,023,500 digits, over the limit plus the margin, so
    // it is refused without being computed.
    fits = magnitude == "1" || EstimatedPowerDigits(std::move(magnitude), exponent) <=
                                   static_cast<double>(kLargestResultDigits) + kEstimateMargin;
  }
  if (fits) {
    std::string power = UnlNum::Power(base, exponent).GetText();
    // A power that passed the estimate but still writes too many digits is computed, then dropped.
    if (WrittenDigits(power) <= kLargestResultDigits) return power;
  }
  messages_.Show("计算结果超过一百万位，无法计算", MessageIcon::Warning);
  return std::nullopt;
}

std::string Calculator::Power() {
  // The second operand is decimal text here. A point or minus in the exponent is refused, and the
  // empty result tells RunOperation that nothing was computed.
  if (Contains(state_.secondOperand, '.') || Contains(state_.secondOperand, '-')) {
    messages_.Show("开方数不能为小数和负数", MessageIcon::None);
    return {};
  }
  return GuardedPower(Number(state_.firstOperand), Exponent(state_.secondOperand)).value_or(std::string());
}

std::string Calculator::Compute() {
  const BinaryOperator op = state_.pendingOperator;
  if (op == BinaryOperator::N次方) return Power();
  const UnlNum a = Number(state_.firstOperand);
  const UnlNum b = Number(state_.secondOperand);
  const bool divides = op == BinaryOperator::除 || op == BinaryOperator::整除 || op == BinaryOperator::求余;
  // Every division kind checks for a zero divisor before UnlNum sees it; an operand that is no
  // number counts as 0 here.
  if (divides && b.IsZero()) {
    messages_.Show("除数不能为零", MessageIcon::Warning);
    return {};
  }
  const int places = settings_.DecimalPlaces();
  switch (op) {
    case BinaryOperator::加: return UnlNum::Add(a, b).GetText();
    case BinaryOperator::减: return UnlNum::Sub(a, b).GetText();
    case BinaryOperator::乘: return UnlNum::Mul(a, b).GetText();
    case BinaryOperator::除:
      // Radix 10 cuts the quotient to `places` decimal digits. Other radixes cut it to `places`
      // digits of their own, so the shown fraction is exact.
      return (state_.radix == 10 ? UnlNum::Div(a, b, places) : RadixQuotient(a, b, state_.radix, places)).GetText();
    case BinaryOperator::整除: return UnlNum::IntDiv(a, b).GetText();
    case BinaryOperator::求余: return UnlNum::Mod(a, b).GetText();
    default: return {};
  }
}

std::string Calculator::Decimal(const std::string& number) const {
  return RadixNumberToDecimal(number, state_.radix).value_or("0");
}

std::string Calculator::Written(const std::string& decimal, int radix) const {
  // Radix 10 results are cut to DecimalPlacesLimit, while the other radixes use DecimalPlaces.
  return radix == 10 ? TrimFraction(decimal, settings_.DecimalPlacesLimit())
                     : DecimalToRadixNumber(decimal, radix, settings_.DecimalPlaces());
}

std::string Calculator::Rewritten(const std::string& text, int from, int to) const {
  const std::optional<std::string> decimal = RadixNumberToDecimal(text, from);
  // A number converts exactly through decimal. Any other text goes to ConvertRadix, which may
  // return a message text.
  return decimal ? Written(*decimal, to) : ConvertRadix(text, from, to);
}

void Calculator::RunOperation(const std::string& secondOperand, bool secondIsDecimal) {
  // The tape entry is built before the operands are turned into decimal, so it shows them as they
  // were displayed. A decimal repeat operand is rewritten in the radix for the tape.
  TapeEntry entry{state_.firstOperand, OperatorSymbol(state_.pendingOperator), secondOperand, ""};
  if (secondIsDecimal && state_.radix != 10) entry.secondOperand = Written(secondOperand, state_.radix);
  // Compute reads both operands from state_, so both must be decimal text before it runs.
  state_.firstOperand = Decimal(state_.firstOperand);
  state_.secondOperand = secondIsDecimal ? secondOperand : Decimal(secondOperand);

  const std::string result = Compute();
  if (result.empty()) {
    state_.repeatOperator = BinaryOperator::None;  // a refused operation is not repeated
  } else {
    state_.repeatOperator = state_.pendingOperator;
    state_.repeatOperand = state_.secondOperand;
  }
  // A refused operation shows "0", is not recorded, and leaves "0" as the first operand.
  const std::string shown = result.empty() ? "0" : Written(result, state_.radix);
  SetDisplay(shown);
  if (!result.empty()) {
    entry.result = shown;
    Record(std::move(entry));
  }
  // The first operand keeps the shown, cut text in the current radix, so a chained operation goes
  // on with the value the user sees.
  state_.firstOperand = shown;
  state_.secondOperand.clear();
  state_.pendingOperator = BinaryOperator::None;
  state_.entryStarted = false;  // a digit after a result starts a new entry
  state_.operandEntered = false;
}

void Calculator::Evaluate() {
  // After 5 + 3 = shows 8, "=" again sets 8 as the first operand, pends + and runs it with the
  // stored decimal "3": 11.
  if (!state_.firstOperand.empty() && state_.pendingOperator != BinaryOperator::None) {
    RunOperation(display_, false);
  } else if (!state_.firstOperand.empty() && state_.repeatOperator != BinaryOperator::None) {
    state_.firstOperand = display_;
    state_.pendingOperator = state_.repeatOperator;
    RunOperation(state_.repeatOperand, true);
  } else if (display_.empty()) {
    SetDisplay("0");
    state_.firstOperand = "0";
  }
  ApplyFocusRule();
}

void Calculator::SwitchRadix(int radix) {
  // The display and the first operand are rewritten from the old radix while state_.radix still
  // holds it; state_.radix changes only at the end.
  if (radix != state_.radix) {
    view_.SetCheckedRadix(radix);
    SetEnabledKeys(radix);
    SetDisplay(Rewritten(display_, state_.radix, radix));
    if (state_.pendingOperator != BinaryOperator::None && !state_.firstOperand.empty())
      state_.firstOperand = Rewritten(state_.firstOperand, state_.radix, radix);
    // "=" repeated goes on with the operand as the new radix writes it.
    if (state_.repeatOperator != BinaryOperator::None)
      state_.repeatOperand = RadixNumberToDecimal(Written(state_.repeatOperand, radix), radix).value_or("0");
    state_.radix = radix;
  }
  ApplyFocusRule();
}

void Calculator::ApplyFunction(UnaryFunction function) {
  const std::string operand = display_;
  // The display is read in the current radix; a text that is no number counts as 0.
  const UnlNum value = Number(Decimal(operand));
  const std::int32_t precision = settings_.PrecisionDigits();
  std::optional<std::string> result;
  switch (function) {
    case UnaryFunction::Sin: result = UnlNum::Sin(value, precision).GetText(); break;
    case UnaryFunction::Cos: result = UnlNum::Cos(value, precision).GetText(); break;
    case UnaryFunction::Tan:
      // A refused tangent or cotangent leaves the result empty, so the display and state stay
      // unchanged.
      if (IsPole(value, 90)) messages_.Show("正切值不存在", MessageIcon::Warning);
      else result = UnlNum::Tan(value, precision).GetText();
      break;
    case UnaryFunction::Cotan:
      if (IsPole(value, 0)) messages_.Show("余切值不存在", MessageIcon::Warning);
      else result = UnlNum::Cot(value, precision).GetText();
      break;
    case UnaryFunction::Abs: result = UnlNum::Abs(value).GetText(); break;
    case UnaryFunction::Int: result = UnlNum::IntPart(value).GetText(); break;
    case UnaryFunction::Square: result = GuardedPower(value, 2); break;
    case UnaryFunction::Cube: result = GuardedPower(value, 3); break;
  }
  if (result) {
    TapeEntry entry = FunctionEntry(function, operand);
    entry.result = Written(*result, state_.radix);  // an integer part has nothing to cut
    SetDisplay(entry.result);
    Record(std::move(entry));
    EndWithResultAsEntry();
  }
  ApplyFocusRule();
}

void Calculator::ConvertAngle() {
  const std::string operand = display_;
  const double x = TextToNumber(operand);
  // The conversion runs on doubles, so the result has 13 significant digits. With angleInDegrees
  // false, 1 becomes "57.29577951308" and the flag flips only on success.
  const double y = state_.angleInDegrees ? (x * std::numbers::pi) / 180 : (x * 180) / std::numbers::pi;
  if (std::isfinite(y)) {
    SetDisplay(PlainDecimalText(y));
    Record({operand, "C/R", "", PlainDecimalText(y)});
    state_.angleInDegrees = !state_.angleInDegrees;
    EndWithResultAsEntry();
  } else {
    messages_.Show("数值超出范围，无法转换", MessageIcon::Warning);
  }
  ApplyFocusRule();
}

void Calculator::Record(TapeEntry entry) {
  // The radix is stamped before the entry is copied: the view gets it first, then the tape takes
  // it by move.
  entry.radix = state_.radix;
  view_.TapeAppended(entry);
  tape_.Append(std::move(entry));
}

void Calculator::StartEntryWith(const std::string& number) {
  SetDisplay(number);
  state_.entryStarted = true;
  state_.operandEntered = true;
}

void Calculator::EndWithResultAsEntry() {
  state_.entryStarted = false;
  // The result counts as an entered operand, so the next operator runs a pending operation on it.
  state_.operandEntered = true;
}

void Calculator::Paste(std::string_view text) {
  if (const std::optional<std::string> number = PastedNumber(text, state_.radix))
    StartEntryWith(*number);
  else
    messages_.Show("粘贴的内容不是有效的数值", MessageIcon::Warning);
  ApplyFocusRule();
}

void Calculator::RecallTapeEntry(std::size_t index) {
  // An index past the tape is ignored without a message. A kept entry is rewritten from the radix
  // it was recorded in.
  if (index < tape_.Size()) {
    if (const TapeEntry* entry = tape_.Whole(index))
      StartEntryWith(entry->radix == state_.radix ? entry->result
                                                  : Rewritten(entry->result, entry->radix, state_.radix));
    else
      messages_.Show("这条记录的完整数值已不再保存，无法取回", MessageIcon::Warning);
  }
  ApplyFocusRule();
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calculator_view.h"
#include "messages.h"
#include "settings.h"
#include "tape.h"
#include "unl_num.h"

enum class BinaryOperator { None, 加, 减, 乘, 除, 整除, 求余, N次方 };

// The one-operand keys computed exactly on the displayed number.
enum class UnaryFunction { Sin, Cos, Tan, Cotan, Abs, Int, Square, Cube };

struct CalcState {
  int radix = 10;
  std::string firstOperand = "0";
  BinaryOperator pendingOperator = BinaryOperator::None;
  std::string secondOperand;
  bool entryStarted = false;
  // True once the display holds a number given since the last operator or
  // result: typed, pasted, recalled, or changed by a one-operand key or +/-.
  // Only then does the next operator run the pending operation.
  bool operandEntered = false;
  bool angleInDegrees = false;
  // The last operation "=" computed and its second operand as decimal text,
  // which "=" repeats when no operator is pending.
  BinaryOperator repeatOperator = BinaryOperator::None;
  std::string repeatOperand;
};

// The result-display rule: a text with a point keeps at most `places`
// characters after it (truncated, never rounded); then trailing fraction
// zeros and a trailing point are dropped, and "-0" becomes "0".
std::string TrimFraction(const std::string& text, double places);

// A double written as plain decimal text with the 13 significant digits of
// "%.13g", expanded without an exponent ("5729577951308000000000",
// "0.0000001745329251994"); the value must be finite.
std::string PlainDecimalText(double value);

// The main calculator's logic: one handler per key, working on the display of
// the view and on CalcState. Every handler ends by putting the focus back
// into the display.
class Calculator {
 public:
  Calculator(CalculatorView& view, const Settings& settings, Messages& messages);

  // The start values: radix 10, display "0", first operand "0".
  void Start();

  // "0" to "9" and "A" to "F"; on a result or a message text it starts a new
  // entry.
  void Digit(char digit);
  void DecimalPoint();
  // Removes the last character of a number, which then becomes the entry that
  // following digits extend; a message text becomes "0".
  void Backspace();
  void ClearEntry();  // CE and Delete: the entry only; a pending operation stays
  void ClearAll();    // C and Esc
  // +/- of a number in the radix shown; other texts stay as they are. On a
  // typed entry digits still extend it; on a result it counts as entering it.
  void ChangeSign();
  // A character typed into the display, which never inserts it itself.
  void KeyTyped(char32_t code);

  // Stores the display as the first operand. When an operator is pending and
  // a second operand has been entered, the pending operation runs first, as
  // "=" would run it, and its result becomes the first operand (left to
  // right: 2 + 3 × 4 is 20); an operator right after another replaces it.
  void OperatorPressed(BinaryOperator op);
  // "=": the pending operation on the stored and the displayed number; with
  // none pending, the last operation again on the displayed number with the
  // same second operand. A digit typed after the result starts a new entry.
  void Evaluate();
  // A radix radio button clicked: writes the display and a pending
  // operation's first operand in the radix, a fraction cut to 小数保留位数
  // places of it. The radix already shown changes nothing.
  void SwitchRadix(int radix);
  // Replaces the display by the function of its value; the result counts as
  // the entry, and a digit typed next starts a new one.
  void ApplyFunction(UnaryFunction function);
  // C/R: radians to degrees, and back on the next press. A value beyond the
  // range of doubles is refused with a message and the display kept.
  void ConvertAngle();

  // A number from the clipboard, cleaned and checked as PastedNumber does,
  // starts a new entry as typing it would (a pending operator stays);
  // anything else is refused with a message and changes nothing.
  void Paste(std::string_view text);
  // Puts the result of a tape entry on the display as a new entry, converted
  // to the radix shown now; an entry whose whole numbers the tape no longer
  // keeps is refused with a message.
  void RecallTapeEntry(std::size_t index);
  void ClearTape() { tape_.Clear(); }
  // Every "=" and every one-operand key that gave a result, oldest first.
  const Tape& History() const { return tape_; }

  const CalcState& State() const { return state_; }
  // The display text, the current entry. The view shows it and is told of
  // every change.
  const std::string& DisplayText() const { return display_; }
  // Puts a text on the display as it stands and changes nothing else: a text
  // no key types, as an earlier result or a pasted text may leave it.
  void ShowText(std::string text) { SetDisplay(std::move(text)); }

  static constexpr char32_t kBackspaceCode = 8;
  static constexpr char32_t kEnterCode = 13;
  static constexpr char32_t kEscapeCode = 27;
  static constexpr char32_t kDeleteCode = 127;
  // No exact result longer than this many digits is computed.
  static constexpr std::uint64_t kLargestResultDigits = 1'000'000;

 private:
  void ApplyFocusRule() { view_.FocusDisplay(); }
  void StartEntryWith(const std::string& number);
  // A one-operand key gave the display: it is the entry, and a digit typed
  // next starts a new one.
  void EndWithResultAsEntry();
  void Record(TapeEntry entry);
  void SetDisplay(std::string text);
  // An edit of part of the display, passed on to the view as it is, so that a
  // digit or a sign costs the same on any length.
  void ReplaceInDisplay(std::size_t position, std::size_t count, std::string_view text);
  // A number of the current radix as typed or computed: an optional "-",
  // digits and at most one point ("12.", "-0.5", "-1A.8").
  bool DisplayIsNumber() const;
  // A number in any of the four radixes, as opposed to a message text or "Error".
  bool DisplayIsNumberInSomeRadix() const;
  void EnterDigit(char digit);
  bool AcceptsTypedDigit(char32_t code) const;
  void SetEnabledKeys(int radix);
  // The exact decimal value of a number written in the current radix, "0"
  // for a text that is not one.
  std::string Decimal(const std::string& number) const;
  // A decimal result as the display shows it in the radix: its fraction cut
  // to 小数保留位数 places of the radix, no trailing zeros.
  std::string Written(const std::string& decimal, int radix) const;
  // A number of radix `from` written in radix `to`; a text that is no number
  // becomes ConvertRadix's message.
  std::string Rewritten(const std::string& text, int from, int to) const;
  // The result text of the pending operation, or the empty text when a
  // message refused it.
  std::string Compute();
  std::string Power();
  // The text of base^exponent, or nothing after the size message when it would
  // have more than kLargestResultDigits digits.
  std::optional<std::string> GuardedPower(const UnlNum& base, std::uint64_t exponent);
  // Runs the pending operation on the first operand and `secondOperand`
  // (already decimal when `secondIsDecimal`), shows the result and keeps it as
  // the first operand.
  void RunOperation(const std::string& secondOperand, bool secondIsDecimal);

  CalculatorView& view_;
  const Settings& settings_;
  Messages& messages_;
  CalcState state_;
  Tape tape_;
  std::string display_;
  // How many bytes of the display text are of each kind, kept with every
  // change, so that the edit keys tell a number from a message without
  // reading a long display.
  struct ByteKinds {
    std::size_t decimalDigits = 0;
    std::size_t hexLetters = 0;  // A to F
    std::size_t points = 0;
    std::size_t minuses = 0;
    std::size_t others = 0;
    void Count(std::string_view bytes, bool removed);
  };
  ByteKinds displayBytes_;
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tape.h"

// The keys whose enabled state depends on the radix.
enum class RadixKey {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  DigitA, DigitB, DigitC, DigitD, DigitE, DigitF,
  DecimalPoint, ChangeSign,
  Mod, Sin, Cos, Tan, Cotan, Abs, Int, AngleConversion,
};
inline constexpr int kRadixKeyCount = static_cast<int>(RadixKey::AngleConversion) + 1;

// Whether the key is enabled while the display is written in the radix.
bool IsKeyEnabledInRadix(RadixKey key, int radix);

// What the calculator needs of its window: the display, which shows the
// calculator's display text and is told of every change to it, the enabled
// keys, the checked radix button, the keyboard focus and the tape.
class CalculatorView {
 public:
  virtual ~CalculatorView() = default;
  virtual void SetDisplayText(const std::string& text) = 0;
  // The display text changed in one place: `count` bytes at byte `position`
  // were replaced with `text`, as std::string::replace does. A digit or the
  // point appended, the last character or the sign removed, the sign put in
  // front: none of them sends the whole text again.
  virtual void ReplaceDisplayText(std::size_t position, std::size_t count, std::string_view text) = 0;
  virtual void SetKeyEnabled(RadixKey key, bool enabled) = 0;
  // Checks the radio button of the radix and unchecks the others.
  virtual void SetCheckedRadix(int radix) = 0;
  // Puts the keyboard focus into the display with the caret after its last character.
  virtual void FocusDisplay() = 0;
  // A calculation was added at the end of the tape.
  virtual void TapeAppended(const TapeEntry& entry) = 0;
};

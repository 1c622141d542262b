#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calculator.h"
#include "calculator_view.h"
#include "messages.h"
#include "recording_messages.h"

// A view that keeps what the calculator shows, for tests without widgets.
class FakeCalculatorView : public CalculatorView {
 public:
  void SetDisplayText(const std::string& text) override {
    display = text;
    ++wholeTextWrites;
  }
  void ReplaceDisplayText(std::size_t position, std::size_t count, std::string_view text) override {
    display.replace(position, count, text);
  }
  void SetKeyEnabled(RadixKey key, bool enabled) override { enabledKeys[static_cast<int>(key)] = enabled; }
  void SetCheckedRadix(int radix) override { checkedRadix = radix; }
  void FocusDisplay() override { ++focusRuleCount; }
  void TapeAppended(const TapeEntry& entry) override { tapeLines.push_back(entry.Text()); }

  bool Enabled(RadixKey key) const { return enabledKeys[static_cast<int>(key)]; }

  std::string display;
  int wholeTextWrites = 0;  // SetDisplayText calls
  std::array<bool, kRadixKeyCount> enabledKeys{};
  int checkedRadix = 0;
  int focusRuleCount = 0;
  // The whole line of every calculation the tape was told of, in order.
  std::vector<std::string> tapeLines;
};

// A started calculator over a fake view, with the default settings.
struct CalculatorFixture {
  CalculatorFixture() { calculator.Start(); }
  // Whatever a test did, the view shows the calculator's text.
  ~CalculatorFixture() { EXPECT_EQ(view.display, calculator.DisplayText()); }

  // Types each character as the keyboard would.
  void Type(const std::string& keys) {
    for (char key : keys) calculator.KeyTyped(static_cast<unsigned char>(key));
  }

  // Runs a script of keys: "\\" is 整除, "%" 求余, "^" x^y, a name in braces
  // one of the other keys ({hex}, {dec}, {oct}, {bin}, {neg}, {ce}, {c},
  // {sin}, {cos}, {tan}, {cot}, {abs}, {int}, {sq}, {cube}, {cr}); any other
  // character is typed ("\x1b" Esc, "\x7f" Delete).
  void Run(const std::string& script);

  FakeCalculatorView view;
  Settings settings{"3", "5"};
  RecordingMessages messages;
  Calculator calculator{view, settings, messages};
};

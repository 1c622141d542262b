/*
 * Turns a test script into calls on the fixture's calculator. Names in braces are looked up in a
 * table of radix, sign, clear and function keys. Three symbol characters are operators without a
 * typed key, and every other character goes to KeyTyped as the keyboard would send it.
 */
#include "fake_calculator_view.h"

#include <functional>
#include <map>
#include <stdexcept>

void CalculatorFixture::Run(const std::string& script) {
  Calculator& c = calculator;
  // The lambdas capture the calculator by reference, so the table is rebuilt on each call and used
  // only within it.
  const std::map<std::string, std::function<void()>> named = {
      {"hex", [&] { c.SwitchRadix(16); }},
      {"dec", [&] { c.SwitchRadix(10); }},
      {"oct", [&] { c.SwitchRadix(8); }},
      {"bin", [&] { c.SwitchRadix(2); }},
      {"neg", [&] { c.ChangeSign(); }},
      {"ce", [&] { c.ClearEntry(); }},
      {"c", [&] { c.ClearAll(); }},
      {"sin", [&] { c.ApplyFunction(UnaryFunction::Sin); }},
      {"cos", [&] { c.ApplyFunction(UnaryFunction::Cos); }},
      {"tan", [&] { c.ApplyFunction(UnaryFunction::Tan); }},
      {"cot", [&] { c.ApplyFunction(UnaryFunction::Cotan); }},
      {"abs", [&] { c.ApplyFunction(UnaryFunction::Abs); }},
      {"int", [&] { c.ApplyFunction(UnaryFunction::Int); }},
      {"sq", [&] { c.ApplyFunction(UnaryFunction::Square); }},
      {"cube", [&] { c.ApplyFunction(UnaryFunction::Cube); }},
      {"cr", [&] { c.ConvertAngle(); }},
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char key = script[i];
    if (key == '{') {
      const std::size_t close = script.find('}', i);
      // map::at throws std::out_of_range for a name not in the table, so a mistyped script fails
      // the test instead of being skipped. Setting i to the brace lets the loop's ++i resume after
      // it.
      named.at(script.substr(i + 1, close - i - 1))();
      i = close;
    } else if (key == '\\') {
      c.OperatorPressed(BinaryOperator::整除);
    } else if (key == '%') {
      c.OperatorPressed(BinaryOperator::求余);
    } else if (key == '^') {
      c.OperatorPressed(BinaryOperator::N次方);
    } else {
      // Cast to unsigned char so bytes above 0x7F reach KeyTyped as values from 128 to 255 rather
      // than negative ones.
      c.KeyTyped(static_cast<unsigned char>(key));
    }
  }
}

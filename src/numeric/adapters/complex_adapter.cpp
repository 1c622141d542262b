/*
 * Each window operation runs one static ComplexCalc operation and returns its result split into
 * the real and imaginary parts the window shows. Length and angle come straight from ComplexCalc
 * as single numbers. No state is kept, so calls can come in any order.
 */
#include "complex_adapter.h"

namespace {

// Copies both parts into plain doubles, so the temporary result can be discarded.
ComplexParts PartsOf(const ComplexCalc& value) {
  return {value.GetRealPart(), value.GetImagPart()};
}

}  // namespace

ComplexParts ComplexAdapter::AddNumbers(const ComplexCalc& a, const ComplexCalc& b) const {
  return PartsOf(ComplexCalc::Sum(a, b));
}

ComplexParts ComplexAdapter::SubtractNumbers(const ComplexCalc& a, const ComplexCalc& b) const {
  return PartsOf(ComplexCalc::Difference(a, b));
}

ComplexParts ComplexAdapter::MultiplyNumbers(const ComplexCalc& a, const ComplexCalc& b) const {
  return PartsOf(ComplexCalc::Product(a, b));
}

ComplexParts ComplexAdapter::DivideNumbers(const ComplexCalc& a, const ComplexCalc& b) const {
  return PartsOf(ComplexCalc::Quotient(a, b));
}

ComplexParts ComplexAdapter::ExponentialOfNumber(const ComplexCalc& z) const {
  return PartsOf(ComplexCalc::Exponential(z));
}

double ComplexAdapter::LengthOfNumber(const ComplexCalc& c) const { return ComplexCalc::Modulus(c); }

double ComplexAdapter::AngleOfNumber(const ComplexCalc& c) const { return ComplexCalc::PolarAngle(c); }

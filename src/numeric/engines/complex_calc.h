#pragma once

// One complex number in IEEE 754 doubles, and the operations of the complex
// window. The operations producing a complex number return a new value and
// leave their operands unchanged; nothing reports an error: division by 0 + 0i
// and overflow give the IEEE 754 special values.
class ComplexCalc {
 public:
  // 0 + 0i.
  ComplexCalc() = default;
  ComplexCalc(double realPart, double imagPart) : realPart_(realPart), imagPart_(imagPart) {}

  // Always true.
  bool SetRealPart(double value);
  bool SetImagPart(double value);
  double GetRealPart() const { return realPart_; }
  double GetImagPart() const { return imagPart_; }

  static ComplexCalc Sum(const ComplexCalc& a, const ComplexCalc& b);
  static ComplexCalc Difference(const ComplexCalc& a, const ComplexCalc& b);
  static ComplexCalc Product(const ComplexCalc& a, const ComplexCalc& b);
  // The textbook formula over d = |b|², with both operands scaled by powers of
  // two first, so every quotient that fits in a double is computed; where the
  // unscaled formula neither overflows nor underflows the bits are the same.
  // A divisor 0 + 0i gives 0/0 (not-a-number) in both parts for a finite a.
  static ComplexCalc Quotient(const ComplexCalc& a, const ComplexCalc& b);
  // e^z = e^x·(cos y + i·sin y); for y = 0 exactly e^x + 0i.
  static ComplexCalc Exponential(const ComplexCalc& z);
  // √(x² + y²) with z scaled by a power of two first, as hypot does: no
  // overflow or underflow of the squares, and the direct formula's bits
  // wherever that one neither overflows nor underflows. Infinite when a part
  // is infinite.
  static double Modulus(const ComplexCalc& z);
  // The angle in radians, 0 ≤ angle < 2π, by atan2, so that tiny and huge
  // parts have their true angle (1e-200 + 1e-200i lies at π/4); 0 for 0.
  // Not-a-number when a part is not-a-number.
  static double PolarAngle(const ComplexCalc& z);

  bool operator==(const ComplexCalc&) const = default;

 private:
  double realPart_ = 0.0;
  double imagPart_ = 0.0;
};

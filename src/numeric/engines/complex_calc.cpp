#include "complex_calc.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;  // 6.283185307179586

// The binary exponent that brings the larger part of z near 1, so that its
// squares and products neither overflow nor underflow; 0 when z is 0 or not
// finite. Scaling by a power of two is exact, so wherever the direct formulas
// do not overflow or underflow, the scaled ones give the same bits.
int ScaleExponent(const ComplexCalc& z) {
  const double larger = std::fmax(std::fabs(z.GetRealPart()), std::fabs(z.GetImagPart()));
  if (larger == 0.0 || !std::isfinite(larger)) return 0;
  return std::ilogb(larger);
}

ComplexCalc Scaled(const ComplexCalc& z, int exponent) {
  return {std::ldexp(z.GetRealPart(), -exponent), std::ldexp(z.GetImagPart(), -exponent)};
}

}  // namespace

bool ComplexCalc::SetRealPart(double value) {
  realPart_ = value;
  return true;
}

bool ComplexCalc::SetImagPart(double value) {
  imagPart_ = value;
  return true;
}

ComplexCalc ComplexCalc::Sum(const ComplexCalc& a, const ComplexCalc& b) {
  return {b.realPart_ + a.realPart_, b.imagPart_ + a.imagPart_};
}

ComplexCalc ComplexCalc::Difference(const ComplexCalc& a, const ComplexCalc& b) {
  return {a.realPart_ - b.realPart_, a.imagPart_ - b.imagPart_};
}

ComplexCalc ComplexCalc::Product(const ComplexCalc& a, const ComplexCalc& b) {
  return {b.realPart_ * a.realPart_ - b.imagPart_ * a.imagPart_,
          b.imagPart_ * a.realPart_ + a.imagPart_ * b.realPart_};
}

ComplexCalc ComplexCalc::Quotient(const ComplexCalc& a, const ComplexCalc& b) {
  // Both operands are first brought near 1 and the quotient scaled back, so
  // |b|² cannot overflow or underflow for parts far beyond 1e±154.
  const int aExponent = ScaleExponent(a);
  const int bExponent = ScaleExponent(b);
  const ComplexCalc x = Scaled(a, aExponent);
  const ComplexCalc y = Scaled(b, bExponent);
  const double d = y.imagPart_ * y.imagPart_ + y.realPart_ * y.realPart_;
  const int exponent = aExponent - bExponent;
  return {std::ldexp((y.imagPart_ * x.imagPart_ + y.realPart_ * x.realPart_) / d, exponent),
          std::ldexp((x.imagPart_ * y.realPart_ - y.imagPart_ * x.realPart_) / d, exponent)};
}

ComplexCalc ComplexCalc::Exponential(const ComplexCalc& z) {
  const double m = std::exp(z.realPart_);
  // A real z has a real power, also where m overflows (inf × 0 is no number).
  if (z.imagPart_ == 0) return {m, 0.0};
  return {m * std::cos(z.imagPart_), m * std::sin(z.imagPart_)};
}

double ComplexCalc::Modulus(const ComplexCalc& z) {
  if (std::isinf(z.realPart_) || std::isinf(z.imagPart_)) return std::numeric_limits<double>::infinity();
  const int exponent = ScaleExponent(z);
  const ComplexCalc scaled = Scaled(z, exponent);
  return std::ldexp(std::sqrt(scaled.realPart_ * scaled.realPart_ + scaled.imagPart_ * scaled.imagPart_),
                    exponent);
}

double ComplexCalc::PolarAngle(const ComplexCalc& z) {
  const double x = z.realPart_;
  const double y = z.imagPart_;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  // atan2 takes any magnitudes, tiny ones too; the angle is put in [0, 2π).
  const double angle = std::atan2(y, x);
  if (angle >= 0) return angle + 0.0;  // no negative zero
  // An angle closer to 2π than half its last digit would round to 2π itself;
  // the largest double below 2π keeps it in range.
  const double turned = angle + kTwoPi;
  return turned < kTwoPi ? turned : std::nextafter(kTwoPi, 0.0);
}

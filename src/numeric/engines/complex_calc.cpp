#include "complex_calc.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// A part whose magnitude is at most this counts as zero for the polar angle.
constexpr double kAngleZeroBand = 1e-20;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;  // 6.283185307179586

// -1, 0 or +1: the side of the zero band a part lies on.
int BandSign(double part) {
  if (part > kAngleZeroBand) return 1;
  if (part < -kAngleZeroBand) return -1;
  return 0;
}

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

  const int xSign = BandSign(x);
  const int ySign = BandSign(y);
  if (xSign == 0) return ySign == 0 ? 0.0 : ySign > 0 ? kPi / 2 : 3 * kPi / 2;
  if (ySign == 0) return xSign > 0 ? 0.0 : kPi;
  if (xSign > 0 && ySign > 0) return std::atan(y / x);
  if (xSign < 0 && ySign > 0) return kPi - std::atan(-y / x);
  if (xSign < 0) return kPi + std::atan(y / x);

  // Fourth quadrant. An angle closer to 2π than half its last digit would
  // round to 2π itself; the largest double below 2π keeps it in range.
  const double angle = kTwoPi - std::atan(-y / x);
  return angle < kTwoPi ? angle : std::nextafter(kTwoPi, 0.0);
}

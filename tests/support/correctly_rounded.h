#pragma once

// Whether a double is the correctly rounded value (to nearest, ties to even)
// of an exact rational or of the square root of one, decided exactly with
// GMP rationals: the double must lie within half a unit in the last place of
// the exact value, that is, the exact value between the midpoints to its
// neighbours.

#include <gmpxx.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <limits>

namespace exact {

inline mpq_class Rational(double value) { return mpq_class(value); }

// 2^exponent as a rational.
inline mpq_class PowerOfTwo(long exponent) {
  mpz_class power = 1;
  power <<= static_cast<mp_bitcnt_t>(exponent < 0 ? -exponent : exponent);
  return exponent < 0 ? mpq_class(1, power) : mpq_class(power);
}

inline bool HasEvenMantissa(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 1) == 0;
}

// The neighbour of a finite double in the direction of toward; past the
// largest double, 2^1024.
inline mpq_class Neighbour(double value, double toward) {
  if (value == DBL_MAX && toward > value) return PowerOfTwo(1024);
  if (value == -DBL_MAX && toward < value) return -PowerOfTwo(1024);
  return Rational(std::nextafter(value, toward));
}

// Whether computed is the double nearest to the exact value that square
// maps monotonically (the identity, or squaring for a square root).
inline bool IsNearestUnder(double computed, const mpq_class& target,
                           const std::function<mpq_class(const mpq_class&)>& map) {
  const double infinity = std::numeric_limits<double>::infinity();
  if (std::isnan(computed)) return false;
  if (std::isinf(computed)) {
    // Beyond the midpoint between the largest double and 2^1024.
    const mpq_class edge = map(PowerOfTwo(1024) - PowerOfTwo(970));
    return computed > 0 ? target >= edge : target <= -edge;
  }
  const mpq_class value = Rational(computed);
  const mpq_class below = (value + Neighbour(computed, -infinity)) / 2;
  const mpq_class above = (value + Neighbour(computed, infinity)) / 2;
  const mpq_class low = map(below), high = map(above);
  const bool even = HasEvenMantissa(computed);
  const bool aboveLow = even ? target >= low : target > low;
  const bool belowHigh = even ? target <= high : target < high;
  return aboveLow && belowHigh;
}

inline bool IsNearest(double computed, const mpq_class& exact) {
  return IsNearestUnder(computed, exact, [](const mpq_class& v) { return v; });
}

// For a non-negative square: whether computed is the double nearest to √square.
inline bool IsNearestRoot(double computed, const mpq_class& square) {
  if (computed < 0) return false;
  return IsNearestUnder(computed, square, [](const mpq_class& v) {
    return v < 0 ? mpq_class(-v * v) : mpq_class(v * v);
  });
}

}  // namespace exact

#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Correctly rounded doubles (to nearest, ties to even) of exact values: of
// rationals, of quotients of integers scaled by powers of two, and of their
// square roots. A value beyond the double range rounds to an infinity, one
// below half the smallest subnormal to 0.

// The double nearest to numerator / denominator · 2^exponent (denominator > 0).
double RoundQuotient(const mpz_class& numerator, const mpz_class& denominator, long exponent = 0);

// The double nearest to the rational.
double RoundRational(const mpq_class& value);

// value · 2^exponent, exactly.
mpq_class TimesPowerOfTwo(const mpq_class& value, long exponent);

// The double nearest to √(numerator / denominator · 2^exponent), for a
// non-negative numerator and a positive denominator.
double RoundSquareRoot(const mpz_class& numerator, const mpz_class& denominator,
                       long exponent = 0);

// The exact sum of any number of finite doubles, or of their exact squares,
// as a fixed-point integer wide enough for the whole double range: digits of
// 32 bits held in 64-bit cells, so that additions need no carries until
// about a billion of them have been made.
class FixedPointSum {
 public:
  enum class Terms { kValues, kSquares };
  explicit FixedPointSum(Terms terms);

  void Add(double value);

  // The sum as integer · 2^Exponent().
  mpz_class Integer() const;
  long Exponent() const { return lowestExponent_; }

 private:
  void AddMagnitude(unsigned __int128 magnitude, long exponent, bool negative);
  void Carry();

  Terms terms_;
  long lowestExponent_;
  std::vector<std::int64_t> digits_;
  std::size_t additionsSinceCarry_ = 0;
};
